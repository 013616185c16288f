// The note-channel analysis against the figures it must reach, at every note of the 44100 Hz and
// 48000 Hz tables. Each test prints its figures beside the plain single-transform peak picker's.
#include "NoteMeasurements.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int32_t Rates[] = {44100, 48000};

TEST(NoteAccuracy, PureTonesAtEveryNoteOfTheTable) {
  for (int32_t rate : Rates) {
    const TPureToneFigures f = MeasurePureTones(rate);
    std::printf(
        "%d Hz, %d pure tones: %d wrong, worst cents error %.3f from F2 up, %.3f below; "
        "one 4096-point peak: %d wrong, %.3f from F2 up\n",
        rate, f.Notes, f.Wrong, f.WorstCentsFromF2, f.WorstCentsBelowF2, f.BaselineWrong, f.BaselineWorstCentsFromF2);
    EXPECT_EQ(f.Wrong, 0) << rate;
    EXPECT_LE(f.WorstCentsFromF2, 1.0) << rate;
    EXPECT_LE(f.WorstCentsBelowF2, 5.0) << rate;
  }
}

TEST(NoteAccuracy, HarmonicTonesWithoutFundamentalAndInNoise) {
  for (int32_t rate : Rates)
    for (const TToneKind& kind : ToneKinds) {
      const TRecognitionFigures f = MeasureRecognition(rate, kind);
      std::printf(
          "%d Hz, %s: %d of %d right, %d octave errors above A2; one 4096-point peak: %d right, %d octave "
          "errors\n",
          rate, kind.Name, f.Right, f.Notes, f.OctaveErrorsAboveA2, f.BaselineRight, f.BaselineOctaveErrorsAboveA2);
      EXPECT_GE(f.Right, 0.98 * f.Notes) << rate << " " << kind.Name;
      EXPECT_EQ(f.OctaveErrorsAboveA2, 0) << rate << " " << kind.Name;
    }
}

TEST(NoteAccuracy, LatencyFromOnsetToTheRightReadOut) {
  // A note that follows a lower one waits for the lower group's longer window to let go of it: its
  // latency is reported, not held to 50 ms.
  for (int32_t rate : Rates) {
    const TLatencyFigures f = MeasureLatency(rate);
    for (size_t group = 1; group < f.WorstOfGroup.size(); ++group)
      std::printf(
          "%d Hz, group %zu (window %.1f ms): worst latency from silence %.1f ms, from a fourth above "
          "%.1f ms, from a fourth below %.1f ms\n",
          rate, group, 1000 * f.WindowSeconds[group], 1000 * f.WorstOfGroup[group][FromSilence],
          1000 * f.WorstOfGroup[group][FromAbove], 1000 * f.WorstOfGroup[group][FromBelow]);
    std::printf("%d Hz, A3 and up: %.1f / %.1f / %.1f ms; one 4096-point peak: %.1f / %.1f / %.1f ms\n", rate,
                1000 * f.WorstFromA3[FromSilence], 1000 * f.WorstFromA3[FromAbove], 1000 * f.WorstFromA3[FromBelow],
                1000 * f.BaselineWorstFromA3[FromSilence], 1000 * f.BaselineWorstFromA3[FromAbove],
                1000 * f.BaselineWorstFromA3[FromBelow]);
    EXPECT_LE(f.WorstFromA3[FromSilence], 0.050) << rate;
    EXPECT_LE(f.WorstFromA3[FromAbove], 0.050) << rate;
  }
}

}  // namespace
