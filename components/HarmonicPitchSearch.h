#pragma once

// Finds the fundamental that best explains a set of spectral peaks as its harmonics. Every strong
// peak proposes itself and its subharmonics as fundamentals; a fundamental scores the amplitudes of
// the peaks that lie within a third of a semitone of its harmonics, the higher harmonics weighted
// less, so that the octave below (which every harmonic also fits) loses to the true one and a
// missing fundamental is still found from its harmonics.

#include "components/KvNotePitch.h"

#include <cstdint>
#include <vector>

struct TSpectralPeak {
  double Frequency = 0;  // hertz
  double Amplitude = 0;  // of the sinusoid, in the stream's units
  int32_t Cell = -1;     // the note table cell it falls in, 12 * column + row
};

class THarmonicPitchSearch {
public:
  // Fundamentals are sought between the two frequencies.
  THarmonicPitchSearch(double lowest, double highest, double referenceA4);

  // The pitch of `peaks` (reordered: the strongest first); none when there is no peak or the best
  // fundamental explains less than half of the peaks' power.
  TKvNotePitch Search(std::vector<TSpectralPeak>& peaks) const;

  static constexpr int HighestHarmonic = 16;
  static constexpr double LowestClarity = 0.5;

private:
  struct TFit {
    double Score = 0;
    double Fundamental = 0;  // refined from the matched peaks
    double MatchedPower = 0;
  };
  TFit Fit(const std::vector<TSpectralPeak>& peaks, double fundamental) const;

  double Lowest;
  double Highest;
  double ReferenceA4;
};
