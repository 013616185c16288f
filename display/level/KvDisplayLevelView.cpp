/*
 * A colour-scale view beside a display's data view. The basic view publishes bar width, grey scale
 * and a colour collection, and turns a position within a range into a colour. The axis view adds a
 * value axis sized to the data view's length and the range from Minimum to Maximum, and repaints
 * when the value under the mouse in the data view changes. The display level view adds a caption
 * label and, with AutoSize, sizes itself across from bar, labels and caption. The waterfall view
 * adds a button. Changes to the axis or the label drop their cached text metrics.
 */
#include "display/level/KvDisplayLevelView.h"

#include "display/base/KvDataDisplay.h"
#include "display/base/KvTickSteps.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>

const TClassInfo& TKvBasicLevelDisplayLevelView::StaticClassInfo() {
  return DefineClass<TKvBasicLevelDisplayLevelView, TKvTrackingOptionalAxis>(
      "TKvBasicLevelDisplayLevelView", [](TPublished<TKvBasicLevelDisplayLevelView>& p) {
        using C = TKvBasicLevelDisplayLevelView;
        // The defaults are a 14-pixel bar and colour output.
        p.Integer("BarWidth", &C::BarWidth, &C::SetBarWidth, 14)
            .Boolean("GrayScale", &C::GrayScale, &C::SetGrayScale, false)
            .Collection("Colors", &C::Colors_);
      });
}

TKvBasicLevelDisplayLevelView::TKvBasicLevelDisplayLevelView(TKvDataDisplay& display, TKvLevelSource source,
                                                             TKvDisplayView* before)
    : TKvTrackingOptionalAxis(display, TKvViewAlign::vaRight, before),
      Source_(std::move(source)),
      Colors_(display, this) {}

void TKvBasicLevelDisplayLevelView::SetBarWidth(int width) {
  if (width == BarWidth_) return;
  // Locked decides whether the value is stored; when it returns false no relayout follows.
  if (!Locked([&] { BarWidth_ = width; })) return;
  Display().Relayout();
}

void TKvBasicLevelDisplayLevelView::SetGrayScale(bool grey) {
  if (grey == GrayScale_) return;
  // Grey scale changes only colours, not sizes, so a redraw is enough.
  if (!Locked([&] { GrayScale_ = grey; })) return;
  Display().Redraw();
}

TKvLevelColorTable TKvBasicLevelDisplayLevelView::ColorTable() const {
  // The table is rebuilt from the collection and palette on each call, PixelColor included.
  return {GrayScale_, Colors_.Pixels(Display().palette())};
}

QRgb TKvBasicLevelDisplayLevelView::PixelColor(double range, double offset) const {
  return ColorTable().Pixel(range, offset);
}

QRgb TKvBasicLevelDisplayLevelView::Colour(double range, double offset) const {
  // Grey scale takes precedence. Next a single colour is scaled, and several are interpolated.
  // With no colours the built-in palette is used.
  if (GrayScale_) return GreyLevelColor(range, offset);
  const std::vector<QRgb> colours = Colors_.Pixels(Display().palette());
  if (colours.size() == 1) return ScaledLevelColor(colours.front(), range, offset);
  if (colours.size() > 1) return InterpolatedLevelColor(colours, range, offset);
  // An empty range shows the middle of the palette.
  return BuiltInLevelColor(range == 0 ? TKvLevelColorTable::PaletteSteps / 2 : BuiltInLevelIndex(range, offset));
}

const TClassInfo& TKvAxisDisplayLevelView::StaticClassInfo() {
  return DefineClass<TKvAxisDisplayLevelView, TKvBasicLevelDisplayLevelView>(
      "TKvAxisDisplayLevelView",
      [](TPublished<TKvAxisDisplayLevelView>& p) { p.Object("Axis", &TKvAxisDisplayLevelView::Axis_); });
}

TKvAxisDisplayLevelView::TKvAxisDisplayLevelView(TKvDataDisplay& display, TKvLevelSource source, TKvDisplayView* before)
    : TKvBasicLevelDisplayLevelView(display, std::move(source), before), Axis_(display, this) {
  // Axis changes can alter label text and font, so metrics and ticks are both recomputed.
  Axis_.OnChange = [this](TObject*) {
    Metrics_.reset();
    InvalidateTicks();
  };
}

