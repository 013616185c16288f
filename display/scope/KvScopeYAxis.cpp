/*
 * Gives a scope Y axis its full and visible ranges: the fixed Min and Max ends, or, with auto
 * scaling, the channels' data. RecordAutoScaling keeps each refresh's data extremes in a ring
 * buffer. While the axis is not zoomed, the visible ends come from that buffer's extremes, widened
 * by a space and held back by a threshold against the last ends, which sit in mutable fields. A
 * change of MaxHistory empties and resizes the buffer.
 */
#include "display/scope/KvScopeYAxis.h"

#include "display/scope/KvDataChart.h"

#include <algorithm>

const TClassInfo& TKvBasicScopeYAxis::StaticClassInfo() {
  return DefineClass<TKvBasicScopeYAxis, TKvDisplayYAxis>("TKvBasicScopeYAxis", [](TPublished<TKvBasicScopeYAxis>& p) {
    using C = TKvBasicScopeYAxis;
    p.Object("Min", &C::Min_)
        .Object("Max", &C::Max_)
        .Enumeration("ScaleMode", ScaleModeNames(), &C::ScaleMode, &C::SetScaleMode, TKvScaleMode::smLinear)
        .Object("AutoScaling", &C::AutoScaling_)
        .Object("CursorSettings", [](auto& c) { return c.CursorSettings(); })
        .Object("Zooming", [](auto& c) { return c.Zooming(); })
        .Object("DataView", [](auto& c) { return c.DataView(); });
  });
}

TKvBasicScopeYAxis::TKvBasicScopeYAxis(TKvDataChart& chart, const std::string& caption, TColor lines, TColor zeroLine,
                                       TKvDisplayView* before)
    : TKvScopeAxis(chart, caption, lines, zeroLine, before),
      Min_(chart, this, -1000),
      Max_(chart, this, 1000),
      AutoScaling_(chart, this) {
  // Changes to AutoScaling rebuild the history only when MaxHistory no longer matches its size,
  // which drops every recorded extreme.
  Min_.OnChange = Max_.OnChange = [this](TObject*) { Changed(); };
  AutoScaling_.OnChange = [this](TObject*) {
    if (HistoryMin.size() != AutoScaling_.MaxHistory()) ResetHistory();
    Changed();
  };
  ResetHistory();
}

void TKvBasicScopeYAxis::ResetHistory() {
  HistoryMin.assign(AutoScaling_.MaxHistory(), 0);
  HistoryMax.assign(AutoScaling_.MaxHistory(), 0);
  HistoryPosition = HistoryCount_ = 0;
}

bool TKvBasicScopeYAxis::GetDataRange(double& min, double& max) const {
  const bool found = Chart().GetChannelRange(*this, min, max);
  if (!found) min = Min_.Value(), max = Max_.Value();
  // A flat range such as 3 … 3 becomes 2.5 … 3.5.
  if (min == max) min -= 0.5, max += 0.5;
  return found;
}

void TKvBasicScopeYAxis::RecordAutoScaling() {
  double min = 0, max = 0;
  // Records nothing without slots (MaxHistory 0) or without data, so fallback ends never enter the
  // history.
  if (HistoryMin.empty() || !GetDataRange(min, max)) return;
  HistoryMin[static_cast<size_t>(HistoryPosition)] = min;
  HistoryMax[static_cast<size_t>(HistoryPosition)] = max;
  // With 3 slots the fourth record overwrites slot 0 and leaves the position at 1, while the count
  // stops at 3. Slots fill from 0 upward, so the first HistoryCount slots are the recorded ones.
  HistoryPosition = (HistoryPosition + 1) % static_cast<int>(HistoryMin.size());
  HistoryCount_ = std::min(HistoryCount_ + 1, static_cast<int>(HistoryMin.size()));
}

double TKvBasicScopeYAxis::ComputeFullMin() const {
  if (!AutoScaling_.Enabled()) return Min_.Value();
  double min = 0, max = 0;
  GetDataRange(min, max);
  return min;
}

double TKvBasicScopeYAxis::ComputeFullMax() const {
  if (!AutoScaling_.Enabled()) return Max_.Value();
  double min = 0, max = 0;
  GetDataRange(min, max);
  return max;
}

