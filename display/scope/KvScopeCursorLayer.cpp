/*
 * Hit-tests, hovers and drags the scope's cursors and cursor links in the data view. Pixels and
 * axis values are converted through TKvCursorAxisMapping, and measurement-line percentages through
 * the view rectangle. MouseDown takes a left press on whatever HitTest finds, records the dragged
 * lines or link, and tells the scope a drag is in progress. MouseUp clears that state, computes
 * the new value from the release point, sets it and fires the position-change event. Event
 * handlers run on copies, and cursors are checked again through their references after each
 * handler, because a handler may delete them.
 */
#include "display/scope/KvScopeCursorLayer.h"

#include "display/scope/KvCursorSnap.h"
#include "display/scope/KvScope.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A handler may delete the item whose event it is; the call runs on a copy, so the item's event
// may go while it runs.
template <class Event, class... Args>
void FireSafely(const Event& event, Args&&... args) {
  if (!event) return;
  const Event copy = event;
  copy(std::forward<Args>(args)...);
}

}  // namespace

bool TKvScopeCursorLayer::SharesX(const TKvDisplayCursor& a, const TKvDisplayCursor& b) {
  // The axes are compared by address, so two distinct axes with equal settings are not shared.
  return a.HasXLine() && b.HasXLine() && &a.XAxis() == &b.XAxis();
}

bool TKvScopeCursorLayer::SharesY(const TKvDisplayCursor& a, const TKvDisplayCursor& b) {
  return a.HasYLine() && b.HasYLine() && &a.YAxis() == &b.YAxis();
}

TKvScopeCursorLayer::TKvScopeCursorLayer(TKvScope& scope) : Scope(scope) {}

TKvRect TKvScopeCursorLayer::View() const { return Scope.DataView()->ViewRect(); }

std::optional<TKvCursorAxisMapping::TLine> TKvScopeCursorLayer::LineOf(const TKvDisplayCursor& cursor,
                                                                       bool xLine) const {
  const TKvCursorAxisMapping mapping =
      xLine ? TKvCursorAxisMapping(cursor.XAxis()) : TKvCursorAxisMapping(cursor.YAxis());
  const TKvRealPoint position = cursor.Position()->Point();
  // The scope's CursorsStayInView setting is passed to the mapping along with the coordinate of
  // the chosen line.
  return mapping.LineOf(xLine ? position.X : position.Y, Scope.CursorsStayInView());
}

double TKvScopeCursorLayer::DragValue(const TKvDisplayCursor& cursor, bool xLine, QPoint mouse) const {
  const TKvDisplayAxis& axis = xLine ? static_cast<const TKvDisplayAxis&>(cursor.XAxis()) : cursor.YAxis();
  const TKvCursorAxisMapping mapping(axis);
  const double current = xLine ? cursor.Position()->X() : cursor.Position()->Y();
  // The mouse coordinate used is the one in the direction the axis runs.
  const double value = mapping.ValueAt(mapping.AlongY() ? mouse.y() : mouse.x(), current);
  // An unchanged value skips snapping, so a release in place leaves the cursor exactly where it
  // was.
  return value == current ? current : SnapCursorValue(Scope, axis, xLine, value);
}

int TKvScopeCursorLayer::PercentPixel(double percent, bool alongX) const {
  const TKvRect view = View();
  const bool vertical = Scope.IsVertical();
  const bool acrossX = alongX != vertical;
  // One less than the extent, so that 100 lands on the last pixel. At least 1, so PercentAt never
  // divides by zero. For example, a width of 201 gives 200: -100 maps to Left, 0 to Left + 100,
  // and 100 to Left + 200.
  const int pixels = std::max((acrossX ? view.Width() : view.Height()) - 1, 1);
  // X percentages and Y percentages in a vertical display run with the axis; otherwise Y rises
  // upwards from the bottom.
  const double fraction = alongX || vertical ? (percent + 100) / 200 : (100 - percent) / 200;
  return (acrossX ? view.Left : view.Top) + RoundPixel(fraction * pixels);
}

