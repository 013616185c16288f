#include "components/HarmonicPitchSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Peaks that propose fundamentals, and the subharmonics each proposes.
constexpr size_t ProposingPeaks = 8;
constexpr int ProposedSubharmonics = 9;
// The peaks a fundamental is fitted to: weaker ones (noise, mostly) add little and cost much.
constexpr size_t FittedPeaks = 32;
// A peak fits harmonic h within a third of a semitone.
const double FitTolerance = std::exp2(1.0 / 36);

// Harmonic h weighs 0.9^(h - 1).
const std::array<double, THarmonicPitchSearch::HighestHarmonic + 1> HarmonicWeights = [] {
  std::array<double, THarmonicPitchSearch::HighestHarmonic + 1> weights{};
  for (int h = 1; h <= THarmonicPitchSearch::HighestHarmonic; ++h) weights[size_t(h)] = std::pow(0.9, h - 1);
  return weights;
}();

}  // namespace

THarmonicPitchSearch::THarmonicPitchSearch(double lowest, double highest, double referenceA4)
    : Lowest(lowest), Highest(highest), ReferenceA4(referenceA4) {}

THarmonicPitchSearch::TFit THarmonicPitchSearch::Fit(const std::vector<TSpectralPeak>& peaks,
                                                     double fundamental) const {
  // The strongest peak per harmonic counts; a second peak near the same harmonic adds nothing.
  std::array<const TSpectralPeak*, HighestHarmonic + 1> fits{};
  const size_t fitted = std::min(peaks.size(), FittedPeaks);
  for (size_t i = 0; i < fitted; ++i) {
    const TSpectralPeak& peak = peaks[i];
    const double ratio = peak.Frequency / fundamental;
    const auto harmonic = int(ratio + 0.5);
    if (harmonic < 1 || harmonic > HighestHarmonic) continue;
    const double deviation = ratio / harmonic;
    if (deviation > FitTolerance || deviation < 1 / FitTolerance) continue;
    const TSpectralPeak*& fit = fits[size_t(harmonic)];
    if (!fit || fit->Amplitude < peak.Amplitude) fit = &peak;
  }
  TFit result;
  // The fundamental that fits the matched peaks best in the least-squares sense, each weighted by its
  // power: a pure tone keeps its peak's frequency exactly.
  double weightedProducts = 0, weightedSquares = 0;
  for (int harmonic = 1; harmonic <= HighestHarmonic; ++harmonic) {
    const TSpectralPeak* fit = fits[size_t(harmonic)];
    if (!fit) continue;
    const double power = fit->Amplitude * fit->Amplitude;
    result.Score += HarmonicWeights[size_t(harmonic)] * fit->Amplitude;
    result.MatchedPower += power;
    weightedProducts += power * harmonic * fit->Frequency;
    weightedSquares += power * harmonic * harmonic;
  }
  result.Fundamental = weightedSquares > 0 ? weightedProducts / weightedSquares : fundamental;
  return result;
}

TKvNotePitch THarmonicPitchSearch::Search(std::vector<TSpectralPeak>& peaks) const {
  if (peaks.empty()) return {};
  std::partial_sort(peaks.begin(), peaks.begin() + long(std::min(peaks.size(), FittedPeaks)), peaks.end(),
                    [](const TSpectralPeak& a, const TSpectralPeak& b) { return a.Amplitude > b.Amplitude; });
  double totalPower = 0;
  for (const TSpectralPeak& peak : peaks) totalPower += peak.Amplitude * peak.Amplitude;

  TFit best;
  const size_t proposing = std::min(peaks.size(), ProposingPeaks);
  for (size_t i = 0; i < proposing; ++i)
    for (int harmonic = 1; harmonic <= ProposedSubharmonics; ++harmonic) {
      const double fundamental = peaks[i].Frequency / harmonic;
      if (fundamental < Lowest) break;
      if (fundamental > Highest) continue;
      const TFit fit = Fit(peaks, fundamental);
      if (fit.Score > best.Score) best = fit;
    }
  const double clarity = totalPower > 0 ? best.MatchedPower / totalPower : 0;
  if (best.Score <= 0 || clarity < LowestClarity) {
    TKvNotePitch none;
    none.Clarity = clarity;
    return none;
  }
  return NotePitchOf(best.Fundamental, ReferenceA4, clarity);
}
