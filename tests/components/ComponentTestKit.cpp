/*
 * Implements the helpers the component tests share: a polling wait, a per-test temporary folder,
 * an override of the ALSA configuration path that restores the environment, a count of this
 * process's threads by name, a timer that lets a test drive the master clock by hand, and
 * components that send or record on pins. The recorders and sources log each notification as a
 * short text from Describe, and they keep their logs under Guard, with accessors that return
 * copies taken under the same lock. TSteppedTimer swaps the master clock's timer factory while it
 * lives, so it must be created before the clock starts a timer.
 */
#include "ComponentTestKit.h"

#include "buffers/KvSimpleDataBuffer.h"
#include "components/DnAudioCapture.h"
#include "components/DnAudioFileSource.h"
#include "platform/Published.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

// The condition is tested at least once; after that, every millisecond until it holds or the
// deadline has passed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The folder is named prefix-pid-test name under the temporary directory, so runs in parallel
// processes stay apart; it must be built while a test runs, since current_test_info() is null
// otherwise.
TTestFolder::TTestFolder(const std::string& prefix)
    : Path_(std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  std::filesystem::create_directories(Path_);
}

TTestFolder::~TTestFolder() {
  std::error_code ignored;
  // The error_code form keeps removal failures from throwing out of a destructor.
  std::filesystem::remove_all(Path_, ignored);
}

TAlsaConfiguration::TAlsaConfiguration() {
  // The previous value is kept so that the destructor can restore it, or unset the variable when
  // there was none.
  if (const char* previous = std::getenv("ALSA_CONFIG_PATH")) Previous = previous;
}

TAlsaConfiguration::~TAlsaConfiguration() {
  if (Previous) setenv("ALSA_CONFIG_PATH", Previous->c_str(), 1);
  else unsetenv("ALSA_CONFIG_PATH");
}

void TAlsaConfiguration::Use(const TTestFolder& folder, const std::string& text) {
  // Written numbers each file, so every call writes a new file.
  const std::string path = (folder / ("alsa-" + std::to_string(++Written) + ".conf")).string();
  std::ofstream(path) << text;
  setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
}

int ThreadsNamed(const std::string& prefix) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    // Each task directory holds its thread's name in "comm"; rfind at position 0 counts only names
    // that begin with the prefix.
    count += name.rfind(prefix, 0) == 0;
  }
  return count;
}

const TClassInfo& TSourceLayoutRoot::StaticClassInfo() {
  // One handler is published under two names with the two error event types, so a layout can bind
  // the errors of either source.
  return DefineClass<TSourceLayoutRoot, TComponent>("TSourceLayoutRoot", [](TPublished<TSourceLayoutRoot>& p) {
    p.Method<TDnCaptureErrorEvent>("CaptureFailed", &TSourceLayoutRoot::SourceFailed)
        .Method<TDnFileErrorEvent>("FileFailed", &TSourceLayoutRoot::SourceFailed);
  });
}

namespace {

// Keeps the timer state alive while the clock holds the handle, and runs Stop when the clock drops
// it.
class TSteppedTimerHandle : public TPeriodicTimer {
public:
  TSteppedTimerHandle(std::shared_ptr<void> state, std::function<void()> stop)
      : State(std::move(state)), Stop(std::move(stop)) {}
  ~TSteppedTimerHandle() override { Stop(); }

private:
  std::shared_ptr<void> State;
  std::function<void()> Stop;
};

}  // namespace

TSteppedTimer::TSteppedTimer() {
  // Each timer the clock asks for stores its tick in the shared state and counts as started; the
  // factory it replaces is kept for the destructor.
  Previous = TKvMediaMasterClock::SetTimerFactory([state = State](TPeriodicTimer::TTick tick) {
    std::lock_guard lock(state->Guard);
    state->Tick = std::move(tick);
    ++state->Started;
    return std::make_unique<TSteppedTimerHandle>(state, [state] {
      std::lock_guard lock(state->Guard);
      state->Tick = nullptr;
    });
  });
}

