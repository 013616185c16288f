/*
 * Implements a display axis: its zoom window, wheel zoom, cached range values, conversions between
 * label and value units, label measurement, and the mapping of the visible range onto data-view
 * pixels. Range values sit in Ranges, one bit of ValidRanges per member, and stay until
 * InvalidateRanges clears the mask. Changed forgets both ranges and ticks. SetZoomRange is the
 * only place a zoom window is stored, and ZoomAxisBy and WheelZoomAxis both go through it. Setters
 * apply their change inside Locked and refresh only when it returns true.
 */
#include "display/axes/KvDisplayAxis.h"

#include "display/base/KvDataDisplay.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// A process-wide atomic counter starting at 1, so 0 is never handed out. Relaxed ordering is
// enough because only distinct values matter.
uint64_t NextZoomIdentity() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

const TClassInfo& TKvDisplayAxis::StaticClassInfo() {
  return DefineClass<TKvDisplayAxis, TKvTrackingOptionalAxis>("TKvDisplayAxis", [](TPublished<TKvDisplayAxis>& p) {
    using C = TKvDisplayAxis;
    // Registers the published properties with their defaults (Color clWhite, Reversed false), the
    // sub-objects and the OnCustomLabel event.
    p.Colour("Color", &C::Color, &C::SetColor, clWhite)
        .Object("Font", &C::Font_)
        .Object("AxisLabel", &C::AxisLabel_)
        .Object("Button", &C::Button_)
        .Object("ToolBar", &C::ToolBar_)
        .Boolean("Reversed", &C::Reversed, &C::SetReversed, false)
        .Event("OnCustomLabel", &C::OnCustomLabel);
  });
}

TKvDisplayAxis::TKvDisplayAxis(TKvDataDisplay& display, TKvViewAlign align, const std::string& caption,
                               TKvDisplayView* before)
    : TKvTrackingOptionalAxis(display, align, before),
      AxisLabel_(display, this, caption, KvFont10pt, fsBold),
      Button_(display, this),
      ToolBar_(display, *this),
      ZoomIdentity_(NextZoomIdentity()) {
  // The cached metrics are dropped before Changed, so the next measurement uses the new font.
  Font_.OnChange = [this](TObject*) {
    Metrics_.reset();
    Changed();
  };
  AxisLabel_.OnChange = [this](TObject*) {
    CaptionMetrics_.reset();
    Display().Relayout();
  };
}

void TKvDisplayAxis::SetColor(TColor color) {
  if (color == Color_) return;
  // When Locked returns false the colour is treated as unchanged and nothing is redrawn.
  if (!Locked([&] { Color_ = color; })) return;
  Display().Redraw();
}

void TKvDisplayAxis::SetReversed(bool reversed) {
  if (reversed == Reversed_) return;
  if (!Locked([&] { Reversed_ = reversed; })) return;
  Changed();
}

void TKvDisplayAxis::Changed() {
  InvalidateRanges();
  InvalidateTicks();
}

bool TKvDisplayAxis::SetZoomRange(double minimum, double maximum) {
  // The negated comparison also refuses two finite ends whose difference overflows to infinity.
  // Example: 1e308 and -1e308.
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return false;
  if (maximum < minimum) std::swap(minimum, maximum);
  if (!(maximum - minimum <= MaxZoomSpan)) return false;
  // Example: (5, 3) is swapped to (3, 5), and (2, 2.00005) is widened to (2, 2.0001). LimitZoom
  // then sees the widened window.
  if (maximum < minimum + MinZoomSpan) maximum = minimum + MinZoomSpan;
  if (!Locked([&] {
        SetZoomWindow(minimum, maximum);
        LimitZoom();
        Zoomed = true;
      }))
    return false;
  Changed();
  return true;
}

bool TKvDisplayAxis::ZoomAxisBy(double factor) {
  const double min = GetVisibleMin(), max = GetVisibleMax();
  const double span = max - min;
  // Example: visible 0..10 with factor 1.1 gives span 10 and delta 0.5, so the window becomes
  // -0.5..10.5.
  const double delta = (span * factor - span) / 2;
  return SetZoomRange(min - delta, max + delta);
}

