/*
 * Runs the note-channel analysis and a plain single-transform peak picker over synthetic tones, at
 * every note that lies in a group of a rate's note table, and tallies wrong notes, cent errors,
 * recognitions, octave errors and onset latencies for both. Each measure builds one reference
 * analysis just to read the table, the group windows and the cascade delays. It then feeds each
 * tone to a fresh analysis through PitchAtEnd or Latency, so no state carries from one note to the
 * next. Tone lengths come from SettledSeconds, so the last window covers the tone alone.
 * PrintFigures writes each set of figures as lines on standard output.
 */
#include "NoteMeasurements.h"

#include "components/NoteChannelAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Long enough for the group's window to hold nothing but the tone, and a few hops more.
double SettledSeconds(const TNoteChannelAnalysis& analysis, int32_t group) {
  // The 0.05 s margin is added on top of the window length and the cascade delay.
  return analysis.WindowSeconds(group) + analysis.CascadeDelaySeconds(group) + 0.05;
}

// Builds a fresh analysis and pushes the whole signal in one call. The callback does nothing but
// return true, and only the pitch left after the last sample is read.
TKvNotePitch PitchAtEnd(int32_t rate, const std::vector<double>& samples) {
  TNoteChannelAnalysis analysis(rate, {});
  analysis.Push(samples.data(), uint32_t(samples.size()), [] { return true; });
  return analysis.Pitch();
}

// The note number of a frequency, with A4 at 440 Hz as note 0.
int32_t NoteOf(double frequency) { return NotePitchOf(frequency, 440, 1).NoteNumber(); }

// Counts only when the target is above A2 (note -24, two octaves under A4 = 0) and the heard note
// is a whole number of octaves away. C++ % keeps the sign of the left side, so both directions
// give 0. For note -12, heard 0 gives 12 % 12 = 0 and heard -24 gives -12 % 12 = 0.
bool OctaveErrorAboveA2(int32_t heard, int32_t note) { return note > -24 && heard != note && (heard - note) % 12 == 0; }

// Seconds from the onset until `right` holds at a hop and at every hop after, checking the analysis
// and the single transform over the same samples hop by hop.
struct TOnsetLatency {
  // Stays INFINITY when the read-out never settles on the note by the end of the signal.
  double Analysis = INFINITY;
  double Baseline = INFINITY;
};

// Builds a lead-in that is either silence or the note `before`, lasting at least 0.1 s and long
// enough for `before`'s group to settle. The target tone follows, with a different seed. `onset`
// is the index of the first target sample.
TOnsetLatency Latency(int32_t rate, int32_t note, int32_t before) {
  TNoteChannelAnalysis analysis(rate, {});
  const auto group = [&](int32_t n) { return analysis.Table().Cell(NoteColumn(n), NoteRow(n)).Group; };
  const double settle = std::max(0.1, SettledSeconds(analysis, group(before)));
  std::vector<double> samples = MakeTone(rate, settle, {NoteFrequency(before, 0)}, 1);
  // The silence case passes the target note itself as `before`. The lead-in is zeroed but keeps
  // its length, so the analysis runs through the same span as in the other cases.
  if (before == note) std::fill(samples.begin(), samples.end(), 0.0);
  const size_t onset = samples.size();
  const std::vector<double> tone =
      MakeTone(rate, SettledSeconds(analysis, group(note)) + 0.1, {NoteFrequency(note, 0)}, 2);
  samples.insert(samples.end(), tone.begin(), tone.end());

  // `position` counts the samples consumed so far, advancing by one hop per callback.
  const uint32_t hop = analysis.AnalysisSettings().Hop;
  size_t position = 0, analysisSince = SIZE_MAX, baselineSince = SIZE_MAX;
  std::vector<double> history;
  // A wrong hop resets `since`, and the first right hop after that records the position. At the
  // end, `since` is therefore the start of the last unbroken run of right hops that lasts to the
  // end, or SIZE_MAX if the last hop was wrong.
  const auto follow = [&](bool right, size_t& since) {
    if (!right) since = SIZE_MAX;
    else if (since == SIZE_MAX) since = position;
  };
  analysis.Push(samples.data(), uint32_t(samples.size()), [&] {
    position += hop;
    follow(!analysis.Pitch().IsNone() && analysis.Pitch().NoteNumber() == note, analysisSince);
    // The baseline is judged only from the onset on, and only once 4096 samples exist. Each check
    // runs the peak picker on the 4096 samples that end at the current position.
    if (position >= onset && position >= 4096) {
      history.assign(samples.begin() + long(position - 4096), samples.begin() + long(position));
      const double peak = SingleTransformPeak(rate, history);
      follow(peak > 0 && NoteOf(peak) == note, baselineSince);
    }
    return true;
  });
  const auto seconds = [&](size_t since) {
    // A run that began before the onset is clamped to the onset and counts as 0. For example, with
    // rate 44100, onset 44100 and since 46305, the result is 2205 / 44100 = 0.05 s.
    return since == SIZE_MAX ? INFINITY : (double(std::max(since, onset)) - double(onset)) / rate;
  };
  return {seconds(analysisSince), seconds(baselineSince)};
}

}  // namespace

