/*
 * Holds the part of the scope chart that does not depend on its channels: published properties,
 * cached time and frequency limits, axis lookup by index, label expansion, data refresh and the
 * paint pass. GetFrequencyMax fills both FrequencyMax and TimeMax and sets TimeRangesValid;
 * InvalidateRanges and InvalidateTimeRange clear that flag, so the next read recomputes both
 * values. RefreshData commits arrived data, updates the X axis's sample count and, after a commit,
 * invalidates the ranges and relayouts. PaintContent runs a pending layout and then the paint
 * slots in a fixed order, restoring clipping after each one.
 */
#include "display/scope/KvDataChart.h"

#include "display/base/KvCanvas.h"
#include "display/base/KvDisplayLayout.h"
#include "display/base/KvLabelTemplate.h"

#include <cmath>

const TClassInfo& TKvDataChart::StaticClassInfo() {
  return DefineClass<TKvDataChart, TKvDataDisplay>("TKvDataChart", [](TPublished<TKvDataChart>& p) {
    using C = TKvDataChart;
    p.Boolean("CursorsStayInView", &C::CursorsStayInView, &C::SetCursorsStayInView, true)
        .Object("Title", &C::Title_)
        .Object("Legend", &C::Legend_)
        .Object("XAxis", &C::XAxis_)
        .Object("YAxis", &C::YAxis_)
        .Object("DataView", &C::DataView_)
        .Object("Trails", &C::Trails_)
        .Object("Highlighting", &C::Highlighting_)
        .Event("OnOverChannel", &C::OnOverChannel)
        .Event("OnLeaveChannel", &C::OnLeaveChannel);
  });
}

// The members are listed in declaration order, which is the order C++ constructs them in.
TKvDataChart::TKvDataChart(TComponent* owner)
    : TKvDataDisplay(owner),
      Trails_(*this, this),
      Title_(*this, "Scope"),
      Highlighting_(*this, this),
      Legend_(*this),
      XAxis_(*this),
      YAxis_(*this),
      DataView_(*this) {}

void TKvDataChart::SetCursorsStayInView(bool stay) {
  // An unchanged value returns here without a redraw.
  if (stay == CursorsStayInView_) return;
  CursorsStayInView_ = stay;
  Redraw();
}

bool TKvDataChart::GetChannelRange(const TKvBasicScopeYAxis&, double&, double&) const { return false; }

double TKvDataChart::GetFrequencyMax() const {
  if (!TimeRangesValid) {
    const double rate = GetSampleRate();
    // Half the rate, scaled down by the exponent: a rate of 10000 with exponent 3 gives 5000 /
    // 1000 = 5. A rate of 0 gives 0.
    FrequencyMax = rate / 2 / std::pow(10.0, XAxis_.FrequencyExponent());
    // Without a rate there is no time to show.
    TimeMax = rate > 0 ? (XAxis_.Samples() - 1) / rate * std::pow(10.0, XAxis_.TimeExponent()) : 0;
    TimeRangesValid = true;
  }
  return FrequencyMax;
}

double TKvDataChart::GetTimeMax() const {
  // Called only for its side effect of refilling the cache that holds TimeMax.
  GetFrequencyMax();
  return TimeMax;
}

void TKvDataChart::ForEachYAxis(const std::function<void(TKvBasicScopeYAxis&)>& visit) {
  visit(YAxis_);
  // The main axis is visited first, then the additional axes in index order.
  for (int i = 0; i < YAxis_.AdditionalAxes()->Count(); ++i) visit(YAxis_.AdditionalAxes()->AxisAt(i));
}

void TKvDataChart::InvalidateRanges() {
  TimeRangesValid = false;
  XAxis_.InvalidateRanges();
  // ForEachYAxis covers only Y, so the additional X axes are walked here.
  for (int i = 0; i < XAxis_.AdditionalAxes()->Count(); ++i) XAxis_.AdditionalAxes()->AxisAt(i).InvalidateRanges();
  ForEachYAxis([](TKvBasicScopeYAxis& axis) { axis.InvalidateRanges(); });
}

namespace {

// The main axis for 0, its k-th additional axis for k, none beyond; as const as the main axis.
template <class Axis, class Main>
Axis* AxisByIndex(Main& main, int index) {
  // With two additional axes, index 1 gives AxisAt(0), index 2 gives AxisAt(1), and index 3 or any
  // negative index gives nullptr.
  if (index == 0) return &main;
  const auto& more = *main.AdditionalAxes();
  return index > 0 && index <= more.Count() ? &more.AxisAt(index - 1) : nullptr;
}

template <class Axes, class Chart>
Axes ZoomAxesOf(Chart& chart) {
  Axes axes;
  // The loops run up to and including Count, so each list holds the main axis followed by every
  // additional one.
  for (int i = 0; i <= chart.XAxis()->AdditionalAxes()->Count(); ++i) axes.X.push_back(chart.GetXAxisByIndex(i));
  for (int i = 0; i <= chart.YAxis()->AdditionalAxes()->Count(); ++i) axes.Y.push_back(chart.GetYAxisByIndex(i));
  return axes;
}

}  // namespace

