#pragma once

// One halving of a multi-rate cascade: a half-band low-pass through the primitive table's FIR
// functions, then every second sample. The filter passes up to an eighth of the input rate flat
// and stops from three eighths on by more than 80 dB, so that a quarter of the output rate and
// below carry no alias: that band is what the next group analyses.

#include "vector/PrimitiveTypes.h"

#include <array>
#include <cstdint>

class THalfBandDecimator {
public:
  static constexpr int Taps = 23;
  // The filter's delay, in input samples.
  static constexpr int Delay = (Taps - 1) / 2;

  // Throws std::bad_alloc when the filter's record cannot be made.
  THalfBandDecimator();
  ~THalfBandDecimator();
  THalfBandDecimator(const THalfBandDecimator&) = delete;
  THalfBandDecimator& operator=(const THalfBandDecimator&) = delete;

  // Filters `count` samples through `scratch` (as long) and writes every second one, counting
  // across calls from the first sample ever taken, to `out`; answers how many it wrote.
  uint32_t Decimate(const double* in, uint32_t count, double* scratch, double* out);

  static const std::array<double, Taps>& Coefficients();

private:
  Primitives::IppsFIRState_64f* State = nullptr;
  uint32_t Phase = 0;  // 0 when the next filtered sample is kept
};
