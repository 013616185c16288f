// How the legend follows the mouse: hovered entries, the scroll buttons and wheel, clicks.
#include "display/base/KvDataDisplay.h"
#include "display/legend/KvLegendView.h"

#include <algorithm>
#include <vector>

// A 16-pixel square 3 pixels in from the right at the view's top; a view at left 500 and 120 wide
// gives {601, 0, 617, 16}.
TKvRect TKvLegendView::UpButtonCell() const {
  const int right = GetLeft() + GetWidth(), top = GetTop();
  return {right - 3 - 16, top, right - 3, top + 16};
}

// The same square, 3 pixels in from the right and bottom.
TKvRect TKvLegendView::DownButtonCell() const {
  const int right = GetLeft() + GetWidth(), bottom = GetTop() + GetHeight();
  return {right - 3 - 16, bottom - 16 - 3, right - 3, bottom - 3};
}

bool TKvLegendView::MouseOver() const {
  // Reads the display's current mouse state rather than any event's position, so Paint can use it.
  const QPoint mouse = Display().MousePosition();
  return Display().MouseInside() && GetRect().Contains(mouse.x(), mouse.y());
}

void TKvLegendView::UpdateHover(int x, int y) {
  // With the buttons disabled, the hot button and the groups' hover states stay as they were.
  if (!Buttons_.Enabled()) return;
  // A button with nothing left to scroll that way is not hot.
  THotButton hot = THotButton::None;
  // These are the same conditions ScrollBy checks, so a hot button always has a step to take.
  if (UpButtonCell().Contains(x, y)) hot = Offset > 0 ? THotButton::Up : THotButton::None;
  else if (DownButtonCell().Contains(x, y)) hot = ContentFits() ? THotButton::None : THotButton::Down;
  if (hot != Hot) InvalidateView();
  Hot = hot;

  const int left = GetLeft(), right = GetLeft() + GetWidth(), top = GetTop(), row = RowHeight(), half = HalfLine();
  TKvBasicLegendGroup* hoveredGroup = nullptr;
  int hoveredIndex = -1;
  // Starting one pixel above Paint's first row makes each cell line up with the frame Paint draws
  // at y - 1.
  WalkEntries(
      FirstRow() - 1, [](const TKvBasicLegendGroup&, int) {},
      [&](TKvBasicLegendGroup& group, int index, int entryY) {
        const TKvRect cell{left + 4, entryY - half, right - 2, entryY + row - half};
        // Rows scrolled above the view's top cannot be hovered, and while a button is hot no entry
        // is.
        if (entryY >= top && Hot == THotButton::None && cell.Contains(x, y)) {
          hoveredGroup = &group;
          hoveredIndex = index;
        }
      });
  bool changed = false, hadEntry = false;
  for (TKvBasicLegendGroup* group : Groups_) {
    const int index = group == hoveredGroup ? hoveredIndex : -1;
    // This records whether any entry was hovered before the update, which decides below whether
    // the cursor needs restoring.
    hadEntry |= group->HoveredIndex() >= 0;
    if (index == group->HoveredIndex()) continue;
    changed = true;
    group->SetHovered(index);
  }
  if (!changed) return;
  InvalidateView();
  // Decided once all groups know, so that leaving one group's entry for another's keeps the
  // cursor of the one now hovered.
  if (hoveredGroup) Display().ChangeCursor(hoveredGroup->Cursor());
  else if (hadEntry) Display().RestoreCursor();
}

void TKvLegendView::HoverAtMouse() {
  const QPoint mouse = Display().MousePosition();
  UpdateHover(mouse.x(), mouse.y());
}

void TKvLegendView::MouseMoveAt(Qt::KeyboardModifiers shift, int x, int y, bool& handled) {
  TKvOptionalView::MouseMoveAt(shift, x, y, handled);
  UpdateHover(x, y);
}

