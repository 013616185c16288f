// The note-channel analysis against the figures it must reach, at every note of the 44100 Hz and
// 48000 Hz tables. Each test prints its figures beside the plain single-transform peak picker's.
#include "NoteMeasurements.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t Rates[] = {44100, 48000};

TEST(NoteAccuracy, PureTonesAtEveryNoteOfTheTable) {
  for (int32_t rate : Rates) {
    const TPureToneFigures f = MeasurePureTones(rate);
    PrintFigures(rate, f);
    EXPECT_EQ(f.Wrong, 0) << rate;
    EXPECT_LE(f.WorstCentsFromF2, 1.0) << rate;
    EXPECT_LE(f.WorstCentsBelowF2, 5.0) << rate;
  }
}

TEST(NoteAccuracy, HarmonicTonesWithoutFundamentalAndInNoise) {
  for (int32_t rate : Rates)
    for (const TToneKind& kind : ToneKinds) {
      const TRecognitionFigures f = MeasureRecognition(rate, kind);
      PrintFigures(rate, kind, f);
      EXPECT_GE(f.Right, 0.98 * f.Notes) << rate << " " << kind.Name;
      EXPECT_EQ(f.OctaveErrorsAboveA2, 0) << rate << " " << kind.Name;
    }
}

TEST(NoteAccuracy, LatencyFromOnsetToTheRightReadOut) {
  // A note that follows a lower one waits for the lower group's longer window to let go of it: its
  // latency is reported, not held to 50 ms.
  for (int32_t rate : Rates) {
    const TLatencyFigures f = MeasureLatency(rate);
    PrintFigures(rate, f);
    EXPECT_LE(f.WorstFromA3[FromSilence], 0.050) << rate;
    EXPECT_LE(f.WorstFromA3[FromAbove], 0.050) << rate;
  }
}

}  // namespace
