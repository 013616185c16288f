#include "NoteSignals.h"
#include "components/NoteChannelAnalysis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Runs `samples` through a fresh analysis and answers the pitch of the last hop.
TKvNotePitch PitchAtEnd(int32_t rate, const std::vector<double>& samples, const TNoteAnalysisSettings& settings = {}) {
  TNoteChannelAnalysis analysis(rate, settings);
  analysis.Push(samples.data(), uint32_t(samples.size()), [] { return true; });
  return analysis.Pitch();
}

// Long enough for the group's window to hold nothing but the tone, and a few hops more.
double SettledSeconds(const TNoteChannelAnalysis& analysis, int32_t group) {
  return analysis.WindowSeconds(group) + analysis.CascadeDelaySeconds(group) + 0.05;
}

TEST(NoteAccuracy, PureTonesAtEveryNoteOfTheTable) {
  for (int32_t rate : {44100, 48000}) {
    const TNoteChannelAnalysis reference(rate, {});
    const TNoteTable& table = reference.Table();
    double worstHigh = 0, worstLow = 0;
    int wrong = 0, notes = 0;
    for (int col = 1; col < table.ColCount; ++col)
      for (int row = 0; row < NoteRowCount; ++row) {
        const TNoteCell& cell = table.Cell(col, row);
        if (!cell.InGroup()) continue;
        for (double cents : {-3.0, 0.0, 17.0}) {
          const int32_t note = NoteNumber(col, row);
          const double f = NoteFrequency(note, cents);
          const TKvNotePitch pitch =
              PitchAtEnd(rate, MakeTone(rate, SettledSeconds(reference, cell.Group), {f}, uint32_t(col * 100 + row)));
          ++notes;
          if (pitch.IsNone() || pitch.NoteNumber() != note) {
            ++wrong;
            std::printf("%d %d/%d %+.0f: %s\n", rate, col, row, cents, NotePitchText(pitch).c_str());
            continue;
          }
          const double error = std::abs(pitch.Cents - cents);
          (f >= 87 ? worstHigh : worstLow) = std::max(f >= 87 ? worstHigh : worstLow, error);
        }
      }
    std::printf("%d Hz: %d notes, %d wrong, worst cents error %.3f from F2 up, %.3f below\n", rate, notes, wrong,
                worstHigh, worstLow);
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(worstHigh, 1.0);
    EXPECT_LE(worstLow, 5.0);
  }
}

struct TToneKind {
  const char* Name;
  bool WithoutFundamental;
  double SignalToNoiseDb;
  double Rolloff = 1;
};

TEST(NoteAccuracy, HarmonicTonesWithoutFundamentalAndInNoise) {
  const TToneKind kinds[] = {{"harmonic", false, INFINITY},
                             {"without fundamental", true, INFINITY},
                             {"in noise at 10 dB", false, 10},
                             {"with overtones as strong as the fundamental", false, INFINITY, 0}};
  for (int32_t rate : {44100, 48000})
    for (const TToneKind& kind : kinds) {
      const TNoteChannelAnalysis reference(rate, {});
      const TNoteTable& table = reference.Table();
      int right = 0, notes = 0, octaveErrors = 0, baselineRight = 0;
      for (int col = 1; col < table.ColCount; ++col)
        for (int row = 0; row < NoteRowCount; ++row) {
          const TNoteCell& cell = table.Cell(col, row);
          if (!cell.InGroup() || cell.Group > 9) continue;
          const int32_t note = NoteNumber(col, row);
          const TToneSpec tone{NoteFrequency(note, 17), 10000,       9, kind.WithoutFundamental,
                               kind.SignalToNoiseDb,    kind.Rolloff};
          // Without its fundamental, a tone needs two partials below the Nyquist frequency: one alone is
          // a pure tone an octave up.
          if (kind.WithoutFundamental && 3 * tone.Frequency >= rate / 2.0) continue;
          const auto samples =
              MakeTone(rate, std::max(0.1, SettledSeconds(reference, cell.Group)), tone, uint32_t(col * 100 + row));
          const TKvNotePitch pitch = PitchAtEnd(rate, samples);
          ++notes;
          if (!pitch.IsNone() && pitch.NoteNumber() == note) ++right;
          else {
            std::printf("%d %s %d/%d: %s\n", rate, kind.Name, col, row, NotePitchText(pitch).c_str());
            if (!pitch.IsNone() && note > -24 && (pitch.NoteNumber() - note) % 12 == 0) ++octaveErrors;
          }
          const double peak = SingleTransformPeak(rate, samples);
          if (peak > 0 && NotePitchOf(peak, 440, 1).NoteNumber() == note) ++baselineRight;
        }
      std::printf("%d Hz, %s: %d of %d right (%.1f %%), %d octave errors above A2; one 4096-point peak: %d right\n",
                  rate, kind.Name, right, notes, 100.0 * right / notes, octaveErrors, baselineRight);
      EXPECT_GE(right, 0.98 * notes);
      EXPECT_EQ(octaveErrors, 0);
    }
}

