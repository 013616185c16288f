/*
 * Implements the scope's X axis: it publishes the axis settings, decides whether the labels read
 * as samples, time, frequency, intensity or plain X values, and derives the full, visible, unit
 * and tick ranges. The ranges come from the axis's Min and Max ends, its sample count and the
 * chart's data. ComputeRange answers range queries by drawing on EndLabel, ComputeFullMin and
 * ComputeFullMax. Changes to the format, the ends, the unit scale or the maximum sample call
 * Changed, and a unit-scale change also invalidates the chart's time range. The MinMax and
 * AutoScale properties of older layouts are read into the ends but never written.
 */
#include "display/scope/KvScopeXAxis.h"

#include "display/scope/KvDataChart.h"

#include <algorithm>
#include <cmath>

const TEnumNames<TKvDisplayAxisTicksMode>& TicksModeNames() {
  static const TEnumNames<TKvDisplayAxisTicksMode> names = {
      {TKvDisplayAxisTicksMode::atmAuto, "atmAuto"},
      {TKvDisplayAxisTicksMode::atmAxis, "atmAxis"},
      {TKvDisplayAxisTicksMode::atmBufferSamples, "atmBufferSamples"},
      {TKvDisplayAxisTicksMode::atmFrequency, "atmFrequency"},
      {TKvDisplayAxisTicksMode::atmIntensity, "atmIntensity"},
      {TKvDisplayAxisTicksMode::atmTime, "atmTime"},
      {TKvDisplayAxisTicksMode::atmManual, "atmManual"}};
  return names;
}

const TClassInfo& TKvBasicScopeXAxis::StaticClassInfo() {
  return DefineClass<TKvBasicScopeXAxis, TKvDisplayXAxis>("TKvBasicScopeXAxis", [](TPublished<TKvBasicScopeXAxis>& p) {
    using C = TKvBasicScopeXAxis;
    p.Object("Format", &C::Format_)
        .Enumeration("TicksMode", TicksModeNames(), &C::TicksMode, &C::SetTicksMode, TKvDisplayAxisTicksMode::atmAuto)
        .Object("UnitScale", &C::UnitScale_)
        .Object("Min", &C::Min_)
        .Object("Max", &C::Max_)
        .Object("MaxSample", &C::MaxSample_)
        .Enumeration("ScaleMode", ScaleModeNames(), &C::ScaleMode, &C::SetScaleMode, TKvScaleMode::smLinear)
        .Object("CursorSettings", [](auto& c) { return c.CursorSettings(); })
        .Object("Zooming", [](auto& c) { return c.Zooming(); })
        .Object("DataView", [](auto& c) { return c.DataView(); });
  });
}

TKvBasicScopeXAxis::TKvBasicScopeXAxis(TKvDataChart& chart, const std::string& caption, TColor lines, TColor zeroLine,
                                       TKvDisplayView* before)
    : TKvScopeAxis(chart, caption, lines, zeroLine, before),
      Format_(chart, this),
      UnitScale_(chart, this),
      Min_(chart, this, 0, 0),
      Max_(chart, this, 1024, 1024),
      MaxSample_(chart, this) {
  // One chained assignment gives the format and both ends the same handler.
  Format_.OnChange = Min_.OnChange = Max_.OnChange = [this](TObject*) { Changed(); };
  // The time and frequency ranges of the display follow the scale.
  UnitScale_.OnChange = [this](TObject*) {
    Chart().InvalidateTimeRange();
    Changed();
  };
  MaxSample_.OnChange = [this](TObject*) {
    // Value is unsigned, so it is clamped before the cast. For example, 3 000 000 000 becomes
    // 2147483647.
    if (!MaxSample_.Autosize()) StoreSamples(static_cast<int>(std::min<uint32_t>(MaxSample_.Value(), INT32_MAX)));
    Changed();
  };
}

void TKvBasicScopeXAxis::SetTicksMode(TKvDisplayAxisTicksMode mode) {
  if (mode == TicksMode_) return;
  // The mode changes, and Changed is called, only when Locked returns true.
  if (!Locked([&] { TicksMode_ = mode; })) return;
  Changed();
}

bool TKvBasicScopeXAxis::IsFrequencyMode() const {
  // In auto mode the chart's channels choose the mode: any spectrum channel makes the axis a
  // frequency axis.
  return TicksMode_ == TKvDisplayAxisTicksMode::atmFrequency ||
         (TicksMode_ == TKvDisplayAxisTicksMode::atmAuto && Chart().HasSpectrumChannel());
}

bool TKvBasicScopeXAxis::IsAxisMode() const {
  return TicksMode_ == TKvDisplayAxisTicksMode::atmAxis ||
         (TicksMode_ == TKvDisplayAxisTicksMode::atmAuto && Chart().HasXYChannel());
}