TSteppedTimer::~TSteppedTimer() { TKvMediaMasterClock::SetTimerFactory(Previous); }

void TSteppedTimer::Step(int milliseconds) {
  std::lock_guard lock(State->Guard);
  // Each millisecond is one Tick(1) under Guard; stepping stops early once the timer is dropped
  // and its tick cleared.
  for (int i = 0; i < milliseconds && State->Tick; ++i) State->Tick(1);
}

int TSteppedTimer::Started() {
  std::lock_guard lock(State->Guard);
  return State->Started;
}

// Maps a notification to the short text the tests compare, e.g. "start wave 22050" or "end stop";
// any other kind gives "other".
std::string Describe(TLkNotifyOperation& operation) {
  if (auto* start = OperationAs<TLkStartWaveOperation>(operation))
    return "start wave " + std::to_string(start->Header.SamplesPerSec);
  if (auto* start = OperationAs<TLkStartSampleRateOperation>(operation))
    return "start sample rate " + std::to_string(int(start->SampleRate));
  if (auto* pump = OperationAs<TLkPumpRequestOperation>(operation))
    return "pump request " + std::to_string(int(pump->Rate)) + " priority " + std::to_string(pump->Priority) +
           " kind " + std::to_string(pump->Kind);
  if (auto* needed = OperationAs<TLkClockNeededOperation>(operation))
    return std::string("clock needed ") + (needed->Enabled ? "true" : "false");
  if (OperationAs<TLkEndStopOperation>(operation)) return "end stop";
  if (OperationAs<TLkStopOperation>(operation)) return "stop";
  if (OperationAs<TLkIgnoreStreamOperation>(operation)) return "ignore stream";
  if (OperationAs<TLkQueryStreamOperation>(operation)) return "query stream";
  if (OperationAs<TLkSuppliedBufferOperation>(operation)) return "buffer";
  return "other";
}

std::vector<int16_t> TAudioRecorder::TBuffer::Channel0() const {
  std::vector<int16_t> samples(Frames);
  for (uint32_t frame = 0; frame < Frames; ++frame)
    std::memcpy(&samples[frame], &Bytes[size_t(frame) * Channels * 2], 2);
  return samples;
}

TAudioRecorder::TAudioRecorder(TComponent* owner)
    : TComponent(owner),
      Input_(new TDnLkAudioSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) { return Receive(operation); },
          &Lock)) {}

// The event and a copy of the buffer's bytes are stored under Guard; OnBuffer is called after the
// lock is released, so a callback that calls Buffers or BufferCount does not take Guard while it
// is held.
uint8_t TAudioRecorder::Receive(TLkNotifyOperation& operation) {
  auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation);
  {
    std::lock_guard lock(Guard);
    Events_.push_back(Describe(operation));
    if (supplied) {
      auto* audio = InterfaceOf<IDnAudioBuffer>(*supplied->Buffer);
      const auto* data = audio->ReadData();
      Buffers_.push_back({audio->GetCount(), audio->GetChannels(), audio->GetBits(), audio->GetSampleRate(),
                          std::vector<uint8_t>(data, data + audio->GetSize())});
    }
  }
  if (supplied && OnBuffer) OnBuffer();
  return 0;
}

std::vector<std::string> TAudioRecorder::Events() {
  std::lock_guard lock(Guard);
  return Events_;
}

std::vector<TAudioRecorder::TBuffer> TAudioRecorder::Buffers() {
  std::lock_guard lock(Guard);
  return Buffers_;
}

size_t TAudioRecorder::BufferCount() {
  std::lock_guard lock(Guard);
  return Buffers_.size();
}

void TAudioRecorder::Clear() {
  std::lock_guard lock(Guard);
  Events_.clear();
  Buffers_.clear();
}

// Concatenates channel 0 of all recorded buffers in arrival order.
std::vector<int16_t> TAudioRecorder::Stream() {
  std::vector<int16_t> stream;
  for (const TBuffer& buffer : Buffers()) {
    const std::vector<int16_t> samples = buffer.Channel0();
    stream.insert(stream.end(), samples.begin(), samples.end());
  }
  return stream;
}

