/*
 * Wires an axis's four tool-bar buttons to zoom actions on that axis and places the bar inside the
 * axis rectangle. UpdateStates enables each button from the axis's zoom state and the display's
 * zoom mode; the zoom actions push the display's zoom state before changing the axis.
 */
#include "display/axes/KvAxisToolBar.h"

#include "display/axes/KvDisplayAxis.h"
#include "display/base/KvButtonGlyphs.h"
#include "display/base/KvDataDisplay.h"

#include <algorithm>
#include <utility>

namespace {

using namespace KvButtonGlyphs;

// Indices of the buttons, in the order the constructor adds them.
enum TButton : size_t { bZoomIn, bZoomOut, bZoomOff, bOneDirection };

}  // namespace

const TClassInfo& TKvAxisToolBar::StaticClassInfo() {
  return DefineClass<TKvAxisToolBar, TKvBasicDisplayToolBar>(
      "TKvAxisToolBar", [](TPublished<TKvAxisToolBar>& p) { p.Object("Buttons", &TKvAxisToolBar::Buttons_); });
}

TKvAxisToolBar::TKvAxisToolBar(TKvDataDisplay& display, TKvDisplayAxis& axis)
    : TKvBasicDisplayToolBar(display), Axis_(axis), Buttons_(display, this) {
  // Zoom in passes 0.5 and zoom out 2.0 to the axis's ZoomAxisBy.
  AddButton(*Buttons_.ZoomIn(), gZoomIn, [this] { ZoomAxisBy(0.5); });
  AddButton(*Buttons_.ZoomOut(), gZoomOut, [this] { ZoomAxisBy(2.0); });
  AddButton(*Buttons_.ZoomOff(), gZoomOff, [this] { ZoomAxisOff(); });
  AddButton(*Buttons_.ZoomOneDir(), gHorizontalArrows, [this] { ZoomOneDirection(); });
}

// Four rows make a single column of the four buttons along a vertical axis.
int TKvAxisToolBar::GetRowCount() const { return Axis_.IsVerticalLayout() ? 4 : 1; }

bool TKvAxisToolBar::IsActive() const { return Visible() && Axis_.IsActive(); }

bool TKvAxisToolBar::MouseIsHome() const { return Axis_.Hovered() || Hovered(); }

TKvDisplayZoomMode TKvAxisToolBar::OneDirectionMode() const {
  // An axis among the display's Y zoom axes gets the Y-only mode; any other axis the X-only mode.
  const std::vector<const TKvDisplayAxis*> y = std::as_const(Display()).ZoomAxes().Y;
  const bool isY = std::find(y.begin(), y.end(), &Axis_) != y.end();
  return isY ? TKvDisplayZoomMode::zmYAxis : TKvDisplayZoomMode::zmXAxis;
}

void TKvAxisToolBar::UpdateStates() {
  Button(bZoomIn).Enabled = Axis_.CanZoomIn();
  Button(bZoomOut).Enabled = Axis_.CanZoomOut();
  Button(bZoomOff).Enabled = Axis_.IsZoomed();
  // Disabled while rectangle zooms already act on this axis's direction only.
  Button(bOneDirection).Enabled = Display().Zooming()->Mode() != OneDirectionMode();
  Button(bOneDirection).Glyph = Axis_.IsVerticalLayout() ? gVerticalArrows : gHorizontalArrows;
}

int TKvAxisToolBar::ComputeBarLeft() const {
  const TKvRect axis = Axis_.ViewRect();
  // 3 pixels in from the aligned edge; a horizontal axis starts the bar at the data view's left,
  // or at the axis's own when there is no data view.
  switch (Axis_.GetAlign()) {
    case TKvViewAlign::vaLeft: return axis.Left + 3;
    case TKvViewAlign::vaRight: return axis.Right - Width - 3;
    default: {
      const TKvDisplayView* view = Display().GetDataView();
      return view ? view->GetLeft() : axis.Left;
    }
  }
}

int TKvAxisToolBar::ComputeBarTop() const {
  const TKvRect axis = Axis_.ViewRect();
  switch (Axis_.GetAlign()) {
    case TKvViewAlign::vaTop: return axis.Top + 3;
    case TKvViewAlign::vaBottom: return axis.Bottom - Height - 3;
    default: {
      const TKvDisplayView* view = Display().GetDataView();
      return view ? view->GetTop() : axis.Top;
    }
  }
}

void TKvAxisToolBar::ZoomAxisBy(double factor) {
  TKvDataDisplay& d = Display();
  d.PushZoomState(false);
  Axis_.ZoomAxisBy(factor);
  d.FireZoomChanged(TKvZoomOperation::zoZoom);
}

void TKvAxisToolBar::ZoomAxisOff() {
  Display().PushZoomState(false);
  Axis_.ZoomOff();
}

void TKvAxisToolBar::ZoomOneDirection() { Display().Zooming()->SetMode(OneDirectionMode()); }
