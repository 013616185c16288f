// The note-channel analyser on a live 48000 Hz stream (a harmonic tone in noise, in buffers of 1024
// samples through its pins), beside the plain work of one 4096-point real transform per hop (Hann
// window, transform, magnitudes) measured in the same run. After the benchmarks it prints the
// analysis's accuracy and latency at every note of the 44100 Hz and 48000 Hz tables, beside what a
// plain single-transform peak picker gives on the same signals, and as its last line the cost in
// percent of one core.
#include "components/KvNoteChannelAnalyser.h"
#include "tests/components/NoteMeasurements.h"
#include "vector/PrimitiveBinding.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t Rate = 48000;
constexpr uint32_t Frames = 1024;
constexpr uint32_t Hop = 512;
// Four seconds: a whole number of buffers and of hops.
constexpr uint32_t Seconds = 4;
constexpr uint32_t Samples = Rate * Seconds;

template <class T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

// Sends real buffers as a live source does.
class TLiveSource : public TComponent {
public:
  TLiveSource()
      : TComponent(nullptr),
        Output(new TKvLkRealSourcePin(
            this, [](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation&) { return 0; }, &Lock)) {}
  TKvLkRealSourcePin* OutputPin() const { return Output.get(); }

protected:
  void Destroying() override {
    TLkBasicPin::Free(Output.get());
    (void)Output.release();
    TComponent::Destroying();
  }

private:
  TLkLock Lock;
  TLkPinPtr<TKvLkRealSourcePin> Output;
};

const std::vector<double>& Stream() {
  static const std::vector<double> samples =
      MakeTone(Rate, Seconds, {NoteFrequency(-5, 17), 8000, 9, false, 20, 1}, 11);
  return samples;
}

void BM_Analyser(benchmark::State& state) {
  TOwned<TLiveSource> source(new TLiveSource);
  TOwned<TKvNoteChannelAnalyser> analyser(new TKvNoteChannelAnalyser(nullptr));
  if (!analyser->InputPin()->Connect(source->OutputPin())) state.SkipWithError("not linked");
  source->OutputPin()->Notify(*MakeRef<TLkStartSampleRateOperation>(double(Rate)));
  const std::vector<double>& samples = Stream();
  // Each buffer of the stream as the source holds it, sent over and over.
  std::vector<TRef<TKvRealBuffer>> buffers;
  for (uint32_t at = 0; at < Samples; at += Frames) {
    buffers.push_back(MakeRef<TKvRealBuffer>(Frames));
    std::copy(samples.begin() + at, samples.begin() + at + Frames, buffers.back()->WriteData());
  }
  for (auto _ : state)
    for (const TRef<TKvRealBuffer>& buffer : buffers) source->OutputPin()->SendBuffer(buffer);
  benchmark::DoNotOptimize(analyser->LastPitch());
  if (analyser->LastPitch().NoteNumber() != -5) state.SkipWithError("the tone was not heard");
  source->OutputPin()->SendStop();
}

void BM_TransformPerHop(benchmark::State& state) {
  using namespace Primitives;
  constexpr int Order = 12, Length = 1 << Order;
  const TPrimitiveTable& primitives = BoundPrimitives();
  std::vector<double> window(Length), windowed(Length), spectrum(Length + 2), magnitudes(Length / 2 + 1);
  for (int n = 0; n < Length; ++n) window[size_t(n)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / Length);
  IppsFFTSpec_R_64f* record = nullptr;
  primitives.Audio.ippsFFTInitAlloc_R_64f(&record, Order, FftNoDivision, HintAccurate);
  const std::vector<double>& samples = Stream();
  for (auto _ : state)
    for (uint32_t end = Hop; end <= Samples; end += Hop) {
      const double* last = samples.data() + std::max<int64_t>(0, int64_t(end) - Length);
      primitives.Buffer.ippsMul_64f(last, window.data(), windowed.data(), Length);
      primitives.Audio.ippsFFTFwd_RToCCS_64f(windowed.data(), spectrum.data(), record, nullptr);
      primitives.Buffer.ippsMagnitude_64fc(reinterpret_cast<const Ipp64fc*>(spectrum.data()), magnitudes.data(),
                                           Length / 2 + 1);
      benchmark::DoNotOptimize(magnitudes.data());
    }
  primitives.Audio.ippsFFTFree_R_64f(record);
}

BENCHMARK(BM_Analyser)->Name("four seconds at 48000 Hz/note-channel analyser")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformPerHop)
    ->Name("four seconds at 48000 Hz/one 4096-point transform per hop (reference)")
    ->Unit(benchmark::kMillisecond);

void PrintAllFigures() {
  for (int32_t rate : {44100, 48000}) {
    std::printf("\n");
    PrintFigures(rate, MeasurePureTones(rate));
    for (const TToneKind& kind : ToneKinds) PrintFigures(rate, kind, MeasureRecognition(rate, kind));
    PrintFigures(rate, MeasureLatency(rate));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const TRatioReporter& reporter) {
    PrintAllFigures();
    const double analyser = reporter.Fastest("four seconds at 48000 Hz/note-channel analyser");
    const double reference = reporter.Fastest("four seconds at 48000 Hz/one 4096-point transform per hop (reference)");
    if (analyser > 0 && reference > 0)
      std::printf(
          "\nnote-channel analyser on a live 48000 Hz stream: %.2f %% of one core, %.2f x one 4096-point "
          "transform per hop\n",
          100 * analyser / (Seconds * 1e9), analyser / reference);
  });
}
