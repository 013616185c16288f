// A chain built in code: a clock generator ticks a signal generator, whose audio a converter turns
// into real samples for a sink. The sink counts what reaches it; the program waits for a number of
// buffers, stops the chain and checks their size and level against what it asked for.
#include "BufferTally.h"
#include "components/DnAudioToReal.h"
#include "components/DnGenericGen.h"
#include "components/DnSignalGen.h"
#include "components/KvRealSink.h"
#include "pins/LkLinkRefusal.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t SampleRate = 44100;
constexpr uint32_t Frames = 1024;  // samples per buffer
constexpr int32_t Amplitude = 16384;
constexpr double Frequency = 441;  // 100 samples a period: every period starts on its crest
constexpr int Wanted = 20;

// Both generators make mono 16-bit buffers of the same size at the same rate.
void SetFormat(TDnCommonGen& generator) {
  generator.AudioFormat()->SetChannels(1);
  generator.AudioFormat()->SetBits(16);
  generator.AudioFormat()->SetSampleRate(SampleRate);
  generator.AudioFormat()->SetBufferSize(Frames);
}

// Connect answers only yes or no; LinkRefusal says why not.
bool Link(TLkBasicPin* source, TLkBasicPin* sink) {
  if (sink->Connect(source)) return true;
  std::printf("link refused: %s\n", LinkRefusal(*sink, source).c_str());
  return false;
}

}  // namespace

int main() {
  // One owner for the whole chain: freeing it stops and frees everything it owns, newest first.
  std::unique_ptr<TComponent, TComponentDeleter> chain(new TComponent(nullptr));

  // The clock: a generic generator on its own clock thread, one tick per buffer period. It sends
  // silence; what matters is when.
  auto* clock = new TDnGenericGen(chain.get());
  SetFormat(*clock);
  clock->SetClockSource(csInternal);

  // The signal generator makes one buffer per tick that reaches its clock pin.
  auto* tone = new TDnSignalGen(chain.get());
  SetFormat(*tone);
  tone->SetClockSource(csExternal);
  tone->SetSignalType(atTone);
  tone->SetFrequency(Frequency);
  tone->SetAmplitude(Amplitude);

  // One channel in, one real stream out, scaled so that full scale is 1.
  auto* converter = new TDnAudioToReal(chain.get());
  converter->SetCountChannels(1);
  converter->SetNormalize(true);

  auto* sink = new TKvRealSink(chain.get());

  if (!Link(clock->OutputPin(), tone->ClockPin()) || !Link(tone->OutputPin(), converter->InputPin()) ||
      !Link(converter->OutputPins()->GetPin(0), sink->InputPin()))
    return 1;

  // The sink's events run on the clock thread, so what they share with main is guarded.
  TBufferTally tally(Wanted);
  std::atomic<double> rate{0};
  sink->OnStart = [&](TObject*, double sampleRate) { rate = sampleRate; };
  sink->OnBuffer = [&](TObject*, IKvRealBuffer& buffer) { tally.Take(buffer); };

  // Generators made in code are enabled but idle until Start. The tone first, so that the clock's
  // first tick already finds it running.
  tone->Start();
  clock->Start();
  tally.WaitFor(std::chrono::seconds(30));  // the wanted buffers take half a second
  clock->Stop();
  tone->Stop();
  // Freed while the variables its handlers use still exist; once it is gone nothing calls them.
  chain.reset();

  // The converter divides by 32768, the full scale of 16-bit samples.
  const double expectedPeak = Amplitude / 32768.0;
  std::printf("received %d buffers of %u samples at %.0f Hz, peak %.4f\n", tally.Buffers, tally.Size, rate.load(),
              tally.Peak);
  const bool ok = tally.Buffers == Wanted && tally.SameSize && tally.Size == Frames && rate == SampleRate &&
                  std::abs(tally.Peak - expectedPeak) < 1e-4;
  if (!ok)
    std::printf("expected %d buffers of %u samples at %u Hz, peak %.4f\n", Wanted, Frames, SampleRate, expectedPeak);
  return ok ? 0 : 1;
}