std::pair<double, double> TKvDisplayAxis::WheelWindow(QPoint point, double factor) const {
  const TKvRect view = DataViewRect();
  const bool vertical = IsVerticalLayout();
  const double a = vertical ? view.Top : view.Left, b = vertical ? view.Bottom : view.Right;
  const double half = (b - a) / 2;
  // d is the pointer's offset from the view centre in half-widths, from -1 at one edge to 1 at the
  // other. A view of zero size gives 0, which is a plain centred zoom.
  const double d = half == 0 ? 0 : ((vertical ? point.y() : point.x()) - a - half) / half;
  const double min = GetVisibleMin(), max = GetVisibleMax(), span = max - min;
  const double delta = (span * factor - span) / 2;
  // Direction flips the shift for reversed or upward-running axes. Example: d = 1, span 10, factor
  // 0.9 gives delta -0.5 and shift 0.5, so the window is 1..10 and the end under the pointer stays
  // at 10.
  const double shift = GetMapping().Direction() * (d * span / 2 - factor * d * span / 2);
  return {min - delta + shift, max + delta + shift};
}

void TKvDisplayAxis::WheelZoomAxis(QPoint point, double factor) {
  TKvDataDisplay& display = Display();
  if (!display.Zooming()->MouseWheelEnabled()) return;
  // Only the axes the display's zoom history follows (not, say, a level scale's).
  const TKvZoomAxes axes = display.ZoomAxes();
  if (std::find(axes.X.begin(), axes.X.end(), this) == axes.X.end() &&
      std::find(axes.Y.begin(), axes.Y.end(), this) == axes.Y.end())
    return;
  // The current state is pushed before the window changes. Redraw and FireZoomChanged run whether
  // or not SetZoomRange accepted the window.
  display.PushZoomState(true);
  const auto [min, max] = WheelWindow(point, factor);
  SetZoomRange(min, max);
  display.Redraw();
  display.FireZoomChanged(TKvZoomOperation::zoMouseWheel);
}

void TKvDisplayAxis::ZoomOff() {
  // Only the flag is cleared; ZoomMin_ and ZoomMax_ are kept for ZoomMin and ZoomMax.
  if (!Locked([&] { Zoomed = false; })) return;
  Changed();
}

double TKvDisplayAxis::Range(TKvAxisRange which) const {
  // Each enum member owns one bit of ValidRanges and one slot of the ten-entry Ranges array.
  // ComputeRange may read other members through Range, filling them in turn.
  const unsigned bit = 1u << static_cast<unsigned>(which);
  auto& value = Ranges[static_cast<size_t>(which)];
  if (!(ValidRanges & bit)) {
    value = ComputeRange(which);
    ValidRanges |= bit;
  }
  return value;
}

void TKvDisplayAxis::InvalidateRanges() { ValidRanges = 0; }

double TKvDisplayAxis::ComputeRange(TKvAxisRange which) const {
  switch (which) {
    case TKvAxisRange::FullMin: return ComputeFullMin();
    case TKvAxisRange::FullMax: return ComputeFullMax();
    // When not zoomed, the visible range is the full range.
    case TKvAxisRange::VisibleMin: return Zoomed ? ZoomMin_ : GetFullMin();
    case TKvAxisRange::VisibleMax: return Zoomed ? ZoomMax_ : GetFullMax();
    case TKvAxisRange::UnitMin: return GetFullMin();
    case TKvAxisRange::UnitMax: return GetFullMax();
    case TKvAxisRange::TickMin: return GetUnitMin();
    case TKvAxisRange::TickMax: return GetUnitMax();
    case TKvAxisRange::VisibleUnitMin:
    case TKvAxisRange::VisibleUnitMax: {
      const bool minimum = which == TKvAxisRange::VisibleUnitMin;
      const double visible = minimum ? GetVisibleMin() : GetVisibleMax();
      const double full = GetFullMax() - GetFullMin();
      // An empty full range gets a span of 2 about the visible end, so the label range is never
      // empty.
      if (full == 0) return minimum ? visible - 1 : visible + 1;
      // The visible value is scaled by the unit-to-full ratio with no offset. Example: full
      // 0..1000, units 0..10, visible 200 gives 2.
      return (GetUnitMax() - GetUnitMin()) * visible / full;
    }
  }
  return 0;
}

