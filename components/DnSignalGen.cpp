/*
 * Generates test waves (tone, triangle, square, rising and falling sawtooth) as a clocked
 * generator. On each tick, Generate recomputes the relative frequency from Frequency and the
 * sample rate and composes one block of 16-bit mono samples in SampleBlock. It then copies that
 * block into every channel of the outgoing buffer at the buffer's container width. RunningPhase
 * carries the phase from one block to the next, and SecondPhase is kept half a cycle ahead for the
 * square wave; both are reset from Phase on each start. FrequencyPin mirrors Frequency, and a
 * value arriving on it goes through SetFrequency.
 */
#include "components/DnSignalGen.h"

#include "buffers/DnSampleCoding.h"
#include "components/DnSignalPhase.h"
#include "platform/Published.h"
#include "vector/PrimitiveBinding.h"

#include <algorithm>
#include <cmath>

using namespace Primitives;

namespace {

// The largest float within +-pi of the triangle primitive: float(pi) itself lies beyond it.
constexpr float SawtoothAsymmetry = 3.1415925f;
// This is the largest Ipp16s value. Amplitude is clamped to it, and the square wave's triangles
// are drawn at it.
constexpr Ipp16s FullScale = 32767;

// Whether a wave is defined at the relative frequency r (cycles per sample).
bool Periodic(double r) { return r > 0 && r < 0.5; }

}  // namespace

// SignalType defaults to atTone.
const TClassInfo& TDnSignalGen::StaticClassInfo() {
  static const TEnumNames<TDnSignalType> types = {{atTone, "atTone"},
                                                  {atTriangle, "atTriangle"},
                                                  {atSquare, "atSquare"},
                                                  {atSawToothUp, "atSawToothUp"},
                                                  {atSawToothDown, "atSawToothDown"}};
  return DefineClass<TDnSignalGen, TDnCommonGen>("TDnSignalGen", [](TPublished<TDnSignalGen>& p) {
    using T = TDnSignalGen;
    p.Enumeration("SignalType", types, &T::SignalType, &T::SetSignalType, atTone)
        .Float("Phase", &T::Phase, &T::SetPhase)
        .Integer("Amplitude", &T::Amplitude, &T::SetAmplitude)
        .Float("Frequency", &T::Frequency, &T::SetFrequency)
        .Float("Asymmetry", &T::Asymmetry, &T::SetAsymmetry)
        .Object("FrequencyPin", &T::FrequencyPin);
  });
}

// Because the pin's callback is SetFrequency, a value arriving through the pin is clamped in the
// same way as one set directly.
TDnSignalGen::TDnSignalGen(TComponent* owner)
    : TDnCommonGen(owner),
      FrequencyPin_(new TLkFloatIntStatePin(
          this, [this](TLkBasicPin*, float value) { SetFrequency(value); }, &ComponentLock())) {
  FrequencyPin_->SetValue(static_cast<float>(Frequency_));
  DeriveSecondPhase();
}

// This is half a cycle (pi) ahead of RunningPhase, wrapped by DnSignalPhase::Wrap.
void TDnSignalGen::DeriveSecondPhase() { SecondPhase = DnSignalPhase::Wrap(double(RunningPhase) + DnSignalPhase::Pi); }

// Re-deriving SecondPhase from the current RunningPhase keeps the square wave's two triangles half
// a period apart when the type changes mid-stream.
void TDnSignalGen::SetSignalType(TDnSignalType type) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section || type == SignalType_) return;
  SignalType_ = type;
  DeriveSecondPhase();
}

// Setting RunningPhase as well makes the new phase take effect from the next block, even while
// running.
void TDnSignalGen::SetPhase(float phase) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section || phase == Phase_) return;
  Phase_ = phase;
  RunningPhase = DnSignalPhase::Wrap(phase);
  DeriveSecondPhase();
}

// The amplitude is clamped into range: 40000 becomes 32767, and -5 becomes 0.
void TDnSignalGen::SetAmplitude(int32_t amplitude) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) Amplitude_ = std::clamp(amplitude, 0, int32_t(FullScale));
}

// The negated comparison also catches NaN, so negative and NaN values both become 0. An unchanged
// value leaves the pin alone.
void TDnSignalGen::SetFrequency(double frequency) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section) return;
  if (!(frequency >= 0)) frequency = 0;
  if (frequency == Frequency_) return;
  Frequency_ = frequency;
  FrequencyPin_->SetValue(static_cast<float>(frequency));
}

// NaN becomes 0; anything else is clamped to plus or minus pi.
void TDnSignalGen::SetAsymmetry(double asymmetry) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) Asymmetry_ = std::isnan(asymmetry) ? 0 : std::clamp(asymmetry, -DnSignalPhase::Pi, DnSignalPhase::Pi);
}

// The sawtooth state and both phases are reset before the base start runs, so every start begins
// at the set phase.
void TDnSignalGen::DoStart() {
  const TLkLockSection section = ComponentLock().WriteLock();
  if (!section) return;
  Sawtooth.Reset();
  RunningPhase = DnSignalPhase::Wrap(Phase_);
  DeriveSecondPhase();
  TDnCommonGen::DoStart();
}

