#pragma once

// Test signals for the note analysis, and the plain single-transform peak picker that its figures
// are set beside.

#include "components/KvNotePitch.h"

#include <cstdint>
#include <limits>
#include <vector>

struct TToneSpec {
  double Frequency = 440;
  double Amplitude = 10000;  // of the fundamental
  int Harmonics = 1;         // the fundamental and Harmonics - 1 overtones, each below the Nyquist frequency
  bool WithoutFundamental = false;
  double SignalToNoiseDb = std::numeric_limits<double>::infinity();  // white noise over the whole band
  double Rolloff = 1;                                                // harmonic n has Amplitude / n^Rolloff
};

// `seconds` of the tone at `rate`, with a phase and noise drawn from `seed`.
std::vector<double> MakeTone(int32_t rate, double seconds, const TToneSpec& tone, uint32_t seed);

// The frequency of A4 * 2^(semitones / 12) plus `cents`.
double NoteFrequency(int32_t semitones, double cents, double referenceA4 = 440);

// The strongest bin of one 4096-point Hann-windowed transform of the last 4096 samples, refined by
// a parabola through the logarithms of it and its neighbours: what a plain spectrum peak picker
// reads. 0 for silence.
double SingleTransformPeak(int32_t rate, const std::vector<double>& samples);