// Seconds from the onset of `note` until the read-out shows it and keeps showing it, after
// `before` (a note, or silence when it is the same as `note`) has sounded long enough to settle.
double Latency(int32_t rate, int32_t note, int32_t before) {
  TNoteChannelAnalysis analysis(rate, {});
  const auto group = [&](int32_t n) { return analysis.Table().Cell(NoteColumn(n), NoteRow(n)).Group; };
  const double settle = SettledSeconds(analysis, group(before)), after = SettledSeconds(analysis, group(note)) + 0.1;
  std::vector<double> samples = MakeTone(rate, settle, {NoteFrequency(before, 0)}, 1);
  if (before == note) std::fill(samples.begin(), samples.end(), 0.0);
  const size_t onset = samples.size();
  const std::vector<double> tone = MakeTone(rate, after, {NoteFrequency(note, 0)}, 2);
  samples.insert(samples.end(), tone.begin(), tone.end());
  size_t position = 0, rightSince = SIZE_MAX;
  const uint32_t hop = analysis.AnalysisSettings().Hop;
  analysis.Push(samples.data(), uint32_t(samples.size()), [&] {
    position += hop;
    const bool right = !analysis.Pitch().IsNone() && analysis.Pitch().NoteNumber() == note;
    if (!right) rightSince = SIZE_MAX;
    else if (rightSince == SIZE_MAX) rightSince = position;
    return true;
  });
  if (rightSince == SIZE_MAX) return INFINITY;
  return (double(std::max(rightSince, onset)) - double(onset)) / rate;
}

TEST(NoteAccuracy, LatencyFromOnsetToTheRightReadOut) {
  // From silence, and from the note a fourth above or below. A note that follows a lower one waits
  // for the lower group's longer window to let go of it.
  enum { FromSilence, FromAbove, FromBelow, Kinds };
  const char* names[Kinds] = {"silence", "a fourth above", "a fourth below"};
  for (int32_t rate : {44100, 48000}) {
    const TNoteChannelAnalysis reference(rate, {});
    const TNoteTable& table = reference.Table();
    std::vector<std::array<double, Kinds>> worst(size_t(table.GroupCount()) + 1, {0, 0, 0});
    for (int col = 1; col < table.ColCount; ++col)
      for (int row = 0; row < NoteRowCount; ++row) {
        const TNoteCell& cell = table.Cell(col, row);
        const int32_t note = NoteNumber(col, row);
        const int32_t before[Kinds] = {note, note + 5, note - 5};
        if (!cell.InGroup()) continue;
        for (int kind = 0; kind < Kinds; ++kind) {
          if (!table.Cell(NoteColumn(before[kind]), NoteRow(before[kind])).InGroup()) continue;
          const double latency = Latency(rate, note, before[kind]);
          double& worstOfGroup = worst[size_t(cell.Group)][size_t(kind)];
          worstOfGroup = std::max(worstOfGroup, latency);
          if (note >= -12 && kind != FromBelow) {
            EXPECT_LE(latency, 0.050) << rate << " Hz, note " << note << " from " << names[kind];
          }
        }
      }
    for (int32_t group = 1; group <= table.GroupCount(); ++group)
      std::printf(
          "%d Hz, group %d (window %.1f ms): latency from silence %.1f ms, from a fourth above %.1f ms, "
          "from a fourth below %.1f ms\n",
          rate, group, 1000 * reference.WindowSeconds(group), 1000 * worst[size_t(group)][FromSilence],
          1000 * worst[size_t(group)][FromAbove], 1000 * worst[size_t(group)][FromBelow]);
  }
}

}  // namespace
