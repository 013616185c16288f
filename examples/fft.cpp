// A real FFT through the primitive table: a sine that completes a whole number of periods in the
// window goes in, and the strongest bin of the spectrum must be the one that number names.
#include "vector/PrimitiveBinding.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

int main() {
  using namespace Primitives;

  constexpr int Order = 9;  // the transform takes 2^Order samples
  constexpr int N = 1 << Order;
  constexpr double SampleRate = 44100;
  constexpr double Amplitude = 0.75;
  // Bins lie SampleRate / N apart. A sine at a whole number of bin widths completes that many
  // periods in the window, so its energy falls into one bin, with no leakage into its neighbours.
  const double binWidth = SampleRate / N;
  const double frequency = 37 * binWidth;  // 3187.5 Hz
  const long expectedBin = std::lround(frequency / binWidth);

  std::vector<double> samples(N);
  for (int t = 0; t < N; ++t) samples[t] = Amplitude * std::sin(2 * std::numbers::pi * frequency * t / SampleRate);

  // Programs call the primitives through the process's table: each entry is the vendor library's
  // export when one is installed, else the library's own code, and the caller need not know which.
  const TBufferPrimitives& table = BoundPrimitives().Buffer;

  // The record holds the transform's tables; dividing the forward transform by n makes a bin's
  // magnitude half the amplitude of the sine in it.
  IppsFFTSpec_R_64f* record = nullptr;
  if (table.ippsFFTInitAlloc_R_64f(&record, Order, FftDivForwardByN, HintAccurate) != StsNoError) {
    std::printf("cannot make a %d-point transform\n", N);
    return 1;
  }
  // The packed output: re and im of bins 0 .. n/2, one after the other (n + 2 doubles).
  std::vector<double> spectrum(N + 2);
  const IppStatus status = table.ippsFFTFwd_RToCCS_64f(samples.data(), spectrum.data(), record, nullptr);
  table.ippsFFTFree_R_64f(record);
  if (status != StsNoError) {
    std::printf("the transform failed with status %d\n", status);
    return 1;
  }

  int peak = 0;
  double peakMagnitude = 0;
  for (int k = 0; k <= N / 2; ++k) {
    const double magnitude = std::hypot(spectrum[2 * k], spectrum[2 * k + 1]);
    if (magnitude > peakMagnitude) {
      peak = k;
      peakMagnitude = magnitude;
    }
  }

  std::printf("peak bin %d of %d, magnitude %.6f\n", peak, N, peakMagnitude);
  const bool ok = peak == expectedBin && std::abs(peakMagnitude - Amplitude / 2) < 1e-9;
  if (!ok) std::printf("expected bin %ld with magnitude %.6f\n", expectedBin, Amplitude / 2);
  return ok ? 0 : 1;
}
