#include "components/HalfBandDecimator.h"

#include "vector/PrimitiveBinding.h"

#include <cmath>
#include <new>
#include <numbers>

using namespace Primitives;

namespace {

// The zeroth-order modified Bessel function, by its power series.
double BesselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; term > 1e-17 * sum; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

std::array<double, THalfBandDecimator::Taps> KaiserHalfBand() {
  // A Kaiser window with beta 8.6 over 23 taps gives about 87 dB over a transition a quarter of
  // the rate wide.
  constexpr double Beta = 8.6;
  constexpr int Middle = THalfBandDecimator::Delay;
  std::array<double, THalfBandDecimator::Taps> taps{};
  double sum = 0;
  for (int n = 0; n < THalfBandDecimator::Taps; ++n) {
    const int m = n - Middle;
    const double ratio = double(m) / Middle;
    const double window = BesselI0(Beta * std::sqrt(1 - ratio * ratio)) / BesselI0(Beta);
    // Every second tap of a half-band filter is zero, apart from the middle one.
    const double ideal = m == 0 ? 0.5 : m % 2 == 0 ? 0.0 : std::sin(std::numbers::pi * m / 2) / (std::numbers::pi * m);
    taps[size_t(n)] = ideal * window;
    sum += taps[size_t(n)];
  }
  for (double& tap : taps) tap /= sum;  // a gain of exactly one at zero frequency
  return taps;
}

}  // namespace

const std::array<double, THalfBandDecimator::Taps>& THalfBandDecimator::Coefficients() {
  static const std::array<double, Taps> taps = KaiserHalfBand();
  return taps;
}

THalfBandDecimator::THalfBandDecimator() {
  if (BoundPrimitives().Buffer.ippsFIRInitAlloc_64f(&State, Coefficients().data(), Taps, nullptr) !=
      Primitives::StsNoError)
    throw std::bad_alloc();
}

THalfBandDecimator::~THalfBandDecimator() { BoundPrimitives().Buffer.ippsFIRFree_64f(State); }

uint32_t THalfBandDecimator::Decimate(const double* in, uint32_t count, double* scratch, double* out) {
  if (count == 0) return 0;
  BoundPrimitives().Buffer.ippsFIR_64f(in, scratch, int(count), State);
  uint32_t written = 0;
  uint32_t n = Phase;
  for (; n < count; n += 2) out[written++] = scratch[n];
  Phase = n - count;
  return written;
}
