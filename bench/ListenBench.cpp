// The real sources, each beside plain work measured in the same run:
// - the delay from a buffer read by the capture thread (ALSA's file plugin over a null device) to
//   the same samples in the scope's committed data, as the window has it (through an audio-to-real
//   converter, committed by the scope's refresh timer on the window thread), beside a queued Qt
//   event carrying a copy of the samples from that thread to the window thread;
// - the part of that delay on the capture thread, up to the scope's intake, beside another thread
//   copying the samples into shared memory under a mutex when told;
// - the file source's work for one second of 44100 Hz stereo 16-bit audio (a WAV file read into
//   pooled audio buffers and sent), beside a plain sf_readf_short loop over the same second.
#include "components/DnAudioCapture.h"
#include "components/DnAudioFileSource.h"
#include "components/DnAudioToReal.h"
#include "display/scope/KvScope.h"
#include "pins/DnStreamTypes.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr uint32_t Frames = 1024;
constexpr int BuffersInDevice = 1024;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path path = fs::temp_directory_path() / ("listen-bench-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return dir;
}

// Owns what a benchmark makes and frees it through the component deleter.
template <class T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

// The capture device: buffer k of its file holds the value k + 1 in every sample.
void MakeCaptureDevice() {
  std::vector<int16_t> samples(size_t(Frames) * BuffersInDevice);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i / Frames + 1);
  const fs::path raw = WorkDir() / "device.raw";
  std::ofstream(raw, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
  const fs::path config = WorkDir() / "alsa.conf";
  std::ofstream(config) << "pcm.bench { type file slave.pcm { type null } file \"/dev/null\" infile \"" << raw.string()
                        << "\" format \"raw\" }\n";
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
}

// An audio sink that tells `OnBuffer` of every buffer that arrives, on the sending thread.
class TBenchSink : public TComponent {
public:
  explicit TBenchSink(std::function<void()> onBuffer)
      : TComponent(nullptr),
        OnBuffer(std::move(onBuffer)),
        Input(new TDnLkAudioSinkPin(
            this,
            [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
              if (OperationAs<TLkSuppliedBufferOperation>(operation)) OnBuffer();
              return uint8_t(0);
            },
            &Lock)) {}
  std::function<void()> OnBuffer;
  TLkLock Lock;
  TLkPinPtr<TDnLkAudioSinkPin> Input;

protected:
  void Destroying() override {
    Input.reset();
    TComponent::Destroying();
  }
};

// The first sink of the capture: holds the capture thread until the benchmark lets one buffer
// through, and notes when that buffer had been read.
class TGate {
public:
  // Lets the next buffer through; answers when it had been read.
  TClock::time_point Open() {
    std::unique_lock lock(Guard);
    ++Allowed;
    Changed.notify_all();
    Changed.wait(lock, [this] { return Passed == Allowed; });
    return ReadAt;
  }
  // Lets every buffer through from now on.
  void Close() {
    std::lock_guard lock(Guard);
    Closed = true;
    Changed.notify_all();
  }
  TOwned<TBenchSink> Sink{new TBenchSink([this] { Pass(); })};

private:
  void Pass() {
    std::unique_lock lock(Guard);
    Changed.wait(lock, [this] { return Closed || Allowed > Passed; });
    ReadAt = TClock::now();
    ++Passed;
    Changed.notify_all();
  }
  std::mutex Guard;
  std::condition_variable Changed;
  uint64_t Allowed = 0, Passed = 0;
  bool Closed = false;
  TClock::time_point ReadAt;
};

// The capture as the window links it: the gate first, then a converter into channel 0 of a scope.
struct TCaptureRig {
  TKvScope Scope{nullptr};
  TOwned<TDnAudioToReal> Converter{new TDnAudioToReal(nullptr)};
  TGate Gate;
  TOwned<TDnAudioCapture> Capture{new TDnAudioCapture(nullptr)};

  bool Start() {
    MakeCaptureDevice();
    Scope.resize(364, 205);
    Scope.show();
    if (Scope.Channels()->Count() == 0) Scope.Channels()->AddChannel();
    Converter->SetCountChannels(1);
    Capture->SetDevice("bench");
    Capture->AudioFormat()->SetChannels(1);
    Capture->AudioFormat()->SetSampleRate(44100);
    Capture->AudioFormat()->SetBufferSize(Frames);
    if (!Capture->OutputPin()->Connect(Gate.Sink->Input.get()) ||
        !Capture->OutputPin()->Connect(Converter->InputPin()) ||
        !Scope.Channels()->Channel(0).InputPin()->Connect(Converter->OutputPins()->GetPin(0)))
      return false;
    Capture->Start();
    return true;
  }
  ~TCaptureRig() {
    Gate.Close();
    Capture->Stop();
  }
  TKvScopeChannel& Channel() { return Scope.Channels()->Channel(0); }
};