// The rate is kept so that UpdatePeriod can turn Frequency into cycles per sample.
void TDnSignalGen::SampleRateChanged(double rate) {
  const TLkLockSection section = ComponentLock().WriteLock();
  if (!section) return;
  SampleRate = rate;
  UpdatePeriod();
}

// For example, 1000 Hz at 48000 gives r = 0.0208 and a PeriodLength of 48. A rate of 0 gives an
// infinite or NaN r, which is not periodic, so PeriodLength becomes 0.
void TDnSignalGen::UpdatePeriod() {
  RelativeFrequency = Frequency_ / SampleRate;
  // Only where it is defined: at 0 Hz, or at half the sample rate and above, there is no wave.
  PeriodLength = Periodic(RelativeFrequency) ? static_cast<int32_t>(std::nearbyint(1 / RelativeFrequency)) : 0;
}

// The length is the block's byte count halved, because the block holds one 16-bit sample per
// frame. A period of 0, or a failed composition, gives a silent block. This method never clears
// send and never sets stop.
void TDnSignalGen::Generate(TRef<IDnAudioBuffer>& buffer, bool&, bool&) {
  const int length = static_cast<int>(SampleBlock().GetCount() / 2);
  auto* block = reinterpret_cast<Ipp16s*>(SampleBlock().WriteData());
  UpdatePeriod();
  if (!PeriodLength || !Compose(block, length, RelativeFrequency)) BoundPrimitives().Buffer.ippsZero_16s(block, length);

  const uint32_t frames = std::min<uint32_t>(buffer->GetCount(), length);
  const uint32_t bytes = buffer->GetContainerBits() / 8;
  uint8_t* data = buffer->WriteData();
  for (uint32_t channel = 0; channel < buffer->GetChannels(); ++channel)
    DnSamples::CopyChannel({reinterpret_cast<const uint8_t*>(block), 2, 16},
                           {data + channel * bytes, int(buffer->GetBlockAlign()), buffer->GetContainerBits()},
                           int(frames));
}

// The tone and triangle primitives advance RunningPhase through the pointer they receive. The
// falling sawtooth is the rising one drawn with a negated amplitude.
bool TDnSignalGen::Compose(Ipp16s* block, int length, double r) {
  const TAudioPrimitives& audio = BoundPrimitives().Audio;
  const auto amplitude = static_cast<Ipp16s>(Amplitude_.load());
  switch (SignalType_) {
    case atTone:
      return audio.ippsTone_Direct_16s(block, length, amplitude, float(r), &RunningPhase, HintNone) == StsNoError;
    case atTriangle:
      return audio.ippsTriangle_Direct_16s(block, length, amplitude, float(r), float(Asymmetry_.load()),
                                           &RunningPhase) == StsNoError;
    case atSquare: return Square(block, length, float(r));
    case atSawToothUp: Sawtooth.Fill(block, length, amplitude, r, PeriodLength, RunningPhase); return true;
    case atSawToothDown: Sawtooth.Fill(block, length, -amplitude, r, PeriodLength, RunningPhase); return true;
  }
  return false;
}

// Two near-sawtooth triangles half a period apart and of opposite slope sum to +full scale over
// the first half of each period and -full scale over the second; the clamp brings that to the
// amplitude.
bool TDnSignalGen::Square(Ipp16s* block, int length, float r) {
  // The second block is rebuilt only when the length changes; it holds 2 bytes for each sample.
  if (!SecondBlock || int(SecondBlock->GetCount()) != 2 * length) SecondBlock = MakeRef<TKvBlockBuffer>(2 * length);
  auto* second = reinterpret_cast<Ipp16s*>(SecondBlock->WriteData());
  const TAudioPrimitives& audio = BoundPrimitives().Audio;
  const IppStatus falling =
      audio.ippsTriangle_Direct_16s(block, length, FullScale, r, SawtoothAsymmetry, &RunningPhase);
  const IppStatus rising =
      audio.ippsTriangle_Direct_16s(second, length, FullScale, r, -SawtoothAsymmetry, &SecondPhase);
  // Either failure makes Compose return false, so Generate outputs silence.
  if (falling != StsNoError || rising != StsNoError) return false;
  // The rising triangle is added into block in place, giving the square shape before clamping.
  audio.ippsAdd_16s_I(second, block, length);
  const auto amplitude = static_cast<Ipp16s>(Amplitude_.load());
  // With an amplitude of 10000, a sum near +32767 becomes 10000 and a sum near -32767 becomes
  // -10000.
  audio.ippsThreshold_LTValGTVal_16s_I(block, length, Ipp16s(-amplitude), Ipp16s(-amplitude), amplitude, amplitude);
  return true;
}

// The frequency pin is freed before the base's pins.
void TDnSignalGen::Destroying() {
  FreePin(FrequencyPin_);
  TDnCommonGen::Destroying();
}