// A downward step is refused once the content fits and an upward one at Offset 0; each move is a
// whole step of 10, checked before moving.
bool TKvLegendView::ScrollBy(int step) {
  if (step > 0 ? ContentFits() : Offset <= 0) return false;
  Offset += step;
  InvalidateView();
  return true;
}

void TKvLegendView::WheelDown(Qt::KeyboardModifiers, int x, int y) {
  // Hover is rechecked only after a move, since the entries slid under the mouse.
  if (ScrollBy(ScrollStep)) UpdateHover(x, y);
}

void TKvLegendView::WheelUp(Qt::KeyboardModifiers, int x, int y) {
  if (ScrollBy(-ScrollStep)) UpdateHover(x, y);
}

void TKvLegendView::RepeatScroll() {
  // The timer starts at FirstRepeat (400) and every tick switches it to 50. It keeps firing with
  // no hot button until CaptureLost stops it.
  Timer.SetInterval(NextRepeats);
  if (Hot == THotButton::None) return;
  ScrollBy(Hot == THotButton::Up ? -ScrollStep : ScrollStep);
  // A timer tick carries no position, so the display's mouse position is used.
  HoverAtMouse();
}

void TKvLegendView::MouseDownAt(Qt::MouseButton button, Qt::KeyboardModifiers, bool& handled, bool, int x, int y) {
  if (!Buttons_.Enabled() || button != Qt::LeftButton) return;
  // Refreshing first makes a press act on what is under the mouse even without a preceding move.
  UpdateHover(x, y);
  if (Hot != THotButton::None) {
    ScrollBy(Hot == THotButton::Up ? -ScrollStep : ScrollStep);
    UpdateHover(x, y);
    // One step is taken at once; the timer repeats it only while the button is held.
    Timer.Start(FirstRepeat);
    handled = true;
    return;
  }
  // A handler may delete items, or a custom group with them: each group is looked up again.
  const auto listedAt = [this](const TKvBasicLegendGroup* group) {
    // Yields Groups_.size() for a group that is no longer listed.
    return int(std::find(Groups_.begin(), Groups_.end(), group) - Groups_.begin());
  };
  // Iterates over a copy so handlers may add or remove groups without invalidating the loop.
  for (TKvBasicLegendGroup* group : std::vector(Groups_)) {
    if (listedAt(group) == int(Groups_.size()) || group->HoveredIndex() < 0) continue;
    const int index = group->HoveredIndex();
    // Set before the event so that a deletion's ForgetEntries resets it to -1, which is how a
    // removed item is detected after the handler.
    group->SetPressed(index);
    handled = true;
    bool taken = false;
    group->OnItemClick(group, index, taken);
    // A deleted item (or any other of its group) leaves nothing for the dialog to show.
    const int at = listedAt(group);
    if (at == int(Groups_.size()) || group->PressedIndex() != index) continue;
    // The dialog gets the group's current position in Groups_, which may have shifted during the
    // handler, and the entry index.
    if (!taken && group->AllowsPropertiesDialog()) Display().ShowPropertiesDialog(at, index);
    group->SetPressed(-1);
  }
}

void TKvLegendView::MouseUpAt(Qt::MouseButton button, Qt::KeyboardModifiers, bool, int, int) {
  if (button != Qt::LeftButton) return;
  CaptureLost();
}

void TKvLegendView::CaptureLost() {
  // The invalidate is needed only while repeating, because the hot button then drew as pressed.
  if (Timer.Active()) {
    Timer.Stop();
    InvalidateView();
  }
  for (TKvBasicLegendGroup* group : Groups_) group->SetPressed(-1);
}

void TKvLegendView::MouseLeaveDisplay() {
  TKvOptionalView::MouseLeaveDisplay();
  for (TKvBasicLegendGroup* group : Groups_)
    if (group->HoveredIndex() >= 0) group->SetHovered(-1);
  // The cursor is restored unconditionally, since the mouse has left the whole display.
  Display().RestoreCursor();
  Hot = THotButton::None;
  InvalidateView();
}