void CaptureToScope(benchmark::State& state) {
  TCaptureRig rig;
  if (!rig.Start()) return state.SkipWithError("the chain cannot be linked");
  const std::vector<double>& committed = rig.Channel().Data().Y();
  double value = 0;
  for (auto _ : state) {
    const TClock::time_point read = rig.Gate.Open();
    value += 1;
    while (committed.empty() || committed.back() != value) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - read).count());
    if (value >= BuffersInDevice - 1) return state.SkipWithError("the device's file ran out");
  }
}

void CaptureToIntake(benchmark::State& state) {
  TCaptureRig rig;
  if (!rig.Start()) return state.SkipWithError("the chain cannot be linked");
  uint64_t buffers = 0;
  for (auto _ : state) {
    const TClock::time_point read = rig.Gate.Open();
    ++buffers;
    // Past the end of its file the device goes on reading (stale samples): only the time counts here.
    while (rig.Channel().StoredBuffers() < buffers) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - read).count());
  }
}

// A worker thread that, when told, copies a buffer's samples into shared memory under a mutex.
void MutexCopyReference(benchmark::State& state) {
  std::mutex guard;
  std::condition_variable told;
  uint64_t asked = 0;
  std::atomic<uint64_t> stored{0};
  std::atomic<bool> done{false};
  TClock::time_point began;
  std::vector<double> samples(Frames, 1.0), shared(Frames);
  std::thread worker([&] {
    for (uint64_t next = 1;; ++next) {
      {
        std::unique_lock lock(guard);
        told.wait(lock, [&] { return done || asked >= next; });
        if (done) return;
        began = TClock::now();
      }
      {
        std::lock_guard lock(guard);
        shared = samples;
      }
      stored = next;
    }
  });
  uint64_t count = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(guard);
      ++asked;
    }
    told.notify_one();
    ++count;
    while (stored < count) std::this_thread::yield();
    std::lock_guard lock(guard);
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - began).count());
  }
  {
    std::lock_guard lock(guard);
    done = true;
  }
  told.notify_one();
  worker.join();
}

void QueuedEventReference(benchmark::State& state) {
  std::vector<double> samples(Frames, 1.0), received;
  for (auto _ : state) {
    TClock::time_point sent;
    bool arrived = false;
    std::thread sender([&] {
      sent = TClock::now();
      QMetaObject::invokeMethod(
          qApp,
          [&, copy = samples] {
            received = copy;
            arrived = true;
          },
          Qt::QueuedConnection);
    });
    sender.join();
    while (!arrived) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - sent).count());
  }
}

// One second of 44100 Hz stereo 16-bit noise.
std::string MakeWavFile() {
  const std::string path = (WorkDir() / "second.wav").string();
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<short> samples(44100 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(i * 2654435761u >> 16);
  sf_writef_short(file, samples.data(), 44100);
  sf_close(file);
  return path;
}

constexpr int BuffersPerSecond = (44100 + Frames - 1) / Frames;

void FileSourceSecond(benchmark::State& state) {
  TOwned<TDnAudioFileSource> source(new TDnAudioFileSource(nullptr));
  TOwned<TBenchSink> discard(new TBenchSink([] {}));
  source->SetFileName(MakeWavFile());
  source->Open();
  source->SetLoop(true);
  // Pumped here, buffer by buffer, as an external clock would.
  source->SetClockSource(csExternal);
  if (!source->OutputPin()->Connect(discard->Input.get())) return state.SkipWithError("cannot link");
  source->Start();
  for (auto _ : state)
    for (int i = 0; i < BuffersPerSecond; ++i) source->PumpBuffer();
  source->Stop();
}

void SndfileLoopReference(benchmark::State& state) {
  const std::string path = MakeWavFile();
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  std::vector<short> buffer(size_t(Frames) * 2);
  for (auto _ : state) {
    for (int i = 0; i < BuffersPerSecond; ++i) {
      if (sf_readf_short(file, buffer.data(), Frames) < Frames) sf_seek(file, 0, SEEK_SET);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  sf_close(file);
}

BENCHMARK(CaptureToScope)
    ->Name("capture to committed scope data/capture, converter, scope refresh")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(QueuedEventReference)
    ->Name("capture to committed scope data/queued Qt event with a copy (reference)")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureToIntake)
    ->Name("capture to the scope's intake/capture thread through converter and scope")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MutexCopyReference)
    ->Name("capture to the scope's intake/another thread's copy under a mutex (reference)")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FileSourceSecond)->Name("file source, 1 s of 44100 Hz stereo/file source")->Unit(benchmark::kMicrosecond);
BENCHMARK(SndfileLoopReference)
    ->Name("file source, 1 s of 44100 Hz stereo/sf_readf_short loop (reference)")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int result = RunBenchmarks(argc, argv);
  fs::remove_all(WorkDir());
  return result;
}