std::string TKvAxisDisplayLevelView::ValueText(double value) const {
  std::string text = Axis_.ValueText(value, Minimum(), Maximum());
  // A custom label handler may rewrite the formatted text in place.
  if (Axis_.OnCustomLabel) Axis_.OnCustomLabel(&Axis_, text, value);
  return text;
}

void TKvAxisDisplayLevelView::RangeChanged() {
  // New end values can change label widths and so the view's size, and the tracked value is
  // re-read.
  Display().Relayout();
  TrackMouse();
}

double TKvAxisDisplayLevelView::Fraction(double value) const {
  // Every mode except linear maps through LogScale.
  const bool logarithmic = GetScaleMode() != TKvScaleMode::smLinear;
  const auto scaled = [logarithmic](double v) { return logarithmic ? LogScale(v) : v; };
  double range = scaled(Maximum()) - scaled(Minimum());
  // An empty range divides by 1 instead, so the minimum maps to 0 rather than dividing by zero.
  if (range == 0) range = 1;
  // Linear with range 0 to 100: value 25 gives 0.25.
  return (scaled(value) - scaled(Minimum())) / range;
}

TColor TKvAxisDisplayLevelView::ValueColor(double value) const {
  const double fraction = Fraction(value);
  // What is not a number counts as the low end.
  return ToCanvasColor(Colour(1, fraction > 0 ? std::min(fraction, 1.0) : 0));
}

void TKvAxisDisplayLevelView::TrackMouse() {
  // Tracking needs the option on, the mouse over the data view and a ValueAt function in the
  // source.
  if (!TrackCursor() || !MouseOverDataView() || !Source().ValueAt) return;
  const QPoint mouse = Display().MousePosition();
  const double value = Source().ValueAt(mouse.x(), mouse.y());
  // The view repaints only when the value under the mouse differs exactly from the last one.
  if (value == TrackedValue_) return;
  TrackedValue_ = value;
  InvalidateView();
}

TKvRect TKvAxisDisplayLevelView::DataViewRect() const {
  const TKvDisplayView* view = Display().GetDataView();
  // Without a data view the empty rectangle makes BarLength 0.
  return view ? view->ViewRect() : TKvRect{};
}

bool TKvAxisDisplayLevelView::MouseOverDataView() const {
  const TKvDisplayView* view = Display().GetDataView();
  const QPoint mouse = Display().MousePosition();
  return Display().MouseInside() && view && view->GetRect().Contains(mouse.x(), mouse.y());
}

const TKvTextMetrics& TKvAxisDisplayLevelView::Metrics() const {
  if (!Metrics_) Metrics_.emplace(*Axis_.Font());
  return *Metrics_;
}

int TKvAxisDisplayLevelView::WiderEndLabel() const {
  return std::max(Metrics().Width(ValueText(Maximum())), Metrics().Width(ValueText(Minimum())));
}

bool TKvAxisDisplayLevelView::IsVerticalLayout() const {
  const TKvViewAlign align = GetAlign();
  return align == TKvViewAlign::vaLeft || align == TKvViewAlign::vaRight;
}

int TKvAxisDisplayLevelView::BarLength() const {
  const TKvRect area = DataViewRect();
  // One less than the data view's extent, at least 0; a data view 300 pixels tall gives 299.
  return std::max((IsVerticalLayout() ? area.Height() : area.Width()) - 1, 0);
}

int TKvAxisDisplayLevelView::GetAxisPixels() const { return BarLength(); }

double TKvAxisDisplayLevelView::GetSpan(bool logarithmic) const {
  const double min = Minimum(), max = Maximum();
  return logarithmic ? LogScale(max) - LogScale(min) : max - min;
}

int TKvAxisDisplayLevelView::GetLabelExtent() const {
  // Upright labels stack by line height; lying ones sit side by side by the wider end label.
  return IsVerticalLayout() ? Metrics().Height() : WiderEndLabel();
}