TKvBasicScopeXAxis* TKvDataChart::GetXAxisByIndex(int index) { return AxisByIndex<TKvBasicScopeXAxis>(XAxis_, index); }

const TKvBasicScopeXAxis* TKvDataChart::GetXAxisByIndex(int index) const {
  return AxisByIndex<const TKvBasicScopeXAxis>(XAxis_, index);
}

TKvBasicScopeYAxis* TKvDataChart::GetYAxisByIndex(int index) { return AxisByIndex<TKvBasicScopeYAxis>(YAxis_, index); }

const TKvBasicScopeYAxis* TKvDataChart::GetYAxisByIndex(int index) const {
  return AxisByIndex<const TKvBasicScopeYAxis>(YAxis_, index);
}

TKvZoomAxes TKvDataChart::ZoomAxes() { return ZoomAxesOf<TKvZoomAxes>(*this); }

TKvConstZoomAxes TKvDataChart::ZoomAxes() const { return ZoomAxesOf<TKvConstZoomAxes>(*this); }

// Example with two additional X axes: the main Y axis gets 3 and its first additional axis gets 4.
// An axis that is not found gets 0, the same index as the main X axis.
int TKvDataChart::GetAxisIndex(const TKvDisplayView* axis) const {
  const int moreX = XAxis_.AdditionalAxes()->Count();
  for (int i = 0; i <= moreX; ++i)
    if (GetXAxisByIndex(i) == axis) return i;
  for (int i = 0; i <= YAxis_.AdditionalAxes()->Count(); ++i)
    if (GetYAxisByIndex(i) == axis) return moreX + 1 + i;
  return 0;
}

std::string TKvDataChart::FormatLabel(const std::string& pattern, const std::string& defaultPattern,
                                      const std::string& valueText, double x, double y) const {
  // Letters other than X, Y and D return no value, which leaves them to ExpandLabelTemplate.
  return ExpandLabelTemplate(pattern.empty() ? defaultPattern : pattern,
                             [&](char letter) -> std::optional<std::string> {
                               switch (letter) {
                                 case 'X': return XAxis_.LabelOf(x);
                                 case 'Y': return YAxis_.LabelOf(y);
                                 case 'D': return valueText;
                                 default: return std::nullopt;
                               }
                             });
}

std::string TKvDataChart::FormatHitLabel(const TKvHitPoint& point) const {
  // The value text is empty, so %D expands to nothing in a hit label.
  return FormatLabel(Highlighting_.MouseHitPoint()->Label()->Text(), "%X : %Y", "", point.Values.X, point.Values.Y);
}

bool TKvDataChart::RefreshData() {
  // While intake is held nothing is committed and no repaint is asked for.
  if (IntakeHeld()) return false;
  const bool committed = CommitData();
  // The X axis takes the sample count even when nothing was committed; in that case the result
  // only reports whether a layout is still pending.
  XAxis_.SetSamples(LargestSampleCount());
  if (!committed) return LayoutDirty();
  // The ranges are invalidated before the Y axes record auto-scaling, so any range read during
  // recording is recomputed from the committed data.
  InvalidateRanges();
  ForEachYAxis([](TKvBasicScopeYAxis& axis) { axis.RecordAutoScaling(); });
  Relayout();
  return true;
}

void TKvDataChart::PaintContent(TKvCanvas& canvas, bool exporting, const TKvRect& region) {
  const int width = GetExportWidth(), height = GetExportHeight();
  // The result is kept so that highlighting can be refreshed further down, after a fresh layout.
  const bool relaid = TakeLayoutDirty();
  if (relaid) LayoutViews(Views(), width, height);
  // The outer guard restores the clipping that was in force before this method set its own.
  TKvClipGuard outer(canvas);
  canvas.ClipTo(region);
  canvas.SetBrush(Color());
  canvas.SetPen(clWhite);
  canvas.FillRect({0, 0, width, height});
  PaintElements(canvas.Painter(), width, height);

  const TKvRect data = DataView_.GetRect();
  TKvRect work = data;
  work.Bottom -= 1;
  // Each slot saves and restores the clipping, so one slot's clip cannot reach the next. Only the
  // channels slot clips to the data view.
  const auto slot = [&](const auto& paint, bool clipToData) {
    TKvClipGuard guard(canvas);
    if (clipToData) canvas.ClipTo(data);
    paint();
  };
  slot([&] { PaintBehindChannels(canvas, work); }, false);
  PaintViews(canvas, exporting, region);
  // Channels are skipped when the data view lies outside the region being repainted.
  if (data.Intersects(region)) slot([&] { PaintChannels(canvas, work); }, true);
  // After a fresh layout the item under the mouse is found again once the channels have been drawn
  // in their new places.
  if (relaid) UpdateHighlighting();
  PaintOverlays(canvas, region);
  slot([&] { PaintOverChannels(canvas, work); }, false);
  if (!exporting) slot([&] { PaintHitPoint(canvas); }, false);
  if (!exporting) slot([&] { PaintToolBar(canvas); }, false);
  // The focus is part of the window, not of the picture: copies and prints leave it out.
  if (!exporting && hasFocus()) canvas.FocusRect({0, 0, width, height});
}