double TKvBasicScopeYAxis::ComputeRange(TKvAxisRange which) const {
  // Auto scaled visible ends need the axis unzoomed and some channel with data; otherwise the base
  // class decides.
  if ((which == TKvAxisRange::VisibleMin || which == TKvAxisRange::VisibleMax) && !IsZoomed() &&
      AutoScaling_.Enabled()) {
    double min = 0, max = 0;
    if (GetDataRange(min, max)) return which == TKvAxisRange::VisibleMin ? AutoScaledMin() : AutoScaledMax();
  }
  return TKvDisplayYAxis::ComputeRange(which);
}

double TKvBasicScopeYAxis::AutoScaledMin() const {
  const double fullMax = GetFullMax();
  const auto recorded = HistoryMin.begin() + HistoryCount_;
  const double start = HistoryCount_ > 0 ? *std::min_element(HistoryMin.begin(), recorded) : GetFullMin();
  // Start 0, full max 100 and space 10 give 0 - 100 * 10 / 200 = -5.
  double min = start - (fullMax - start) * AutoScaling_.SpaceBelow()->Space() / 2 / 100;
  // Grows at once; shrinks only when the data left the threshold behind.
  const double threshold = (fullMax - min) * AutoScaling_.SpaceBelow()->Threshold() / 2 / 100;
  // With threshold 10 that is 105 * 10 / 200 = 5.25: a last end of -8 stays (gap 3), one at -10.25
  // or below is replaced, and a lower minimum always wins. The first call's NaN fails the
  // comparison.
  if (AutoScaling_.SpaceBelow()->Threshold() > 0 && LastAutoMin < min && min - LastAutoMin < threshold)
    min = LastAutoMin;
  // Kept from a const method, so each result also depends on the call before it.
  LastAutoMin = min;
  return min;
}

double TKvBasicScopeYAxis::AutoScaledMax() const {
  const double fullMin = GetFullMin();
  const auto recorded = HistoryMax.begin() + HistoryCount_;
  const double start = HistoryCount_ > 0 ? *std::max_element(HistoryMax.begin(), recorded) : GetFullMax();
  // Mirrors the minimum: the space is measured down to the full minimum, and a higher last end is
  // kept while it lies within the threshold.
  double max = start + (start - fullMin) * AutoScaling_.SpaceAbove()->Space() / 2 / 100;
  const double threshold = (max - fullMin) * AutoScaling_.SpaceAbove()->Threshold() / 2 / 100;
  if (AutoScaling_.SpaceAbove()->Threshold() > 0 && LastAutoMax > max && LastAutoMax - max < threshold)
    max = LastAutoMax;
  LastAutoMax = max;
  return max;
}

void TKvBasicScopeYAxis::DefineProperties(TFiler& filer) {
  TKvScopeAxis::DefineProperties(filer);
  DefineLimits(filer, "MinMax", Min_, Max_, {&Min_, &Max_}, {2, 6, 8}, *Format());
  // Reads a stored AutoScale flag into AutoScaling; nothing is written under this name.
  filer.DefineProperty(
      "AutoScale", [this](TLayoutReader& reader) { AutoScaling_.SetEnabled(reader.ReadBoolean()); },
      [](TLayoutWriter&) {}, false);
}

const TClassInfo& TKvAdditionalScopeYAxis::StaticClassInfo() {
  return DefineClass<TKvAdditionalScopeYAxis, TKvBasicScopeYAxis>("TKvAdditionalScopeYAxis");
}

template <>
const TClassInfo& TKvAdditionalYAxisItem::StaticClassInfo() {
  return DefineClass<TKvAdditionalYAxisItem, TLkExtCollectionItem>(
      "TKvAdditionalYAxisItem",
      [](TPublished<TKvAdditionalYAxisItem>& p) { p.Object("Axis", &TKvAdditionalYAxisItem::GetAxis); });
}

template <>
const TClassInfo& TKvAdditionalYAxes::StaticClassInfo() {
  return DefineClass<TKvAdditionalYAxes, TLkExtCollection>("TKvAdditionalYAxes");
}

const TClassInfo& TKvScopeYAxis::StaticClassInfo() {
  return DefineClass<TKvScopeYAxis, TKvBasicScopeYAxis>("TKvScopeYAxis", [](TPublished<TKvScopeYAxis>& p) {
    p.Collection("AdditionalAxes", &TKvScopeYAxis::AdditionalAxes_);
  });
}

TKvScopeYAxis::TKvScopeYAxis(TKvDataChart& chart, TKvDisplayView* before)
    : TKvBasicScopeYAxis(chart, "Y Axis", clGreen, clWhite, before), AdditionalAxes_(*this, chart, "Y Axis ") {}
