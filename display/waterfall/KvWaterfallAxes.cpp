/*
 * Holds the waterfall's two axes. The X axis stores the history length and labels rows with whole
 * numbers between its tick ends. The Y axis labels bins either from its own tick ends or, in
 * frequency mode, from 0 to half the stream rate in thousands. The Y axis reads the waterfall's
 * stream rate and spectrum flag each time it computes a range.
 */
#include "display/waterfall/KvWaterfallAxes.h"

#include "display/waterfall/KvBasicWaterfall.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

#include <cmath>

const TClassInfo& TKvWaterfallXAxis::StaticClassInfo() {
  return DefineClass<TKvWaterfallXAxis, TKvDisplayXAxis>("TKvWaterfallXAxis", [](TPublished<TKvWaterfallXAxis>& p) {
    using C = TKvWaterfallXAxis;
    p.Integer("Samples", &C::Samples, &C::SetSamples, 512)
        .Float("MinTick", &C::MinTick, &C::SetMinTick, 0.0)
        .Float("MaxTick", &C::MaxTick, &C::SetMaxTick, 1024.0);
  });
}

TKvWaterfallXAxis::TKvWaterfallXAxis(TKvBasicWaterfall& waterfall)
    : TKvDisplayXAxis(waterfall, "X Axis"), Waterfall(waterfall) {
  StoreSamples(512);
}

// Values below 1 become 1. The waterfall is told only on a real change, so the history is resized
// once.
void TKvWaterfallXAxis::SetSamples(int samples) {
  samples = std::max(samples, 1);
  if (samples == Samples()) return;
  StoreSamples(samples);
  Waterfall.SamplesChanged();
}

void TKvWaterfallXAxis::SetMinTick(double tick) {
  if (tick == MinTick_) return;
  // Changed runs only when Locked reports that the store took place.
  if (!Locked([&] { MinTick_ = tick; })) return;
  Changed();
}

void TKvWaterfallXAxis::SetMaxTick(double tick) {
  if (tick == MaxTick_) return;
  if (!Locked([&] { MaxTick_ = tick; })) return;
  Changed();
}

double TKvWaterfallXAxis::ComputeRange(TKvAxisRange which) const {
  switch (which) {
    case TKvAxisRange::UnitMin:
    // Unit ends and tick ends are the same values on this axis.
    case TKvAxisRange::TickMin: return MinTick_;
    case TKvAxisRange::UnitMax:
    case TKvAxisRange::TickMax: return MaxTick_;
    default: return TKvDisplayXAxis::ComputeRange(which);
  }
}

std::string TKvWaterfallXAxis::FormatValue(double value) const {
  // The nearest whole number is shown, so 3.6 shows as 4.
  return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

const TClassInfo& TKvWaterfallYAxis::StaticClassInfo() {
  return DefineClass<TKvWaterfallYAxis, TKvDisplayYAxis>("TKvWaterfallYAxis", [](TPublished<TKvWaterfallYAxis>& p) {
    using C = TKvWaterfallYAxis;
    p.Enumeration("TicksMode", TicksModeNames(), &C::TicksMode, &C::SetTicksMode, TKvDisplayAxisTicksMode::atmAuto);
  });
}

TKvWaterfallYAxis::TKvWaterfallYAxis(TKvBasicWaterfall& waterfall)
    : TKvDisplayYAxis(waterfall, "Y Axis"), Waterfall(waterfall) {}

void TKvWaterfallYAxis::SetTicksMode(TKvDisplayAxisTicksMode mode) {
  if (mode == TicksMode_) return;
  if (!Locked([&] { TicksMode_ = mode; })) return;
  Changed();
}

void TKvWaterfallYAxis::SetTicks(double min, double max) {
  if (min == MinTick_ && max == MaxTick_) return;
  if (!Locked([&] { MinTick_ = min, MaxTick_ = max; })) return;
  Changed();
}

// This store does not go through Locked, unlike the tick setters.
void TKvWaterfallYAxis::SetBinCount(int bins) {
  if (bins == BinCount_) return;
  BinCount_ = bins;
  Changed();
}

bool TKvWaterfallYAxis::IsFrequencyMode() const {
  return TicksMode_ == TKvDisplayAxisTicksMode::atmFrequency ||
         (TicksMode_ == TKvDisplayAxisTicksMode::atmAuto && Waterfall.IsSpectrum());
}

double TKvWaterfallYAxis::ComputeRange(TKvAxisRange which) const {
  const bool maximum = which == TKvAxisRange::UnitMax || which == TKvAxisRange::TickMax;
  switch (which) {
    case TKvAxisRange::UnitMin:
    case TKvAxisRange::TickMin:
    case TKvAxisRange::UnitMax:
    case TKvAxisRange::TickMax: {
      if (!IsFrequencyMode()) return maximum ? MaxTick_ : MinTick_;
      // Frequency mode always starts at 0.
      if (!maximum) return 0;
      // Half the rate, in the unit of thousands that keeps the number readable (22.05 for 44100).
      const double rate = Waterfall.StreamRate();
      // Example: 44100 gives log10 ≈ 4.64, k = 1, so 22.05. A rate of 500 gives k = 0, so 250. A
      // rate of 0 or less gives k = 0, so the result is rate / 2.
      const int k = rate > 0 ? static_cast<int>(std::trunc(std::log10(rate) / 3)) : 0;
      return rate / 2 / std::pow(10.0, 3 * k);
    }
    default: return TKvDisplayYAxis::ComputeRange(which);
  }
}

void TKvWaterfallYAxis::DefineProperties(TFiler& filer) {
  TKvDisplayYAxis::DefineProperties(filer);
  // The two tick ends are stored together as a list of two floats. On reading, they are applied
  // together through SetTicks, so only one change is reported.
  filer.DefineProperty(
      "MinMax",
      [this](TLayoutReader& reader) {
        reader.ReadListBegin();
        const double min = reader.ReadFloat();
        const double max = reader.ReadFloat();
        reader.ReadListEnd();
        SetTicks(min, max);
      },
      [this](TLayoutWriter& writer) {
        writer.WriteListBegin();
        writer.WriteFloat(MinTick_);
        writer.WriteFloat(MaxTick_);
        writer.WriteListEnd();
      },
      true);
}