double TKvScopeCursorLayer::PercentAt(int pixel, bool alongX, double current) const {
  // A pixel that maps back to the current percentage returns it unchanged, so a release on the
  // line's own pixel keeps its exact value instead of a rounded one.
  if (PercentPixel(current, alongX) == pixel) return current;
  const TKvRect view = View();
  const bool vertical = Scope.IsVertical();
  const bool acrossX = alongX != vertical;
  const int pixels = std::max((acrossX ? view.Width() : view.Height()) - 1, 1);
  // For example, with Left 0 and 200 pixels, pixel 50 gives fraction 0.25, which is -50 along X.
  // Pixels outside the view are clamped to -100 … 100.
  const double fraction = double(pixel - (acrossX ? view.Left : view.Top)) / pixels;
  const double percent = alongX || vertical ? fraction * 200 - 100 : 100 - fraction * 200;
  return std::clamp(percent, -100.0, 100.0);
}

bool TKvScopeCursorLayer::HitsLink(const TKvDisplayCursorLink& link, int x, int y) const {
  // Incomplete links and hidden measurement lines are never hit.
  if (!link.IsComplete() || !link.MeasurementLine()->Visible()) return false;
  const TKvDisplayCursor &begin = *link.BeginCursor(), &end = *link.EndCursor();
  const bool vertical = Scope.IsVertical();
  const auto near = [&](bool xLines, double percent) {
    const auto a = LineOf(begin, xLines), b = LineOf(end, xLines);
    // Both lines must be drawn and lie on distinct pixels; lines that coincide leave no span to
    // hit.
    if (!a || !b || a->Pixel == b->Pixel) return false;
    // The measurement line runs across the view at `across`, between the two lines.
    const int across = PercentPixel(percent, !xLines);
    const bool horizontal = xLines != vertical;
    // `along` is the coordinate in which the two lines are spread, `side` the one in which the
    // measurement line sits.
    const int along = horizontal ? x : y, side = horizontal ? y : x;
    return std::abs(side - across) < HitReach && along >= std::min(a->Pixel, b->Pixel) &&
           along <= std::max(a->Pixel, b->Pixel);
  };
  // Shared X lines place the measurement line at its Y percentage, shared Y lines at its X
  // percentage; the X case is tried first.
  return (SharesX(begin, end) && near(true, link.MeasurementLine()->Y())) ||
         (SharesY(begin, end) && near(false, link.MeasurementLine()->X()));
}

TKvScopeCursorLayer::THit TKvScopeCursorLayer::HitTest(int x, int y) const {
  THit hit;
  const TKvDisplayCursors& cursors = *Scope.Cursors();
  // Later cursors are tested first, and any cursor hit wins over every link.
  for (int i = cursors.Count() - 1; i >= 0; --i) {
    TKvDisplayCursor& cursor = cursors.Cursor(i);
    if (!cursor.Visible()) continue;
    const auto hits = [&](bool xLine) {
      if (!(xLine ? cursor.HasXLine() : cursor.HasYLine())) return false;
      const auto line = LineOf(cursor, xLine);
      const bool alongY = xLine ? cursor.XAxis().IsVerticalLayout() : cursor.YAxis().IsVerticalLayout();
      // A line is hit within HitReach pixels, measured across it, in the coordinate its axis runs
      // along.
      return line && std::abs((alongY ? y : x) - line->Pixel) < HitReach;
    };
    // Both lines are tested, so a press near the crossing of a two-line cursor drags both.
    hit.XLine = hits(true);
    hit.YLine = hits(false);
    if (hit.XLine || hit.YLine) {
      hit.Cursor = &cursor;
      return hit;
    }
  }
  const TKvDisplayCursorLinks& links = *Scope.CursorLinks();
  for (int i = links.Count() - 1; i >= 0; --i)
    if (HitsLink(links.Link(i), x, y)) {
      hit.Link = &links.Link(i);
      return hit;
    }
  return hit;
}