namespace {

// The power of ten, in steps of three, that keeps `value` readable; 0 for what has no logarithm.
int EngineeringExponent(double value) {
  // !(value > 0) also rejects NaN. For example, 48000 gives log10 ≈ 4.68, then /3 ≈ 1.56, which
  // truncates to 1 and so gives 3; 0.0005 gives ≈ −3.3, then /3 ≈ −1.1, which truncates toward
  // zero to −1 and so gives −3.
  if (!(value > 0) || !std::isfinite(value)) return 0;
  return 3 * static_cast<int>(std::trunc(std::log10(value) / 3));
}

}  // namespace

int TKvBasicScopeXAxis::FrequencyExponent() const {
  return UnitScale_.AutoScale() ? EngineeringExponent(Chart().GetSampleRate()) : UnitScale_.Exponent();
}

int TKvBasicScopeXAxis::TimeExponent() const {
  if (!UnitScale_.AutoScale()) return UnitScale_.Exponent();
  // For example, a rate of 1e6 with 1000 samples gives 1e6 / 1000 × 1000 = 1e6, which makes the
  // exponent 6.
  return Samples() > 0 ? EngineeringExponent(Chart().GetSampleRate() / Samples() * 1000) : 0;
}

double TKvBasicScopeXAxis::ToSamples(double value) const {
  const double span = GetTickMax() - GetTickMin();
  // This converts tick units to samples. For example, ticks of 0…10 over 1000 samples turn 2.5
  // into 250; a zero span returns the value unchanged.
  return span == 0 ? value : Samples() * value / span;
}

void TKvBasicScopeXAxis::SetSamples(int count) {
  // A fixed maximum sample overrides `count`; in autosize, 0 falls back to 1024. An unchanged
  // count returns before the time range is invalidated.
  if (!MaxSample_.Autosize()) count = static_cast<int>(std::min<uint32_t>(MaxSample_.Value(), INT32_MAX));
  else if (count == 0) count = 1024;
  if (count == Samples()) return;
  StoreSamples(count);
  Chart().InvalidateTimeRange();
}

double TKvBasicScopeXAxis::EndLabel(bool maximum, bool honourAutoScale) const {
  const TKvScopeAxisValue& end = maximum ? static_cast<const TKvScopeAxisValue&>(Max_) : Min_;
  // With manual ticks, or an end whose tick is not auto-scaled, the tick's own value is used.
  if (TicksMode_ == TKvDisplayAxisTicksMode::atmManual || !end.Tick()->AutoScale()) return end.Tick()->Value();
  if (honourAutoScale && !end.AutoScale()) {
    if (!maximum) return Min_.Value();
    // A Max that is not in value mode is an offset from the full minimum. For example, a full
    // minimum of 100 and Max 50 give 150.
    return Max_.Mode() == TKvMaxAxisMode::mamValue ? Max_.Value() : GetFullMin() + Max_.Value();
  }
  if (!maximum) {
    // Time and frequency start at 0. Fewer than two samples span no data, so Min's value is used
    // instead.
    if (IsTimeMode() || IsFrequencyMode()) return 0;
    return Samples() < 2 ? Min_.Value() : Chart().GetDataXMin();
  }
  if (IsTimeMode()) return Chart().GetTimeMax();
  if (IsFrequencyMode()) return Chart().GetFrequencyMax();
  if (Samples() > 1) return Chart().GetDataXMax();
  // For example, Min 5, Max 0 and one sample give 5 + 1 − 1 = 5.
  return Max_.Value() > Min_.Value() ? Max_.Value() : Min_.Value() + Samples() - 1;
}

double TKvBasicScopeXAxis::ComputeFullMin() const {
  // A fixed Min is held in tick units and is converted to samples.
  if (!Min_.AutoScale()) return ToSamples(Min_.Value());
  if (IsTimeMode() || IsFrequencyMode()) return 0;
  return Samples() < 2 ? Min_.Value() : Chart().GetDataXMin();
}

double TKvBasicScopeXAxis::ComputeFullMax() const {
  if (!Max_.AutoScale())
    return Max_.Mode() == TKvMaxAxisMode::mamValue ? ToSamples(Max_.Value()) : GetFullMin() + Max_.Value();
  if (Samples() > 1) return Chart().GetDataXMax();
  return Max_.Value() > Min_.Value() ? Max_.Value() : ToSamples(Min_.Value()) + Samples() - 1;
}

double TKvBasicScopeXAxis::ComputeRange(TKvAxisRange which) const {
  switch (which) {
    // A zoom window never reaches beyond the full range.
    case TKvAxisRange::VisibleMin: return IsZoomed() ? std::max(ZoomMin(), GetFullMin()) : GetFullMin();
    case TKvAxisRange::VisibleMax: return IsZoomed() ? std::min(ZoomMax(), GetFullMax()) : GetFullMax();
    case TKvAxisRange::UnitMin: return EndLabel(false, true);
    case TKvAxisRange::UnitMax: return EndLabel(true, true);
    case TKvAxisRange::TickMin: return EndLabel(false, false);
    case TKvAxisRange::TickMax: return EndLabel(true, false);
    default: return TKvDisplayXAxis::ComputeRange(which);
  }
}

