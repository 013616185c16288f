#pragma once

// The multi-rate analysis that the note table describes, on one real stream: a cascade halves the
// rate once per group, and each group's notes are found in a spectrum of that group's own band.
// Every hop of the input it gives a level for each cell of the table and the detected pitch.
//
// A group is analysed on the cascade's signal one halving before its own rate, at 4 to 8 samples a
// period rather than 2 to 4: at its own rate a group's highest notes lie within a few percent of the
// Nyquist frequency (at 48000 Hz, F#9 at 11840 Hz against 12000 Hz), where no short filter can keep
// them apart from the aliases of the group above; one octave of headroom lets a 23-tap half-band
// filter do it.

#include "components/HalfBandDecimator.h"
#include "components/HarmonicPitchSearch.h"
#include "components/KvNotePitch.h"
#include "components/NoteTable.h"
#include "components/SampleHistory.h"
#include "vector/PrimitiveTypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

struct TNoteAnalysisSettings {
  double ReferenceA4 = 440;
  uint32_t Hop = 512;       // input samples; at least 1
  double LevelFloor = -60;  // dB below the strongest cell of a hop; weaker cells are 0
  int32_t LowestGroup = 0;  // the last group analysed; 0 for every group of the table
};

class TNoteChannelAnalysis {
public:
  // Throws std::invalid_argument for a rate that holds no note, std::bad_alloc when a transform
  // cannot be made.
  TNoteChannelAnalysis(int32_t sampleRate, const TNoteAnalysisSettings& settings);
  ~TNoteChannelAnalysis();

  // Takes samples (a value that is not finite counts as 0); after the last sample of each hop,
  // analyses and calls `hop`, and stops taking samples when it answers false. Answers how many it took.
  template <class OnHop>
  uint32_t Push(const double* samples, uint32_t count, OnHop&& hop) {
    const uint32_t offered = count;
    while (count > 0) {
      const uint32_t taken = std::min(count, Settings.Hop - Filled);
      Feed(samples, taken);
      samples += taken;
      count -= taken;
      Filled += taken;
      if (Filled < Settings.Hop) continue;
      Filled = 0;
      Analyse();
      if (!hop()) break;
    }
    return offered - count;
  }

  // Samples of the present hop so far; an analysis that replaces another takes them over, so that the
  // hops keep their steady distance.
  uint32_t HopPhase() const { return Filled; }
  void SetHopPhase(uint32_t filled) { Filled = std::min(filled, Settings.Hop - 1); }

  const TNoteTable& Table() const { return NoteTable; }
  const TNoteAnalysisSettings& AnalysisSettings() const { return Settings; }
  // One value per cell, cell (col, row) at 12 * col + row: the amplitude of the strongest partial of
  // that note in the stream's units; 0 for empty cells, groups not analysed and cells below the floor.
  const std::vector<double>& Levels() const { return CellLevels; }
  const TKvNotePitch& Pitch() const { return DetectedPitch; }

  int32_t GroupsAnalysed() const { return int32_t(Groups.size()); }
  // The analysis window of a group (1 and up) in seconds, and its delay through the cascade.
  double WindowSeconds(int32_t group) const;
  double CascadeDelaySeconds(int32_t group) const;

private:
  struct TGroup {
    uint32_t Signal = 0;  // index into the cascade's signals, rate SampleRate / 2^Signal
    uint32_t Length = 0;  // transform length
    int Order = 0;
    uint32_t LowBin = 0;  // the band of the group's notes
    uint32_t HighBin = 0;
    const double* Window = nullptr;  // periodic Hann of Length
  };

  void Feed(const double* samples, uint32_t count);
  void Analyse();
  void FindPeaks(int32_t group);
  double SignalRate(uint32_t signal) const;
  // The transform record of 2^order points, made once.
  Primitives::IppsFFTSpec_R_64f* Record(int order);

  TNoteTable NoteTable;
  TNoteAnalysisSettings Settings;
  uint32_t Filled = 0;  // samples of the present hop
  std::vector<TGroup> Groups;
  // The cell index's group, 0 outside every analysed group.
  std::vector<int32_t> GroupOfCell;
  // Signal 0 is the input; signal s + 1 is signal s through Decimators[s].
  std::vector<std::unique_ptr<THalfBandDecimator>> Decimators;
  std::vector<TSampleHistory> Histories;
  std::vector<std::vector<double>> Chunks;  // each signal's part of the present feed
  std::vector<double> FilterScratch;
  std::vector<std::vector<double>> Windows;             // Hann, by order
  std::vector<Primitives::IppsFFTSpec_R_64f*> Records;  // by order
  std::vector<double> Windowed;
  std::vector<double> Spectrum;  // packed complex, Length + 2
  std::vector<double> Magnitudes;
  std::vector<TSpectralPeak> Peaks;
  THarmonicPitchSearch PitchSearch;
  std::vector<double> CellLevels;
  TKvNotePitch DetectedPitch;
};