bool TKvScopeCursorLayer::UpdateHover(bool over, int x, int y) {
  Mouse = {x, y};
  // Off the data view every hover is cleared.
  const THit hit = over ? HitTest(x, y) : THit{};
  HoveredCursor = hit.Cursor;
  HoveredX = hit.XLine;
  HoveredY = hit.YLine;
  HoveredLink = hit.Link;
  return bool(hit);
}

bool TKvScopeCursorLayer::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // Only a left press inside the data view is considered.
  if (button != Qt::LeftButton || !View().Contains(x, y)) return false;
  const THit hit = HitTest(x, y);
  if (!hit) return false;
  Mouse = {x, y};
  // The picture holds still under the dragged item.
  Pressed = true;
  Scope.SetDragInProgress(true);
  if (hit.Cursor) {
    DraggedCursor = hit.Cursor;
    DraggedX = hit.XLine;
    DraggedY = hit.YLine;
    // Held by reference, so the check after OnMouseDown skips OnClick when that handler deleted
    // the cursor.
    const TLkItemRef<TKvDisplayCursor> cursor = hit.Cursor;
    FireSafely(cursor->OnMouseDown, cursor.Get(), button, shift, x, y);
    if (cursor) FireSafely(cursor->OnClick, cursor.Get());
  } else {
    DraggedLink = hit.Link;
  }
  Scope.Redraw();
  return true;
}

void TKvScopeCursorLayer::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // Ends only a press this layer took.
  if (button != Qt::LeftButton || !Pressed) return;
  const TLkItemRef<TKvDisplayCursor> cursor = DraggedCursor;
  const TLkItemRef<TKvDisplayCursorLink> link = DraggedLink;
  // The drag state is cleared before any handler runs, while the local references still track the
  // items.
  CancelDrag();
  if (cursor) {
    const TKvRealPoint old = cursor->Position()->Point();
    TKvRealPoint now = old;
    // Only the dragged lines get new values; the other coordinate keeps its old one.
    if (DraggedX) now.X = DragValue(*cursor.Get(), true, {x, y});
    if (DraggedY) now.Y = DragValue(*cursor.Get(), false, {x, y});
    if (now != old) {
      cursor->Position()->SetX(now.X);
      cursor->Position()->SetY(now.Y);
      // One event covers both coordinates and carries the position before and after.
      FireSafely(Scope.Cursors()->OnPositionChange, &Scope, cursor->Index(), old, cursor->Position()->Point());
    }
    // Checked again, because the position handler may have deleted the cursor.
    if (cursor) FireSafely(cursor->OnMouseUp, cursor.Get(), button, shift, x, y);
  } else if (link && link->IsComplete()) {
    TKvScopeMeasurementLine& line = *link->MeasurementLine();
    const TKvRealPoint old{line.X(), line.Y()};
    const bool vertical = Scope.IsVertical();
    TKvRealPoint now = old;
    // Shared Y lines move the measurement line along X, shared X lines along Y; a vertical display
    // swaps which mouse coordinate each uses.
    if (SharesY(*link->BeginCursor(), *link->EndCursor())) now.X = PercentAt(vertical ? y : x, true, old.X);
    if (SharesX(*link->BeginCursor(), *link->EndCursor())) now.Y = PercentAt(vertical ? x : y, false, old.Y);
    if (now != old) {
      line.SetX(now.X);
      line.SetY(now.Y);
      FireSafely(Scope.CursorLinks()->OnPositionChange, &Scope, link->Index(), old, TKvRealPoint{line.X(), line.Y()});
    }
  }
  Scope.Redraw();
}

void TKvScopeCursorLayer::CancelDrag() {
  // A second call does nothing, so the scope hears of the drag ending once per press.
  if (!Pressed) return;
  Pressed = false;
  DraggedCursor = nullptr;
  DraggedLink = nullptr;
  Scope.SetDragInProgress(false);
}

void TKvScopeCursorLayer::SetLegendCursor(TKvDisplayCursor* cursor) {
  // Held by reference, so a deleted item simply stops being highlighted.
  LegendCursor = cursor;
  Scope.Redraw();
}

void TKvScopeCursorLayer::SetLegendLink(TKvDisplayCursorLink* link) {
  LegendLink = link;
  Scope.Redraw();
}
