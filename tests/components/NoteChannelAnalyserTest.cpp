/*
 * Wires a TKvNoteChannelAnalyser between a TRealSource and two TRealRecorders, one for the level
 * cells and one for the pitch fields. The tests check what comes out per hop, the OnPitch event
 * delivered on the main thread and what stopping clears. They also check heap use once warm,
 * limits on settings, settings changed while the analyser runs or from another thread, and which
 * settings a layout stores. Send splits a sample vector into buffers of any length; the results
 * follow the hop, not the buffers.
 */
#include "../HeapCounter.h"
#include "ComponentTestKit.h"
#include "NoteSignals.h"

#include "components/ComponentClasses.h"
#include "components/KvNoteChannelAnalyser.h"
#include "components/NoteTable.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

struct NoteChannelAnalyser : ::testing::Test {
  TOwned<TRealSource> Source{new TRealSource};
  TOwned<TKvNoteChannelAnalyser> Analyser{new TKvNoteChannelAnalyser(nullptr)};
  TOwned<TRealRecorder> Levels{new TRealRecorder};
  TOwned<TRealRecorder> Pitches{new TRealRecorder};
  std::vector<TKvNotePitch> Told;

  void SetUp() override {
    ASSERT_TRUE(Analyser->InputPin()->Connect(Source->Output()));
    ASSERT_TRUE(Levels->Input()->Connect(Analyser->OutputPin()));
    ASSERT_TRUE(Pitches->Input()->Connect(Analyser->PitchOutputPin()));
    // OnPitch only records here; it runs when a test calls TKvMainThreadNotify::DeliverPending.
    Analyser->OnPitch = [this](TObject*, const TKvNotePitch& pitch) { Told.push_back(pitch); };
  }
  // Sends `samples` in buffers of `size`.
  void Send(const std::vector<double>& samples, size_t size) {
    // The last buffer is shorter when size does not divide the length: 44100 samples in buffers of
    // 1000 give 44 full buffers and one of 100.
    for (size_t at = 0; at < samples.size(); at += size)
      Source->Send(
          std::vector<double>(samples.begin() + long(at), samples.begin() + long(std::min(at + size, samples.size()))));
  }
};

TEST_F(NoteChannelAnalyser, SendsTheCellsAndThePitchEveryHopAndNoneOnceStopped) {
  Source->Start(44100);
  // The output announces 86 results a second: 44100 / 512 is 86.13, with the fraction dropped.
  EXPECT_EQ(Levels->Events(), std::vector<std::string>{"start sample rate 86"});
  Send(MakeTone(44100, 1.0, {NoteFrequency(0, 3)}, 1), 1000);

  // One result per 512 samples, whatever the buffers' length.
  const auto levels = Levels->Buffers();
  const auto pitches = Pitches->Buffers();
  // 86 results from 44100 samples sent in buffers of 1000, so the hop counts samples across buffer
  // boundaries.
  ASSERT_EQ(levels.size(), size_t(44100 / 512));
  ASSERT_EQ(pitches.size(), levels.size());
  const TNoteTable table = ComputeNoteTable(44100);
  ASSERT_EQ(levels.back().size(), size_t(table.ColCount * NoteRowCount));
  // Cells run column by column, at col * NoteRowCount + row.
  EXPECT_NEAR(levels.back()[5 * NoteRowCount + 9], 10000, 10);  // A4
  ASSERT_EQ(pitches.back().size(), size_t(TKvNotePitch::FieldCount));
  const TKvNotePitch pitch = TKvNotePitch::FromValues(pitches.back().data());
  EXPECT_EQ(NotePitchText(pitch), "Ля4  440.8 Hz  +3 cents");
  EXPECT_EQ(NotePitchText(Analyser->LastPitch()), NotePitchText(pitch));

  // The event runs on the main thread, with the latest pitch.
  EXPECT_TRUE(Told.empty());
  TKvMainThreadNotify::DeliverPending();
  ASSERT_FALSE(Told.empty());
  EXPECT_EQ(NotePitchText(Told.back()), NotePitchText(pitch));

  // Stopped, the read-out shows no note: nothing stale stays.
  Source->Stop();
  EXPECT_EQ(Levels->Events().back(), "stop");
  EXPECT_EQ(Pitches->Events().back(), "stop");
  EXPECT_TRUE(Analyser->LastPitch().IsNone());
  std::vector<double> cells{1.0};
  // Once the analyser is stopped, CopyLevels empties the vector it is given, dropping even the
  // value it held before.
  Analyser->CopyLevels(cells);
  EXPECT_TRUE(cells.empty());
  TKvMainThreadNotify::DeliverPending();
  EXPECT_TRUE(Told.back().IsNone());
}

TEST_F(NoteChannelAnalyser, OnceWarmABufferTakesNothingFromTheHeap) {
  Analyser->OnPitch = {};
  // Both recorders are unlinked, so their recording does not count against the analyser.
  static_cast<void>(Levels->Input()->Connect(nullptr));
  static_cast<void>(Pitches->Input()->Connect(nullptr));
  Source->Start(48000);
  const auto tone = MakeTone(48000, 2.0, {NoteFrequency(3, 0), 8000, 9, false, 20, 1}, 5);
  std::vector<TRef<TKvRealBuffer>> buffers;
  // Buffers are made before counting, 1024 samples each; a tail of the tone shorter than 1024 is
  // left out.
  for (size_t at = 0; at + 1024 <= tone.size(); at += 1024) {
    buffers.push_back(MakeRef<TKvRealBuffer>(1024));
    std::copy(tone.begin() + long(at), tone.begin() + long(at + 1024), buffers.back()->WriteData());
  }
  // The first pass warms the analysis, and only the second pass, over the same buffers, is
  // counted.
  for (const auto& buffer : buffers) Source->Output()->SendBuffer(buffer);
  const long before = HeapAllocations();
  for (const auto& buffer : buffers) Source->Output()->SendBuffer(buffer);
  EXPECT_EQ(HeapAllocations() - before, 0);
  EXPECT_EQ(Analyser->LastPitch().NoteNumber(), 3);
}

