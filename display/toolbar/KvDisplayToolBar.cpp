/*
 * Builds a display's tool bar from its published button settings, binds each button to a display
 * action, and places the bar inside the display or its data view. Fourteen buttons sit on twelve
 * settings, since hold/release and zoom/pan each share one setting as a pair; UpdateStates shows
 * one of each pair and enables the zoom buttons from the display's state. ComputeBarLeft and
 * ComputeBarTop take the host's span from HostSpan and apply the Position offset for its mode, and
 * print and save go through WithHold.
 */
#include "display/toolbar/KvDisplayToolBar.h"

#include "display/base/KvButtonGlyphs.h"
#include "display/base/KvDataDisplay.h"
#include "display/base/KvDisplayView.h"

#include <QPrinter>

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace {

using namespace KvButtonGlyphs;

// The internal buttons, in drawing order.
enum TButton : size_t {
  // Each value is the position of that button's AddButton call in the constructor, so the two
  // lists must keep the same order.
  bPlay,
  bPause,
  bZoomMode,
  bPanMode,
  bCopy,
  bPrint,
  bSave,
  bSetup,
  bZoomIn,
  bZoomOut,
  bZoomOff,
  bZoomPrevious,
  bZoomNext,
  bXYZoomOn
};

bool IsOneOf(TKvCoordinateMode mode, std::initializer_list<TKvCoordinateMode> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace

const TClassInfo& TKvDisplayToolBar::StaticClassInfo() {
  return DefineClass<TKvDisplayToolBar, TKvBasicDisplayToolBar>(
      "TKvDisplayToolBar", [](TPublished<TKvDisplayToolBar>& p) {
        p.Object("Position", &TKvDisplayToolBar::Position_).Object("Buttons", &TKvDisplayToolBar::Buttons_);
      });
}

TKvDisplayToolBar::TKvDisplayToolBar(TKvDataDisplay& display)
    : TKvBasicDisplayToolBar(display), Position_(display, this), Buttons_(display, this) {
  TKvDisplayToolBarButtons& b = Buttons_;
  // Play starts hidden beside Pause, as the magnifier does beside the hand; UpdateStates swaps
  // each pair as the state changes.
  AddButton(*b.Hold(), gPlay, [this] { Display().SetZoomHold(false); }).Visible = false;
  AddButton(*b.Hold(), gPause, [this] {
    Display().SetZoomHold(true);
    Button(bPlay).Pressed = Button(bPause).Pressed = true;
  });
  AddButton(*b.ZoomMode(), gMagnifier, [this] { Display().SetNavigateMode(TKvDisplayNavigateMode::nmZoom); }).Visible =
      false;
  AddButton(*b.ZoomMode(), gHand, [this] { Display().SetNavigateMode(TKvDisplayNavigateMode::nmPan); });
  AddButton(*b.Copy(), gCopy, [this] { Display().CopyToClipboard(); });
  AddButton(*b.Print(), gPrinter, [this] { PrintWithDialog(); });
  AddButton(*b.Save(), gDiskette, [this] { SaveWithDialog(); });
  AddButton(*b.Setup(), gWrench, [this] { Display().ShowPropertiesDialog(0, 0); });
  AddButton(*b.ZoomIn(), gZoomIn, [this] { Display().ZoomBy(0.5); });
  AddButton(*b.ZoomOut(), gZoomOut, [this] { Display().ZoomBy(2.0); });
  AddButton(*b.ZoomOff(), gZoomOff, [this] { Display().ZoomOff(); });
  AddButton(*b.ZoomPrevious(), gZoomPrevious, [this] { Display().ZoomPrevious(); });
  AddButton(*b.ZoomNext(), gZoomNext, [this] { Display().ZoomNext(); });
  AddButton(*b.XYZoomOn(), gFourArrows, [this] { Display().Zooming()->SetMode(TKvDisplayZoomMode::zmBoth); });
}

void TKvDisplayToolBar::UpdateStates() {
  TKvDataDisplay& d = Display();
  const bool held = d.ZoomHold(), panning = d.NavigateMode() == TKvDisplayNavigateMode::nmPan;
  // The shown button of each pair is the one that undoes the current state.
  Button(bPlay).Visible = held;
  Button(bPause).Visible = !held;
  Button(bZoomMode).Visible = panning;
  Button(bPanMode).Visible = !panning;
  Button(bZoomIn).Enabled = d.CanZoomIn();
  Button(bZoomOut).Enabled = d.CanZoomOut();
  Button(bZoomOff).Enabled = d.IsZoomed();
  Button(bZoomPrevious).Enabled = d.CanZoomPrevious();
  Button(bZoomNext).Enabled = d.CanZoomNext();
  Button(bXYZoomOn).Enabled = d.Zooming()->Mode() != TKvDisplayZoomMode::zmBoth;
}

std::pair<int, int> TKvDisplayToolBar::HostSpan(bool across) const {
  const TKvDisplayView* view = Display().GetDataView();
  // The data view is used only when chosen and when the display has one; otherwise the span is the
  // export area from 0.
  if (Position_.HostView() == TKvToolBarHostView::thvDataView && view) {
    if (across) return {view->GetLeft(), view->GetWidth()};
    return {view->GetTop(), view->GetHeight()};
  }
  return {0, across ? Display().GetExportWidth() : Display().GetExportHeight()};
}

int TKvDisplayToolBar::ComputeBarLeft() const {
  using enum TKvCoordinateMode;
  const auto [left, width] = HostSpan(true);
  const int barWidth = TotalWidth() / GetRowCount();
  const TKvCoordinateMode mode = Position_.CoordinateMode();
  if (IsOneOf(mode, {cmLeftTop, cmLeftBottom, cmLeftCenter})) return left + Position_.CX();
  // From the right edge: with left 0, width 400, CX 3 and barWidth 120 this is 400 - 3 + 1 - 120 =
  // 278; the remaining modes centre the bar, giving (400 - 120) / 2 - 3 + 1 = 138.
  if (IsOneOf(mode, {cmRightTop, cmRightBottom, cmRightCenter})) return left + width - Position_.CX() + 1 - barWidth;
  return left + (width - barWidth) / 2 - Position_.CX() + 1;
}

int TKvDisplayToolBar::ComputeBarTop() const {
  using enum TKvCoordinateMode;
  const auto [top, height] = HostSpan(false);
  const int barHeight = std::min(GetRowCount(), ButtonCount()) * RowHeight();
  const TKvCoordinateMode mode = Position_.CoordinateMode();
  if (IsOneOf(mode, {cmLeftTop, cmRightTop, cmTopCenter})) return top + Position_.CY();
  if (IsOneOf(mode, {cmLeftBottom, cmRightBottom, cmBottomCenter}))
    return top + height - Position_.CY() - barHeight + 1;
  // cmLeftCenter, cmRightCenter and cmCenter centre the bar down: top 0, height 300, CY 3 and
  // barHeight 40 give 130 - 3 + 1 = 128.
  return top + (height - barHeight) / 2 - Position_.CY() + 1;
}

void TKvDisplayToolBar::WithHold(const std::function<bool()>& ask, const std::function<void()>& act) {
  TKvDataDisplay& d = Display();
  const bool held = d.ZoomHold();
  d.SetZoomHold(true);
  // Cancelled: the display stays held, so that what the user looked at stays too.
  if (!ask()) return;
  try {
    act();
  } catch (const std::exception& error) {
    // An error is shown only when a ShowError handler is set; either way the hold goes back.
    if (Dialogs.ShowError) Dialogs.ShowError(&d, error.what());
  }
  d.SetZoomHold(held);
}

void TKvDisplayToolBar::PrintWithDialog() {
  // The printer outlives both lambdas, which WithHold runs before returning; without an AskPrinter
  // handler the print counts as cancelled.
  QPrinter printer;
  WithHold([&] { return Dialogs.AskPrinter && Dialogs.AskPrinter(&Display(), printer); },
           [&] { Display().Print(printer); });
}

void TKvDisplayToolBar::SaveWithDialog() {
  std::optional<std::string> name;
  WithHold(
      [&] {
        // Without an AskSaveFileName handler name stays empty, so the save counts as cancelled and
        // the act, which dereferences name, never runs.
        if (Dialogs.AskSaveFileName) name = Dialogs.AskSaveFileName(&Display());
        return name.has_value();
      },
      [&] { Display().SaveToFile(*name); });
}
