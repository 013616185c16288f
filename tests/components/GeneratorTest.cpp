/*
 * Drives generic and signal generators through their pins and checks what a recorder downstream
 * sees: pump requests, the start-wave, buffers, the end-stop. InternalClock runs the generator on
 * the master clock under a stepped timer, where each Step(24) gives one 1024-frame buffer at 44100
 * Hz. ExternalClock ticks it by hand through a TManualClock, one buffer per tick. The tests check
 * that the clock thread and the master clock exist only while an internally clocked generator
 * runs, and how upstream operations and the enable pin act on it.
 */
#include "ComponentTestKit.h"

#include "buffers/BufferErrors.h"
#include "components/KvClockGen.h"

#include <gtest/gtest.h>

namespace {

using TEvents = std::vector<std::string>;

// A generic generator at 44100 Hz with its output recorded, clocked by the stepped timer.
class InternalClock : public ::testing::Test {
protected:
  void SetUp() override {
    Generator->SetName("DnGenericGen1");
    ASSERT_TRUE(Generator->OutputPin()->Connect(Recorder->Input()));
    // Drops the events the connect itself produced, so each test sees only what it causes.
    Recorder->Clear();
  }
  // Destroys the generator while the stepped timer still stands in for the system one, then checks
  // that no clock thread or master clock outlives it.
  void TearDown() override {
    Generator.reset();
    EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
    EXPECT_FALSE(TKvMediaMasterClock::Exists());
  }
  // Declared before Generator, so it is built first and the master clock uses it, and it is
  // destroyed last.
  TSteppedTimer Timer;
  TOwned<TDnGenericGen> Generator = MakeGenerator<TDnGenericGen>(csInternal);
  TOwned<TAudioRecorder> Recorder{new TAudioRecorder};
};

TEST_F(InternalClock, StartingAsksForThePumpAnnouncesTheFormatAndStartsTheClock) {
  Generator->SetPumpPriority(7);
  Generator->Start();
  EXPECT_EQ(Recorder->Events(),
            (TEvents{"pump request 1 priority 7 kind 2", "pump request 43 priority 7 kind 2", "start wave 44100"}));
  EXPECT_TRUE(Generator->Running());
  EXPECT_TRUE(Generator->PumpOwner());
  EXPECT_TRUE(Generator->EnablePin()->Value());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);

  // 1024 / 44100 s is about 23.2 ms, so 24 ms of the stepped timer gives exactly one buffer.
  Timer.Step(24);
  ASSERT_TRUE(WaitUntil([&] { return Recorder->BufferCount() == 1; }));
  const TAudioRecorder::TBuffer buffer = Recorder->Buffers()[0];
  EXPECT_EQ(buffer.Frames, 1024u);
  EXPECT_EQ(buffer.Channels, 1u);
  EXPECT_EQ(buffer.Bits, 16u);
  EXPECT_EQ(buffer.SampleRate, 44100u);
  // Without OnGenerate: silence.
  EXPECT_EQ(buffer.Channel0(), std::vector<int16_t>(1024, 0));

  Generator->Stop();
  // Stop sends the end stop downstream at once and, the master clock having no other user, ends it
  // too.
  EXPECT_EQ(Recorder->Events().back(), "end stop");
  EXPECT_FALSE(Generator->Running());
  EXPECT_FALSE(Generator->EnablePin()->Value());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  EXPECT_FALSE(TKvMediaMasterClock::Exists());
  // Stopping keeps the pump.
  EXPECT_TRUE(Generator->PumpOwner());
}

TEST(CodeBuiltGenerator, StartStartsAGeneratorThatNoLayoutLoadedAndStopEndsItsThread) {
  TSteppedTimer timer;
  TOwned<TDnGenericGen> generator(new TDnGenericGen(nullptr));
  generator->AudioFormat()->SetChannels(1);
  generator->AudioFormat()->SetSampleRate(44100);
  TOwned<TAudioRecorder> recorder{new TAudioRecorder};
  ASSERT_TRUE(generator->OutputPin()->Connect(recorder->Input()));
  // Made enabled but idle: nothing called Loaded.
  EXPECT_TRUE(generator->Enabled());
  EXPECT_FALSE(generator->Running());
  generator->Start();
  EXPECT_TRUE(generator->Running());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);
  timer.Step(24);
  EXPECT_TRUE(WaitUntil([&] { return recorder->BufferCount() >= 1; }));
  generator->Stop();
  EXPECT_FALSE(generator->Running());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  generator.reset();
  EXPECT_FALSE(TKvMediaMasterClock::Exists());
}