// A noise level of INFINITY means no noise is added, because MakeTone adds noise only for a finite
// level. A rolloff of 1 gives harmonic n an amplitude of 1/n, and 0 gives every harmonic equal
// strength.
const std::array<TToneKind, 4> ToneKinds = {{{"harmonic", false, INFINITY, 1},
                                             {"without fundamental", true, INFINITY, 1},
                                             {"in noise at 10 dB", false, 10, 1},
                                             {"with overtones as strong as the fundamental", false, INFINITY, 0}}};

// Indexed by TOnset.
const std::array<const char*, OnsetKinds> OnsetNames = {"silence", "a fourth above", "a fourth below"};

// Column 0 holds the note names, so the scan starts at column 1. The seed col * 100 + row gives
// each note the same phases on every run.
TPureToneFigures MeasurePureTones(int32_t rate) {
  const TNoteChannelAnalysis reference(rate, {});
  const TNoteTable& table = reference.Table();
  TPureToneFigures figures;
  for (int col = 1; col < table.ColCount; ++col)
    for (int row = 0; row < NoteRowCount; ++row) {
      const TNoteCell& cell = table.Cell(col, row);
      if (!cell.InGroup()) continue;
      for (double cents : {-3.0, 0.0, 17.0}) {
        const int32_t note = NoteNumber(col, row);
        const double frequency = NoteFrequency(note, cents);
        const auto samples = MakeTone(rate, std::max(0.1, SettledSeconds(reference, cell.Group)), {frequency},
                                      uint32_t(col * 100 + row));
        ++figures.Notes;
        const TKvNotePitch pitch = PitchAtEnd(rate, samples);
        // A missing pitch counts as wrong. Cent errors are kept only for right notes, split at 87
        // Hz, which is just below F2. The baseline's errors are kept only from F2 up.
        if (pitch.IsNone() || pitch.NoteNumber() != note) ++figures.Wrong;
        else if (frequency >= 87)
          figures.WorstCentsFromF2 = std::max(figures.WorstCentsFromF2, std::abs(pitch.Cents - cents));
        else figures.WorstCentsBelowF2 = std::max(figures.WorstCentsBelowF2, std::abs(pitch.Cents - cents));
        const double peak = SingleTransformPeak(rate, samples);
        const TKvNotePitch baseline = NotePitchOf(peak, 440, 1);
        if (baseline.IsNone() || baseline.NoteNumber() != note) ++figures.BaselineWrong;
        else if (frequency >= 87)
          figures.BaselineWorstCentsFromF2 =
              std::max(figures.BaselineWorstCentsFromF2, std::abs(baseline.Cents - cents));
      }
    }
  return figures;
}

// Only groups 1 to 9 are used, each note at +17 cents. A tone has amplitude 10000 and 9 harmonics,
// that is, the fundamental and 8 overtones.
TRecognitionFigures MeasureRecognition(int32_t rate, const TToneKind& kind) {
  const TNoteChannelAnalysis reference(rate, {});
  const TNoteTable& table = reference.Table();
  TRecognitionFigures figures;
  for (int col = 1; col < table.ColCount; ++col)
    for (int row = 0; row < NoteRowCount; ++row) {
      const TNoteCell& cell = table.Cell(col, row);
      if (!cell.InGroup() || cell.Group > 9) continue;
      const int32_t note = NoteNumber(col, row);
      const TToneSpec tone{NoteFrequency(note, 17), 10000,       9, kind.WithoutFundamental,
                           kind.SignalToNoiseDb,    kind.Rolloff};
      // Without its fundamental a tone needs two partials below the Nyquist frequency: one alone is a
      // pure tone an octave up.
      if (kind.WithoutFundamental && 3 * tone.Frequency >= rate / 2.0) continue;
      const auto samples =
          MakeTone(rate, std::max(0.1, SettledSeconds(reference, cell.Group)), tone, uint32_t(col * 100 + row));
      ++figures.Notes;
      const TKvNotePitch pitch = PitchAtEnd(rate, samples);
      // An octave error is counted only when the note was missed. A peak of 0 means silence and is
      // counted as neither right nor an octave error.
      if (!pitch.IsNone() && pitch.NoteNumber() == note) ++figures.Right;
      else if (!pitch.IsNone() && OctaveErrorAboveA2(pitch.NoteNumber(), note)) ++figures.OctaveErrorsAboveA2;
      const double peak = SingleTransformPeak(rate, samples);
      if (peak > 0 && NoteOf(peak) == note) ++figures.BaselineRight;
      else if (peak > 0 && OctaveErrorAboveA2(NoteOf(peak), note)) ++figures.BaselineOctaveErrorsAboveA2;
    }
  return figures;
}