double TKvAxisDisplayLevelView::GetMinTickSpacing() const {
  // The decascale mode returns 1 whatever the font.
  if (GetScaleMode() == TKvScaleMode::smLogDecascale) return 1;
  const int spacing = IsVerticalLayout() ? Metrics().Height() + 4 : Metrics().Width(ValueText(Maximum())) + 8;
  // Upright, a 13-pixel font gives 17, raised to the floor of 20.
  return std::max(spacing, 20);
}

TKvAxisMapping TKvAxisDisplayLevelView::GetMapping() const {
  const TKvRect area = DataViewRect();
  const bool logarithmic = GetScaleMode() != TKvScaleMode::smLinear;
  double min = Minimum(), max = Maximum();
  if (logarithmic) min = LogScale(min), max = LogScale(max);
  const int length = BarLength();
  // The minimum at the bar's low end: the bottom of an upright bar, the left of a lying one.
  if (IsVerticalLayout()) return TKvAxisMapping::Make(min, max, area.Top + length, length, -1, true, logarithmic);
  return TKvAxisMapping::Make(min, max, area.Left, length, 1, true, logarithmic);
}

bool TKvAxisDisplayLevelView::IsInsideExtent(int pixel) const {
  const TKvRect area = DataViewRect();
  const int first = IsVerticalLayout() ? area.Top : area.Left;
  // Both ends are inclusive, so length 299 covers 300 pixels.
  return pixel >= first && pixel <= first + BarLength();
}

const TClassInfo& TKvDisplayLevelView::StaticClassInfo() {
  return DefineClass<TKvDisplayLevelView, TKvAxisDisplayLevelView>(
      "TKvDisplayLevelView",
      [](TPublished<TKvDisplayLevelView>& p) { p.Object("LevelLabel", &TKvDisplayLevelView::LevelLabel_); });
}

TKvDisplayLevelView::TKvDisplayLevelView(TKvDataDisplay& display, TKvLevelSource source, TKvDisplayView* before)
    : TKvAxisDisplayLevelView(display, std::move(source), before),
      LevelLabel_(display, this, "Levels", KvFont10pt, fsBold) {
  LevelLabel_.OnChange = [this](TObject*) {
    // A label change alters the caption's metrics and the view's size.
    CaptionMetrics_.reset();
    Display().Relayout();
  };
}

TKvViewSize TKvDisplayLevelView::GetSize() const {
  const TKvDisplayViewSize& fixed = *ViewSize();
  int across = static_cast<int>(fixed.Size());
  if (fixed.AutoSize()) {
    across = BarWidth() + 4;
    // Upright views add the widest end label plus 9, lying ones a line height plus 2. A 14 bar, a
    // 30-pixel label and a 16-pixel caption give 18 + 39 + 18 = 75.
    if (Axis()->Visible()) across += Vertical() ? WiderEndLabel() + 9 : Metrics().Height() + 2;
    if (LevelLabel_.Visible()) {
      // Filled here on first need; LevelLabel_'s OnChange empties it.
      if (!CaptionMetrics_) CaptionMetrics_.emplace(*LevelLabel_.Font());
      across += CaptionMetrics_->Height() + 2;
    }
    // With neither axis nor label shown, 2 pixels are added beyond the bar's 4.
    if (!Axis()->Visible() && !LevelLabel_.Visible()) across += 2;
  }
  // The other dimension is -1, left to the layout.
  return Vertical() ? TKvViewSize{across, -1} : TKvViewSize{-1, across};
}

const TClassInfo& TKvWaterfallDisplayLevelView::StaticClassInfo() {
  return DefineClass<TKvWaterfallDisplayLevelView, TKvDisplayLevelView>(
      "TKvWaterfallDisplayLevelView",
      [](TPublished<TKvWaterfallDisplayLevelView>& p) { p.Object("Button", &TKvWaterfallDisplayLevelView::Button_); });
}

TKvWaterfallDisplayLevelView::TKvWaterfallDisplayLevelView(TKvDataDisplay& display, TKvLevelSource source,
                                                           TKvDisplayView* before)
    : TKvDisplayLevelView(display, std::move(source), before), Button_(display, this) {}