int TKvBasicScopeXAxis::VisibleSample(const TKvScopeAxisValue& end) const {
  const double full[] = {GetFullMin(), GetFullMax()};
  // Clamping between the smaller and larger of the full ends also works when the full minimum
  // exceeds the full maximum; the result is rounded to a whole sample.
  return RoundPixel(std::clamp(ToSamples(end.Value()), std::min(full[0], full[1]), std::max(full[0], full[1])));
}

int TKvBasicScopeXAxis::GetFirstVisibleSample() const { return Min_.AutoScale() ? 0 : VisibleSample(Min_); }

// Auto-scaled ends span from sample 0 up to Samples().
int TKvBasicScopeXAxis::GetLastVisibleSample() const { return Max_.AutoScale() ? Samples() : VisibleSample(Max_); }

std::string TKvBasicScopeXAxis::GetCaption() const {
  const std::string& text = AxisLabel()->Text();
  // Text set on the axis label always wins over the derived captions.
  if (!text.empty()) return text;
  // Manual ticks, or auto mode while designing, give a generic caption.
  if (TicksMode_ == TKvDisplayAxisTicksMode::atmManual ||
      (TicksMode_ == TKvDisplayAxisTicksMode::atmAuto && Display().IsDesigning()))
    return "X Axis";
  if (IsTimeMode()) {
    const int e = TimeExponent();
    switch (e) {
      case 0: return "Sec";
      case 3: return "mSec";
      case 6: return "uSec";
      case 9: return "nSec";
      // Other exponents print negated. For example, 12 gives "Sec (E-12)".
      default: return "Sec (E" + std::to_string(-e) + ")";
    }
  }
  if (IsFrequencyMode()) {
    const int e = FrequencyExponent();
    switch (e) {
      case 0: return "Hz";
      case 3: return "kHz";
      case 6: return "MHz";
      case 9: return "GHz";
      case -3: return "mHz";
      case -6: return "uHz";
      case -9: return "nHz";
      // For example, 12 gives "Hz (E-12)".
      default: return "Hz (E" + std::to_string(-e) + ")";
    }
  }
  if (TicksMode_ == TKvDisplayAxisTicksMode::atmIntensity) return "Intensity";
  if (IsAxisMode()) return "X Axis";
  return "Samples";
}

std::string TKvBasicScopeXAxis::FormatValue(double value) const {
  // The value is formatted against the visible unit range.
  return Format_.FormatValue(value, GetVisibleUnitMin(), GetVisibleUnitMax());
}

void TKvBasicScopeXAxis::DefineProperties(TFiler& filer) {
  TKvScopeAxis::DefineProperties(filer);
  DefineLimits(filer, "MinMaxRange", Min_, Max_, {}, {4, 6}, Format_);
  const auto never = [](TLayoutWriter&) {};
  filer.DefineProperty(
      "MinMax",
      [this](TLayoutReader& reader) {
        // The two floats go into the ends' tick values, not into the ends' own values.
        reader.ReadListBegin();
        const double min = reader.ReadFloat();
        const double max = reader.ReadFloat();
        reader.ReadListEnd();
        Min_.Tick()->SetValue(min);
        Max_.Tick()->SetValue(max);
      },
      never, false);
  filer.DefineProperty(
      "AutoScale",
      [this](TLayoutReader& reader) {
        const bool autoScale = reader.ReadBoolean();
        // One stored flag sets both ends.
        Min_.SetAutoScale(autoScale);
        Max_.SetAutoScale(autoScale);
      },
      never, false);
}

template <>
const TClassInfo& TKvAdditionalXAxisItem::StaticClassInfo() {
  return DefineClass<TKvAdditionalXAxisItem, TLkExtCollectionItem>(
      "TKvAdditionalXAxisItem",
      [](TPublished<TKvAdditionalXAxisItem>& p) { p.Object("Axis", &TKvAdditionalXAxisItem::GetAxis); });
}

template <>
const TClassInfo& TKvAdditionalXAxes::StaticClassInfo() {
  return DefineClass<TKvAdditionalXAxes, TLkExtCollection>("TKvAdditionalXAxes");
}

const TClassInfo& TKvAdditionalScopeXAxis::StaticClassInfo() {
  return DefineClass<TKvAdditionalScopeXAxis, TKvBasicScopeXAxis>("TKvAdditionalScopeXAxis");
}

const TClassInfo& TKvScopeXAxis::StaticClassInfo() {
  return DefineClass<TKvScopeXAxis, TKvBasicScopeXAxis>("TKvScopeXAxis", [](TPublished<TKvScopeXAxis>& p) {
    p.Collection("AdditionalAxes", &TKvScopeXAxis::AdditionalAxes_);
  });
}

TKvScopeXAxis::TKvScopeXAxis(TKvDataChart& chart, TKvDisplayView* before)
    : TKvBasicScopeXAxis(chart, "", clGreen, clWhite, before), AdditionalAxes_(*this, chart, "X Axis ") {}