double TKvDisplayAxis::ToValueUnits(double label) const {
  const double units = GetUnitMax() - GetUnitMin();
  // Example: units 0..10, full 0..1000, label 2 gives 200.
  return units == 0 ? label : label * (GetFullMax() - GetFullMin()) / units;
}

double TKvDisplayAxis::ToLabelUnits(double value) const {
  const double full = GetFullMax() - GetFullMin();
  const double units = GetUnitMax() - GetUnitMin();
  return units == 0 || full == 0 ? value : value * units / full;
}

std::string TKvDisplayAxis::LabelOf(double value) const {
  std::string text = FormatValue(value);
  // The handler may overwrite the formatted text in place.
  if (OnCustomLabel) OnCustomLabel(this, text, value);
  return text;
}

const TKvTextMetrics& TKvDisplayAxis::Metrics() const {
  // Built on first use and reset by the font's OnChange handler.
  if (!Metrics_) Metrics_.emplace(Font_);
  return *Metrics_;
}

const TKvTextMetrics& TKvDisplayAxis::CaptionMetrics() const {
  if (!CaptionMetrics_) CaptionMetrics_.emplace(*AxisLabel_.Font());
  return *CaptionMetrics_;
}

int TKvDisplayAxis::WiderEndLabel() const {
  return std::max(LabelWidth(GetVisibleUnitMin()), LabelWidth(GetVisibleUnitMax()));
}

TKvViewSize TKvDisplayAxis::MeasuredSize(int captionLine) const {
  const TKvDisplayViewSize& fixed = *ViewSize();
  if (!fixed.AutoSize()) return {static_cast<int>(fixed.Size()), static_cast<int>(fixed.Size())};
  // Example: a widest end label of 40 and a line height of 12 give 56 by 28. A visible caption
  // with a 14-pixel line grows this to 74 by 46.
  TKvViewSize size{WiderEndLabel() + 16, Metrics().Height() + 16};
  if (AxisLabel_.Visible()) {
    size.Cx += captionLine + 4;
    size.Cy += captionLine + 4;
  }
  return size;
}

TKvRect TKvDisplayAxis::DataViewRect() const {
  const TKvDisplayView* view = Display().GetDataView();
  return view ? view->ViewRect() : TKvRect{};
}

int TKvDisplayAxis::GetAxisPixels() const {
  const TKvRect area = DataViewRect();
  // One pixel fewer across than along, and never negative for a collapsed view.
  return std::max(IsVerticalLayout() ? area.Height() - 2 : area.Width() - 1, 0);
}

double TKvDisplayAxis::GetSpan(bool logarithmic) const {
  const double min = GetVisibleUnitMin(), max = GetVisibleUnitMax();
  return logarithmic ? LogScale(max) - LogScale(min) : max - min;
}

int TKvDisplayAxis::GetLabelExtent() const { return IsVerticalLayout() ? Metrics().Height() : WiderEndLabel(); }

double TKvDisplayAxis::GetMinTickSpacing() const {
  // Log decascale places its own ticks, so any spacing of at least one is accepted.
  if (GetScaleMode() == TKvScaleMode::smLogDecascale) return 1;
  const int spacing = IsVerticalLayout() ? Metrics().Height() + 4 : LabelWidth(GetVisibleUnitMax()) + 8;
  // Horizontal spacing uses the width of the maximum's label plus 8. Either way the spacing is at
  // least 20 pixels.
  return std::max(spacing, 20);
}