TEST_F(InternalClock, SettingEnabledToItsValueDoesNothing) {
  Generator->Stop();
  EXPECT_TRUE(Recorder->Events().empty());
  Generator->Start();
  const size_t events = Recorder->Events().size();
  Generator->Start();
  EXPECT_EQ(Recorder->Events().size(), events);
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);
}

TEST_F(InternalClock, OnGenerateFillsTheBufferAndMayKeepItOrStop) {
  std::atomic<int> calls{0};
  // Call 1 is sent, call 2 is dropped by send = false, and call 3 is sent and stops the generator;
  // each buffer is filled with its call's number.
  Generator->OnGenerate = [&](TObject* sender, TRef<IDnAudioBuffer>& buffer, bool& send, bool& stop) {
    EXPECT_EQ(sender, Generator.get());
    const int call = ++calls;
    buffer->Fill(call);
    send = call != 2;
    stop = call == 3;
  };
  Generator->Start();
  // Five buffer periods are stepped, but the generator stops within the third, so calls stays at
  // 3.
  Timer.Step(24 * 5);
  // The third tick stopped the generator from its own clock thread, which ended by itself.
  ASSERT_TRUE(WaitUntil([] { return TKvClockGen::LiveThreads() == 0; }));
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(Generator->Running());
  // Stopping from OnGenerate ends Running but leaves Enabled set.
  EXPECT_TRUE(Generator->Enabled());
  const auto buffers = Recorder->Buffers();
  ASSERT_EQ(buffers.size(), 2u);
  EXPECT_EQ(buffers[0].Channel0()[0], 1);
  // The last sample holds 3: Fill fills the whole buffer, and the buffer of the stopping call is
  // still sent.
  EXPECT_EQ(buffers[1].Channel0()[1023], 3);
  EXPECT_EQ(Recorder->Events().back(), "end stop");
}

TEST_F(InternalClock, AStopSentUpstreamStopsTheGenerator) {
  Generator->Start();
  // Notify on the recorder's input goes upstream to the generator, which is stopped, thread and
  // all, by the time Notify returns.
  Recorder->Input()->Notify(*MakeRef<TLkStopOperation>());
  EXPECT_FALSE(Generator->Running());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
}

TEST_F(InternalClock, AStreamQueryIsAnsweredOnlyWhileDisabled) {
  Generator->Start();
  Recorder->Clear();
  // While the generator runs, the query gets no answer downstream.
  Recorder->Input()->Notify(*MakeRef<TLkQueryStreamOperation>());
  EXPECT_TRUE(Recorder->Events().empty());
  Generator->Stop();
  Recorder->Clear();
  Recorder->Input()->Notify(*MakeRef<TLkQueryStreamOperation>());
  EXPECT_EQ(Recorder->Events(), TEvents{"ignore stream"});
}

TEST_F(InternalClock, AStartAtASampleRateFromDownstreamRestartsTheClock) {
  Generator->Start();
  Recorder->Input()->Notify(*MakeRef<TLkStopOperation>());
  Recorder->Clear();
  // After the upstream stop, a start at 22050 from downstream asks for the pump again at priority
  // 0, since none was set, and runs a clock thread once more.
  Recorder->Input()->Notify(*MakeRef<TLkStartSampleRateOperation>(22050));
  EXPECT_EQ(Recorder->Events(), TEvents{"pump request 43 priority 0 kind 2"});
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);
}

TEST_F(InternalClock, ASampleRateOf0RunsNoClock) {
  // With a rate of 0 the generator counts as running, yet it starts neither a clock thread nor the
  // master clock.
  Generator->AudioFormat()->SetSampleRate(0);
  Generator->Start();
  EXPECT_TRUE(Generator->Running());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  EXPECT_FALSE(TKvMediaMasterClock::Exists());
}

