/*
 * Feeds TNoteChannelAnalysis samples directly and checks the pitch and level cells it ends with.
 * The signals are odd ones played after a note, three tones at once, and tones shaped by the
 * settings for reference, hop, floor and lowest group. Push takes the whole signal in one call and
 * calls back once per hop; Pitch and Levels then give the state after the last hop.
 */
#include "NoteSignals.h"
#include "components/NoteChannelAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// One odd signal: its name for the trace, its samples as a function of time in seconds, and the
// note the analysis must end on.
struct TSignalCase {
  const char* Name;
  std::function<double(double)> Sample;  // of the time in seconds
  int32_t Note;                          // semitones from A4 of the expected note; INT32_MIN for none
};

TEST(NoteChannelAnalysis, OddSignalsGiveNoneOrTheRightNoteNeverAStaleOne) {
  constexpr int32_t Rate = 44100, None = INT32_MIN;
  const auto tone = [](double t) { return 10000 * std::sin(2 * std::numbers::pi * 440 * t); };
  const TSignalCase cases[] = {
      {"silence", [](double) { return 0.0; }, None},
      {"direct current", [](double) { return 20000.0; }, None},
      {"a square wave clipped at a third of its height",
       [](double t) { return std::clamp(60000 * std::sin(2 * std::numbers::pi * 440 * t), -20000.0, 20000.0); }, 0},
      {"a tone of 0 Hz", [](double) { return 10000 * std::cos(0.0); }, None},
      {"not a number", [](double) { return std::nan(""); }, None},
      {"infinities", [](double t) { return std::fmod(t * Rate, 2) < 1 ? INFINITY : -INFINITY; }, None},
      {"a tone with gaps that are not numbers",
       [&](double t) { return std::fmod(t, 0.2) < 0.01 ? std::nan("") : tone(t); }, 0},
      {"values far beyond any sample format", [](double t) { return 1e300 * std::sin(2 * std::numbers::pi * 440 * t); },
       0},
  };
  for (const TSignalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNoteChannelAnalysis analysis(Rate, {});
    // First a note, so that a read-out that stays from it shows.
    std::vector<double> samples = MakeTone(Rate, 1.0, {NoteFrequency(-9, 0)}, 7);
    // Two seconds of the odd signal follow the one-second note, so a read-out left over from the
    // note would show.
    for (int n = 0; n < 2 * Rate; ++n) samples.push_back(c.Sample(double(n) / Rate));
    // The callback returns true at every hop.
    analysis.Push(samples.data(), uint32_t(samples.size()), [] { return true; });
    const TKvNotePitch& pitch = analysis.Pitch();
    if (c.Note == None) {
      EXPECT_TRUE(pitch.IsNone()) << NotePitchText(pitch);
    } else {
      EXPECT_EQ(pitch.NoteNumber(), c.Note) << NotePitchText(pitch);
    }
    // Whatever the input, NaN and infinity included, every level stays finite.
    for (double level : analysis.Levels()) ASSERT_TRUE(std::isfinite(level));
  }
}

TEST(NoteChannelAnalysis, LevelsLightTheCellsOfWhatSounds) {
  // The window's test signals: 520, 10000 and 21500 Hz at 5000, 2500 and 1250.
  constexpr int32_t Rate = 44100;
  std::vector<double> samples(Rate, 0.0);
  // The three sines are summed sample by sample into one second of signal.
  for (const auto& [frequency, amplitude] : {std::pair{520.0, 5000.0}, {10000.0, 2500.0}, {21500.0, 1250.0}})
    for (size_t n = 0; n < samples.size(); ++n)
      samples[n] += amplitude * std::sin(2 * std::numbers::pi * frequency * double(n) / Rate);
  TNoteChannelAnalysis analysis(Rate, {});
  analysis.Push(samples.data(), uint32_t(samples.size()), [] { return true; });

  const auto level = [&](int col, int row) { return analysis.Levels()[size_t(col * NoteRowCount + row)]; };
  EXPECT_NEAR(level(6, 0), 5000, 5);   // C5, 523 Hz
  EXPECT_NEAR(level(10, 3), 2500, 5);  // D#9, 9956 Hz
  EXPECT_NEAR(level(11, 4), 1250, 5);  // E10, 21096 Hz, 33 cents below 21500 Hz
  // Nothing else sounds.
  int lit = 0;
  // Exactly three cells are lit, one for each tone.
  for (double value : analysis.Levels()) lit += value > 0;
  EXPECT_EQ(lit, 3);
  // The pitch follows the 520 Hz tone: 1200 · log2(520 / 523.25) is about -10.8, shown as -11
  // cents.
  EXPECT_EQ(NotePitchText(analysis.Pitch()), "До5  520.0 Hz  -11 cents");
  EXPECT_EQ(analysis.Levels().size(), size_t(analysis.Table().ColCount * NoteRowCount));
}

TEST(NoteChannelAnalysis, SettingsShapeWhatIsAnalysed) {
  constexpr int32_t Rate = 44100;
  const std::vector<double> low = MakeTone(Rate, 1.0, {NoteFrequency(-36, 0)}, 3);  // A1, group 9
  {
    // Groups below the lowest analysed one give neither levels nor a pitch.
    TNoteChannelAnalysis analysis(Rate, {440, 512, -60, 8});
    EXPECT_EQ(analysis.GroupsAnalysed(), 8);
    analysis.Push(low.data(), uint32_t(low.size()), [] { return true; });
    EXPECT_TRUE(analysis.Pitch().IsNone());
    for (double value : analysis.Levels()) EXPECT_EQ(value, 0);
  }
  {
    // At a reference of 432 Hz, 440 Hz is A4 and 32 cents high; one result per hop.
    const std::vector<double> a4 = MakeTone(Rate, 1.0, {440}, 4);
    TNoteChannelAnalysis analysis(Rate, {432, 1000, -60, 0});
    int hops = 0;
    // The callback counts hops: 44100 samples at a hop of 1000 give 44 calls.
    analysis.Push(a4.data(), uint32_t(a4.size()), [&] { return ++hops < 1000; });
    EXPECT_EQ(hops, int(a4.size()) / 1000);
    EXPECT_EQ(analysis.Pitch().NoteNumber(), 0);
    EXPECT_NEAR(analysis.Pitch().Cents, 1200 * std::log2(440.0 / 432), 0.1);
  }
  {
    // The floor keeps a weak second tone out of the levels.
    std::vector<double> two = MakeTone(Rate, 1.0, {440}, 5);
    const std::vector<double> weak = MakeTone(Rate, 1.0, {880, 10}, 6);  // 60 dB down
    for (size_t n = 0; n < two.size(); ++n) two[n] += weak[n];
    for (double floor : {-50.0, -70.0}) {
      TNoteChannelAnalysis analysis(Rate, {440, 512, floor, 0});
      analysis.Push(two.data(), uint32_t(two.size()), [] { return true; });
      // The weak tone's cell is column 6, row 9; it lights under the -70 floor but not under the
      // -50 one.
      EXPECT_EQ(analysis.Levels()[6 * NoteRowCount + 9] > 0, floor < -60) << floor;
    }
  }
  // A reference of 0 and a rate of 20 are refused when the analysis is constructed.
  EXPECT_THROW(TNoteChannelAnalysis(Rate, {0, 512, -60, 0}), std::invalid_argument);
  EXPECT_THROW(TNoteChannelAnalysis(20, {}), std::invalid_argument);
}

}  // namespace