TEST_F(NoteChannelAnalyser, ARateWithoutNotesIsNotAnalysedAndRefusedSettingsKeepTheirValue) {
  Source->Start(30);
  // At a rate of 30 the analyser sends no levels and reads no pitch.
  Send(std::vector<double>(1000, 1.0), 100);
  EXPECT_EQ(Levels->BufferCount(), 0u);
  EXPECT_TRUE(Analyser->LastPitch().IsNone());

  // 0, a negative value, NaN and infinity are each refused, leaving the default of 440.
  for (double refused : {0.0, -440.0, std::nan(""), HUGE_VAL}) Analyser->SetReferenceA4(refused);
  EXPECT_EQ(Analyser->ReferenceA4(), 440);
  // The hop is clamped rather than refused: 0 becomes 1 and UINT32_MAX becomes MaxHop; a negative
  // lowest group becomes 0.
  Analyser->SetHop(0);
  EXPECT_EQ(Analyser->Hop(), 1u);
  Analyser->SetHop(UINT32_MAX);
  EXPECT_EQ(Analyser->Hop(), TKvNoteChannelAnalyser::MaxHop);
  Analyser->SetLowestGroup(-3);
  EXPECT_EQ(Analyser->LowestGroup(), 0);
}

TEST_F(NoteChannelAnalyser, ASettingChangedWhileItRunsTakesEffectAtOnce) {
  Source->Start(44100);
  const auto tone = MakeTone(44100, 1.0, {440}, 2);
  Send(tone, 4096);
  EXPECT_NEAR(Analyser->LastPitch().Cents, 0, 0.1);
  Analyser->SetReferenceA4(432);
  Send(tone, 4096);
  // 1200 · log2(440 / 432) is about 31.8 cents: the hops after the change already read against
  // 432.
  EXPECT_NEAR(Analyser->LastPitch().Cents, 1200 * std::log2(440.0 / 432), 0.1);
}

TEST_F(NoteChannelAnalyser, SettingsChangedFromAnotherThreadWhileBuffersRunLoseNothingAndBreakNothing) {
  Source->Start(44100);
  const auto tone = MakeTone(44100, 0.5, {NoteFrequency(-9, 0)}, 3);
  std::atomic<bool> done{false};
  // Every millisecond, until done is set, changes three settings and reads the levels and the
  // pitch while the main thread sends.
  std::thread setter([&] {
    for (int i = 0; !done; ++i) {
      Analyser->SetReferenceA4(i % 2 ? 440 : 442);
      Analyser->SetLevelFloor(i % 3 ? -60 : -40);
      Analyser->SetLowestGroup(i % 5);
      std::vector<double> cells;
      Analyser->CopyLevels(cells);
      static_cast<void>(Analyser->LastPitch());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int round = 0; round < 20; ++round) Send(tone, 1024);
  done = true;
  setter.join();
  // Every buffer that arrived was analysed to its hops' end, and a new analysis takes the hop over:
  // one result per hop.
  const auto levels = Levels->Buffers();
  // For a tone of 22050 samples, 20 rounds hold 441000 samples, or 861 hops, one more than 20 ×
  // 43: the part of a hop left at the end of one round carries into the next.
  EXPECT_EQ(levels.size(), size_t(20 * tone.size() / 512));
  // Every result keeps its 144 cells even while the lowest group changes.
  for (const auto& cells : levels) ASSERT_EQ(cells.size(), 12u * 12u);
  Analyser->SetLowestGroup(0);
  Analyser->SetReferenceA4(440);
  Send(tone, 1024);
  // With the settings back, the tone's note is read again: nothing set in between has stuck.
  EXPECT_EQ(Analyser->LastPitch().NoteNumber(), -9);
}

TEST(NoteChannelAnalyserLayout, SettingsThatDifferFromTheirDefaultsAreStored) {
  RegisterComponentClasses();
  RegisterClasses<TSourceLayoutRoot>();
  const std::string text = R"(object Form1: TSourceLayoutRoot
  object KvNoteChannelAnalyser1: TKvNoteChannelAnalyser
    ReferenceA4 = 442
    Hop = 256
    LevelFloor = -40
    LowestGroup = 7
  end
end
)";
  TOwned<TSourceLayoutRoot> root(new TSourceLayoutRoot);
  TLayoutReader::ReadRoot(*root, text);
  auto& analyser = dynamic_cast<TKvNoteChannelAnalyser&>(*root->FindComponent("KvNoteChannelAnalyser1"));
  EXPECT_EQ(analyser.ReferenceA4(), 442);
  EXPECT_EQ(analyser.Hop(), 256u);
  EXPECT_EQ(analyser.LevelFloor(), -40);
  EXPECT_EQ(analyser.LowestGroup(), 7);
  // Writing gives the same text: each of these settings differs from its default, and a setting
  // that differs is written.
  EXPECT_EQ(TLayoutWriter::WriteRoot(*root), text);
}

}  // namespace