TEST_F(InternalClock, TheEnablePinSetsEnabled) {
  TOwned<TManualClock> peer(new TManualClock);
  // A state pin owned by the manual clock stands in for another component's output; joined to
  // EnablePin, its value sets Enabled, which starts and stops the generator.
  TLkPinPtr<TLkBoolStatePin> remote(new TLkBoolStatePin(peer.get(), nullptr));
  ASSERT_TRUE(remote->JoinState(Generator->EnablePin()));
  remote->SetValue(true);
  EXPECT_TRUE(Generator->Enabled());
  EXPECT_TRUE(Generator->Running());
  remote->SetValue(false);
  EXPECT_FALSE(Generator->Enabled());
  EXPECT_FALSE(Generator->Running());
}

// Externally clocked generators, ticked by hand.
class ExternalClock : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Clock->Output()->Connect(Generator->ClockPin()));
    ASSERT_TRUE(Generator->OutputPin()->Connect(Recorder->Input()));
    Recorder->Clear();
  }
  // No stepped timer here: an externally clocked generator needs no master clock, because its
  // buffers come from Clock's ticks.
  TOwned<TManualClock> Clock{new TManualClock};
  TOwned<TDnGenericGen> Generator = MakeGenerator<TDnGenericGen>(csExternal);
  TOwned<TAudioRecorder> Recorder{new TAudioRecorder};
};

TEST_F(ExternalClock, ProducesOneBufferPerClockBufferWhileRunning) {
  // Ticks before Start produce nothing.
  Clock->Tick();
  EXPECT_EQ(Recorder->BufferCount(), 0u);
  Generator->Start();
  // No pump request: the clock comes from upstream.
  EXPECT_EQ(Recorder->Events(), TEvents{"start wave 44100"});
  EXPECT_TRUE(Generator->PumpOwner());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  Clock->Tick();
  Clock->Tick();
  EXPECT_EQ(Recorder->BufferCount(), 2u);
  Generator->Stop();
  // After Stop, ticks produce nothing again.
  Clock->Tick();
  EXPECT_EQ(Recorder->BufferCount(), 2u);
}

TEST(ClockPin, AnswersOperationsOtherThanTicksUpstreamWithWhetherTheGeneratorIsEnabled) {
  TOwned<TManualClock> owner(new TManualClock);
  TEvents upstream;
  TLkPinPtr<TLkClockSourcePin> clock(
      new TLkClockSourcePin(owner.get(), [&](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
        upstream.push_back(Describe(operation));
        return uint8_t(0);
      }));
  TOwned<TDnGenericGen> generator = MakeGenerator<TDnGenericGen>(csExternal);
  ASSERT_TRUE(clock->Connect(generator->ClockPin()));
  upstream.clear();  // the connect notice was answered too
  // Sent before Start, this start is answered with clock needed false.
  clock->Notify(*MakeRef<TLkStartOperation>());
  generator->Start();
  clock->Notify(*MakeRef<TLkQueryStreamOperation>());
  // The query, made while the generator is enabled, is answered with clock needed true; the clock
  // tick itself gets no answer upstream.
  clock->Notify(*MakeRef<TLkClockOperation>());
  EXPECT_EQ(upstream, (TEvents{"clock needed false", "clock needed true"}));
}

TEST(SampleBlock, FollowsTheBufferSize) {
  TOwned<TManualClock> clock(new TManualClock);
  TOwned<TDnSignalGen> generator = MakeGenerator<TDnSignalGen>(csExternal, 256);
  TOwned<TAudioRecorder> recorder(new TAudioRecorder);
  ASSERT_TRUE(clock->Output()->Connect(generator->ClockPin()));
  ASSERT_TRUE(generator->OutputPin()->Connect(recorder->Input()));
  generator->Start();
  clock->Tick();
  // Takes effect at the next tick, so the first buffer keeps 256 frames and the second has 100.
  generator->AudioFormat()->SetBufferSize(100);
  clock->Tick();
  const auto buffers = recorder->Buffers();
  ASSERT_EQ(buffers.size(), 2u);
  EXPECT_EQ(buffers[0].Frames, 256u);
  EXPECT_EQ(buffers[1].Frames, 100u);
  // The tone runs on through the new block.
  EXPECT_NE(buffers[1].Channel0(), std::vector<int16_t>(100, 0));
  // A size no block can hold is refused, not wrapped round to a small block.
  EXPECT_THROW(generator->AudioFormat()->SetBufferSize(0x80000000u), EBufferSizeError);
}

}  // namespace