// The per-group vectors have GroupCount + 1 entries, with index 0 unused, and start at 0 so that
// std::max accumulates. A latency of INFINITY from a note that never settles carries through to
// the worst figure.
TLatencyFigures MeasureLatency(int32_t rate) {
  const TNoteChannelAnalysis reference(rate, {});
  const TNoteTable& table = reference.Table();
  TLatencyFigures figures;
  figures.WorstOfGroup.assign(size_t(table.GroupCount()) + 1, {0, 0, 0});
  figures.WindowSeconds.assign(size_t(table.GroupCount()) + 1, 0);
  for (int32_t group = 1; group <= table.GroupCount(); ++group)
    figures.WindowSeconds[size_t(group)] = reference.WindowSeconds(group);
  for (int col = 1; col < table.ColCount; ++col)
    for (int row = 0; row < NoteRowCount; ++row) {
      const TNoteCell& cell = table.Cell(col, row);
      const int32_t note = NoteNumber(col, row);
      // The onsets are ordered as in TOnset. The silence case passes the note itself, which
      // Latency turns into a silent lead-in.
      const std::array<int32_t, OnsetKinds> before = {note, note + 5, note - 5};
      if (!cell.InGroup()) continue;
      for (int kind = 0; kind < OnsetKinds; ++kind) {
        // An onset is skipped when its preceding note has no cell in a group.
        if (!table.Cell(NoteColumn(before[size_t(kind)]), NoteRow(before[size_t(kind)])).InGroup()) continue;
        const TOnsetLatency latency = Latency(rate, note, before[size_t(kind)]);
        double& worst = figures.WorstOfGroup[size_t(cell.Group)][size_t(kind)];
        worst = std::max(worst, latency.Analysis);
        // Note -12 is A3. The baseline is gathered only from A3 up.
        if (note >= -12) {
          figures.WorstFromA3[size_t(kind)] = std::max(figures.WorstFromA3[size_t(kind)], latency.Analysis);
          figures.BaselineWorstFromA3[size_t(kind)] =
              std::max(figures.BaselineWorstFromA3[size_t(kind)], latency.Baseline);
        }
      }
    }
  return figures;
}

void PrintFigures(int32_t rate, const TPureToneFigures& f) {
  std::printf(
      "%d Hz, %d pure tones at -3, 0 and +17 cents: %d wrong notes, worst error %.3f cents from F2 up, %.3f "
      "below; one 4096-point peak: %d wrong, %.3f cents from F2 up\n",
      rate, f.Notes, f.Wrong, f.WorstCentsFromF2, f.WorstCentsBelowF2, f.BaselineWrong, f.BaselineWorstCentsFromF2);
}

// The percentages are taken of f.Notes.
void PrintFigures(int32_t rate, const TToneKind& kind, const TRecognitionFigures& f) {
  std::printf(
      "%d Hz, %s, groups 1-9: %d of %d right (%.1f %%), %d octave errors above A2; one 4096-point peak: %d right "
      "(%.1f %%), %d octave errors\n",
      rate, kind.Name, f.Right, f.Notes, 100.0 * f.Right / f.Notes, f.OctaveErrorsAboveA2, f.BaselineRight,
      100.0 * f.BaselineRight / f.Notes, f.BaselineOctaveErrorsAboveA2);
}

// Prints one line per group, starting at group 1, then the A3-and-up line. Seconds are printed as
// milliseconds.
void PrintFigures(int32_t rate, const TLatencyFigures& f) {
  for (size_t group = 1; group < f.WorstOfGroup.size(); ++group)
    std::printf(
        "%d Hz, group %zu, window %.1f ms: worst latency after silence %.1f ms, after a fourth above %.1f ms, "
        "after a fourth below %.1f ms\n",
        rate, group, 1000 * f.WindowSeconds[group], 1000 * f.WorstOfGroup[group][FromSilence],
        1000 * f.WorstOfGroup[group][FromAbove], 1000 * f.WorstOfGroup[group][FromBelow]);
  std::printf(
      "%d Hz, A3 and up, worst latency after silence / a fourth above / a fourth below: %.1f / %.1f / %.1f ms; "
      "one 4096-point peak: %.1f / %.1f / %.1f ms\n",
      rate, 1000 * f.WorstFromA3[FromSilence], 1000 * f.WorstFromA3[FromAbove], 1000 * f.WorstFromA3[FromBelow],
      1000 * f.BaselineWorstFromA3[FromSilence], 1000 * f.BaselineWorstFromA3[FromAbove],
      1000 * f.BaselineWorstFromA3[FromBelow]);
}