TKvAxisMapping TKvDisplayAxis::GetMapping() const {
  const TKvRect area = DataViewRect();
  const bool logarithmic = GetScaleMode() != TKvScaleMode::smLinear;
  double min = GetVisibleUnitMin(), max = GetVisibleUnitMax();
  if (logarithmic) min = LogScale(min), max = LogScale(max);
  const int pixels = GetAxisPixels();
  int first = area.Left, direction = 1;
  if (IsVerticalLayout()) {
    // Values rise upwards from the bottom; samples run down from the top.
    first = AnchoredAtMin() ? area.Bottom - 1 : area.Top;
    direction = AnchoredAtMin() ? -1 : 1;
  }
  // Example: horizontal view with Left 10 and 100 pixels; reversed, the first pixel becomes 110
  // and the direction -1.
  if (Reversed_) {
    first += direction * pixels;
    direction = -direction;
  }
  return TKvAxisMapping::Make(min, max, first, pixels, direction, AnchoredAtMin(), logarithmic);
}

bool TKvDisplayAxis::IsInsideExtent(int pixel) const {
  const TKvRect area = DataViewRect();
  // Half-open: the far edge pixel lies outside.
  return IsVerticalLayout() ? pixel >= area.Top && pixel < area.Bottom : pixel >= area.Left && pixel < area.Right;
}

TKvViewAlign TKvDisplayAxis::GetAlign() const {
  const TKvViewAlign align = Align();
  if (!Display().IsVertical()) return align;
  // Each edge is swapped with its partner in a vertical display.
  switch (align) {
    case TKvViewAlign::vaBottom: return TKvViewAlign::vaLeft;
    case TKvViewAlign::vaLeft: return TKvViewAlign::vaBottom;
    case TKvViewAlign::vaRight: return TKvViewAlign::vaTop;
    case TKvViewAlign::vaTop: return TKvViewAlign::vaRight;
    default: return align;
  }
}

bool TKvDisplayAxis::MouseOverDataView() const {
  const TKvDisplayView* view = Display().GetDataView();
  const QPoint mouse = Display().MousePosition();
  return Display().MouseInside() && view && view->GetRect().Contains(mouse.x(), mouse.y());
}

bool TKvDisplayAxis::OverCaption(int x, int y) const {
  return Button_.Enabled() && IsActive() && CaptionRect().Contains(x, y);
}

void TKvDisplayAxis::MouseMoveAt(Qt::KeyboardModifiers shift, int x, int y, bool& handled) {
  TKvTrackingOptionalAxis::MouseMoveAt(shift, x, y, handled);
  const bool over = OverCaption(x, y);
  // The cursor is changed only when hovering starts or ends, so a repeated move does not change
  // the cursor again.
  if (over == CaptionHovered) return;
  CaptionHovered = over;
  if (over) Display().ChangeCursor(Button_.Cursor());
  else Display().RestoreCursor();
  InvalidateView();
}

void TKvDisplayAxis::MouseDownAt(Qt::MouseButton button, Qt::KeyboardModifiers, bool& handled, bool, int x, int y) {
  // Skipped when another view already handled the press. Otherwise the press is marked handled and
  // opens the properties for this axis's index.
  if (handled || button != Qt::LeftButton || !OverCaption(x, y)) return;
  CaptionPressed = true;
  handled = true;
  InvalidateView();
  Display().ShowAxisProperties(Display().GetAxisIndex(this));
}

void TKvDisplayAxis::MouseUpAt(Qt::MouseButton, Qt::KeyboardModifiers, bool, int, int) {
  if (!CaptionPressed) return;
  CaptionPressed = false;
  InvalidateView();
}

void TKvDisplayAxis::MouseLeaveDisplay() {
  TKvTrackingOptionalAxis::MouseLeaveDisplay();
  // The cursor is restored only when this axis changed it.
  if (!CaptionHovered) return;
  CaptionHovered = false;
  Display().RestoreCursor();
}
