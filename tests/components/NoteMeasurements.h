#pragma once

// The note-channel analysis measured on test signals at every note of a rate's table, beside the
// plain single-transform peak picker on the same signals: the figures its tests hold it to and its
// benchmark reports.

#include "NoteSignals.h"

#include <array>
#include <cstdint>
#include <vector>

struct TPureToneFigures {
  int Notes = 0;  // every note of the table at -3, 0 and +17 cents
  int Wrong = 0;
  double WorstCentsFromF2 = 0;  // the largest deviation error of the right notes from 87 Hz up
  double WorstCentsBelowF2 = 0;
  int BaselineWrong = 0;
  double BaselineWorstCentsFromF2 = 0;
};
TPureToneFigures MeasurePureTones(int32_t rate);

struct TToneKind {
  const char* Name;
  bool WithoutFundamental;
  double SignalToNoiseDb;
  double Rolloff;
};
// Harmonic (a fundamental and 8 overtones at 1/n), the same without the fundamental, the same in
// white noise at 10 dB, and with overtones as strong as the fundamental.
extern const std::array<TToneKind, 4> ToneKinds;

struct TRecognitionFigures {
  int Notes = 0;  // the notes of groups 1 to 9, at +17 cents
  int Right = 0;
  int OctaveErrorsAboveA2 = 0;
  int BaselineRight = 0;
  int BaselineOctaveErrorsAboveA2 = 0;
};
TRecognitionFigures MeasureRecognition(int32_t rate, const TToneKind& kind);

// A note's onset after silence, after the note a fourth above and after the note a fourth below.
enum TOnset { FromSilence, FromAbove, FromBelow, OnsetKinds };
extern const std::array<const char*, OnsetKinds> OnsetNames;

struct TLatencyFigures {
  // Seconds from the onset to a read-out that shows the note and keeps showing it: the worst of each
  // group (index 0 unused), and of the notes from A3 up.
  std::vector<std::array<double, OnsetKinds>> WorstOfGroup;
  std::array<double, OnsetKinds> WorstFromA3{};
  std::array<double, OnsetKinds> BaselineWorstFromA3{};
  std::vector<double> WindowSeconds;  // of each group
};
TLatencyFigures MeasureLatency(int32_t rate);

// Each set of figures as lines on the standard output, beside the peak picker's.
void PrintFigures(int32_t rate, const TPureToneFigures& figures);
void PrintFigures(int32_t rate, const TToneKind& kind, const TRecognitionFigures& figures);
void PrintFigures(int32_t rate, const TLatencyFigures& figures);
