/*
 * Synthesizes test tones and reads the single strongest spectral peak that the analysis figures
 * are compared against. MakeTone sums harmonics with phases drawn from a seeded generator, stops
 * below Nyquist, and scales Gaussian noise to the summed partial power. SingleTransformPeak takes
 * a Hann-windowed 4096-point transform through the bound IPP primitives and refines the strongest
 * bin with a log-parabola fit.
 */
#include "NoteSignals.h"

#include "vector/PrimitiveBinding.h"

#include <cmath>
#include <numbers>
#include <random>

using namespace Primitives;

std::vector<double> MakeTone(int32_t rate, double seconds, const TToneSpec& tone, uint32_t seed) {
  // The same seed gives the same phases and noise. Phases are drawn in harmonic order, before any
  // noise.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> phases(0, 2 * std::numbers::pi);
  // For example, 0.1 s at 44100 Hz gives 4410 samples.
  const auto count = size_t(std::lround(seconds * rate));
  std::vector<double> samples(count, 0.0);
  double power = 0;
  for (int n = tone.WithoutFundamental ? 2 : 1; n <= tone.Harmonics; ++n) {
    const double frequency = tone.Frequency * n;
    // Harmonics ascend, so every later one would also be at or above Nyquist.
    if (frequency >= rate / 2.0) break;
    const double amplitude = tone.Amplitude / std::pow(n, tone.Rolloff), phase = phases(random);
    const double step = 2 * std::numbers::pi * frequency / rate;
    for (size_t i = 0; i < count; ++i) samples[i] += amplitude * std::sin(step * double(i) + phase);
    // A sinusoid of amplitude A has mean power A²/2.
    power += amplitude * amplitude / 2;
  }
  if (std::isfinite(tone.SignalToNoiseDb)) {
    // The noise variance is power / 10^(dB/10). For example, a single partial of amplitude 10000
    // at 10 dB gives variance 5e6, so sigma is about 2236.
    std::normal_distribution<double> noise(0, std::sqrt(power / std::pow(10, tone.SignalToNoiseDb / 10)));
    for (double& sample : samples) sample += noise(random);
  }
  return samples;
}

double NoteFrequency(int32_t semitones, double cents, double referenceA4) {
  // For example, semitones -12 and cents 0 give 220 Hz, and semitones 0 and cents 17 give about
  // 444.3 Hz.
  return referenceA4 * std::exp2((semitones + cents / 100) / 12);
}

double SingleTransformPeak(int32_t rate, const std::vector<double>& samples) {
  constexpr int Order = 12, Length = 1 << Order;
  std::vector<double> windowed(Length), spectrum(Length + 2), magnitudes(Length / 2 + 1);
  // Requires at least Length samples.
  const double* last = samples.data() + samples.size() - Length;
  for (int n = 0; n < Length; ++n)
    windowed[size_t(n)] = last[n] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / Length));
  IppsFFTSpec_R_64f* record = nullptr;
  // The FFT spec is allocated and freed on every call. The CCS output holds Length / 2 + 1 complex
  // values in Length + 2 doubles, which is what the reinterpret_cast hands to the magnitude call.
  // The transform is unscaled, but only relative magnitudes matter here.
  BoundPrimitives().Audio.ippsFFTInitAlloc_R_64f(&record, Order, FftNoDivision, HintAccurate);
  BoundPrimitives().Audio.ippsFFTFwd_RToCCS_64f(windowed.data(), spectrum.data(), record, nullptr);
  BoundPrimitives().Audio.ippsFFTFree_R_64f(record);
  BoundPrimitives().Buffer.ippsMagnitude_64fc(reinterpret_cast<const Ipp64fc*>(spectrum.data()), magnitudes.data(),
                                              Length / 2 + 1);
  // The search skips DC and the Nyquist bin, so peak - 1 and peak + 1 always exist.
  size_t peak = 1;
  for (size_t k = 2; k < size_t(Length / 2); ++k)
    if (magnitudes[k] > magnitudes[peak]) peak = k;
  // This also returns 0 when the magnitude is NaN.
  if (!(magnitudes[peak] > 0)) return 0;
  const double a = std::log(magnitudes[peak - 1] + 1e-300), b = std::log(magnitudes[peak]),
               c = std::log(magnitudes[peak + 1] + 1e-300);
  // This is the vertex of the parabola through (-1, a), (0, b) and (1, c). Equal neighbours give
  // an offset of 0. At 44100 Hz a bin is about 10.77 Hz wide, so a refined bin of 40.86 reads
  // about 440 Hz.
  const double offset = 0.5 * (a - c) / (a - 2 * b + c);
  return (double(peak) + offset) * rate / Length;
}