void TAudioRecorder::Destroying() {
  // The pin is released before the component's own teardown.
  Input_.reset();
  TComponent::Destroying();
}

TManualClock::TManualClock(TComponent* owner)
    : TComponent(owner), Output_(new TDnLkAudioSourcePin(this, nullptr, &Lock)) {}

void TManualClock::Tick() {
  // A silent buffer is sent on each Tick, so a downstream component gets buffers only when the
  // test calls it.
  const TRef<TDnAudioBuffer> buffer = MakeRef<TDnAudioBuffer>(44100, 1, 1024, 1, 16);
  buffer->Silence();
  Output_->SendBuffer(buffer);
}

void TManualClock::Destroying() {
  Output_.reset();
  TComponent::Destroying();
}

TRealSource::TRealSource(TComponent* owner)
    : TComponent(owner),
      Output_(new TKvLkRealSourcePin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) -> uint8_t {
            std::lock_guard lock(Guard);
            Upstream_.push_back(Describe(operation));
            return 0;
          },
          &Lock)) {}

// The start announces only a sample rate to the real-valued chain; Send wraps the samples in one
// buffer.
void TRealSource::Start(double sampleRate) { Output_->Notify(*MakeRef<TLkStartSampleRateOperation>(sampleRate)); }

void TRealSource::Send(const std::vector<double>& samples) {
  Output_->SendBuffer(MakeRef<TKvRealBuffer>(samples.data(), uint32_t(samples.size())));
}

void TRealSource::Stop() { Output_->SendStop(); }

std::vector<std::string> TRealSource::Upstream() {
  std::lock_guard lock(Guard);
  return Upstream_;
}

void TRealSource::Destroying() {
  Output_.reset();
  TComponent::Destroying();
}

TRealRecorder::TRealRecorder(TComponent* owner)
    : TComponent(owner),
      Input_(new TKvLkRealSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) -> uint8_t {
            std::lock_guard lock(Guard);
            Events_.push_back(Describe(operation));
            auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation);
            // Only real-valued buffers are copied; other operations are just logged.
            if (auto* real = supplied ? InterfaceOf<IKvRealBuffer>(*supplied->Buffer) : nullptr)
              Buffers_.emplace_back(real->ReadData(), real->ReadData() + real->GetCount());
            return 0;
          },
          &Lock)) {}

std::vector<std::string> TRealRecorder::Events() {
  std::lock_guard lock(Guard);
  return Events_;
}

std::vector<std::vector<double>> TRealRecorder::Buffers() {
  std::lock_guard lock(Guard);
  return Buffers_;
}

size_t TRealRecorder::BufferCount() {
  std::lock_guard lock(Guard);
  return Buffers_.size();
}

void TRealRecorder::Clear() {
  std::lock_guard lock(Guard);
  Events_.clear();
  Buffers_.clear();
}

void TRealRecorder::Destroying() {
  Input_.reset();
  TComponent::Destroying();
}

TAudioSource::TAudioSource(TComponent* owner)
    : TComponent(owner),
      Output_(new TDnLkAudioSourcePin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) -> uint8_t {
            std::lock_guard lock(Guard);
            Upstream_.push_back(Describe(operation));
            return 0;
          },
          &Lock)) {}

void TAudioSource::Start(const TDnWaveFormat& header) {
  Output_->Notify(*MakeRef<TLkStartWaveOperation>(header, false));
}

void TAudioSource::Send(const TRef<IDnAudioBuffer>& buffer) { Output_->SendBuffer(buffer); }

void TAudioSource::Stop() { Output_->SendStop(); }

std::vector<std::string> TAudioSource::Upstream() {
  std::lock_guard lock(Guard);
  return Upstream_;
}

void TAudioSource::Destroying() {
  Output_.reset();
  TComponent::Destroying();
}
