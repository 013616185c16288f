/*
 * Turns each channel of an audio stream into magnitude spectra, as a splitter subclass.
 * EmitChannel collects each decoded channel into a window of 2^Order samples. Windows are either
 * back-to-back or spaced (CollectSpaced), or overlapping by a step shorter than the window
 * (CollectOverlapping). Transform runs a real FFT on each full window with the record made at
 * start and sends the magnitudes, optionally in decibels, on the channel's output. It then sets
 * the peak frequency on the matching frequency pin and reports it through OnFrequencyResult.
 * Prepare on each start and Release on each stop increment Generation, so a collection can detect
 * that the stream changed while its lock was lent to a send.
 */
#include "components/DnSpectrum.h"

#include "buffers/KvSimpleDataBuffer.h"
#include "pins/LkStdTypes.h"
#include "platform/ErrorHook.h"
#include "platform/Published.h"
#include "vector/PrimitiveBinding.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Primitives;

namespace {

// fnNormalize, and any value not listed, maps to dividing the forward transform by N.
int FftFlag(TKvFourierNormalization normalization) {
  switch (normalization) {
    case fnNone: return FftNoDivision;
    case fnNormalizeSqrt: return FftDivBySqrtN;
    default: return FftDivForwardByN;
  }
}

// A buffer holds fewer than 2^32 bytes: the largest transform whose complex spectrum (16 bytes an
// element) one buffer can hold.
constexpr int32_t LargestBufferOrder = 27;

}  // namespace

// The defaults are Order 8, no window step, fnNormalize, no decibels and synchronized reports.
const TClassInfo& TDnSpectrum::StaticClassInfo() {
  static const TEnumNames<TKvFourierNormalization> normalizations = {
      {fnNone, "fnNone"}, {fnNormalize, "fnNormalize"}, {fnNormalizeSqrt, "fnNormalizeSqrt"}};
  static const TEnumNames<TDndBMode> modes = {
      {adbNone, "adbNone"}, {adbPower, "adbPower"}, {adbAmplitude, "adbAmplitude"}};
  return DefineClass<TDnSpectrum, TDnCommonSplitter>("TDnSpectrum", [](TPublished<TDnSpectrum>& p) {
    using T = TDnSpectrum;
    p.Integer("Order", &T::Order, &T::SetOrder, 8)
        .Unsigned("SamplingWindowStep", &T::SamplingWindowStep, &T::SetSamplingWindowStep, 0)
        .Enumeration("Normalization", normalizations, &T::Normalization, &T::SetNormalization, fnNormalize)
        .Enumeration("ModedB", modes, &T::ModedB, &T::SetModedB, adbNone)
        .Boolean("Synchronize", &T::Synchronize, &T::SetSynchronize, true)
        .Object("FrequencyOutputPins", &T::FrequencyOutputPins)
        .Event("OnFrequencyResult", &T::OnFrequencyResult);
  });
}

// This runs in the body, so the spectrum's own SetCountChannels and CreateOutputPin are used,
// giving two magnitude outputs and two frequency pins.
TDnSpectrum::TDnSpectrum(TComponent* owner)
    : TDnCommonSplitter(owner),
      FrequencyOutputPins_(std::make_unique<TLkPinList>(this, true, &ComponentLock())),
      Notifier([this] { ReportPeaks(); }) {
  SetCountChannels(2);
}

// The FFT record is owned here and is freed on destruction as well as on each stop.
TDnSpectrum::~TDnSpectrum() { FreeRecord(); }

// The new order applies only from the next start, because Prepare copies it into OrderInUse.
void TDnSpectrum::SetOrder(int32_t order) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) Order_ = std::clamp(order, MinOrder, MaxOrder);
}

// The step is read afresh for every buffer in EmitChannel, and FreshChannel seeds StepCounter with
// it.
void TDnSpectrum::SetSamplingWindowStep(uint32_t step) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) SamplingWindowStep_ = step;
}

void TDnSpectrum::SetNormalization(TKvFourierNormalization normalization) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section || normalization == Normalization_) return;
  Normalization_ = normalization;
  // The windows keep their length: the record is made again for the order in use, not for an
  // Order changed since the start.
  if (Record && !CreateRecord()) TransformSize_ = 0;
}

// The mode is read at each transform, so a change applies from the next window.
void TDnSpectrum::SetModedB(TDndBMode mode) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) ModedB_ = mode;
}

void TDnSpectrum::SetSynchronize(bool synchronize) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (section) Synchronize_ = synchronize;
}

// Peaks and the frequency pins follow the clamped output count. New peaks start at 0, pins are
// removed from the end, and each new pin depends on the input.
void TDnSpectrum::SetCountChannels(int32_t count) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section) return;
  TDnCommonSplitter::SetCountChannels(count);
  const int outputs = OutputPins()->GetCount();
  Peaks.resize(size_t(outputs), 0.0);
  TLkPinList& pins = *FrequencyOutputPins_;
  while (pins.GetCount() > outputs) pins.Delete(pins.GetCount() - 1);
  while (pins.GetCount() < outputs) {
    auto* pin = new TLkRealRangedSourcePin(this, &ComponentLock());
    pin->AddDependency(InputPin());
    pins.Add(pin);
  }
  // Channels added while a stream runs get windows of the length in use at once.
  if (TransformSize_ > 0)
    while (Channels.size() < size_t(outputs)) Channels.push_back(FreshChannel());
}

// Each output sends real-valued magnitude buffers and routes requests back through OutputCallback.
TKvLkSourcePin* TDnSpectrum::CreateOutputPin() {
  return new TKvLkRealSourcePin(this, OutputCallback(), &ComponentLock(), true);
}

// For example, order 8 with 2 channels needs 256 × (16 + 64) = 20480 bytes. Order 28 is refused
// outright, because 2^28 complex elements at 16 bytes each would need 2^32 bytes. If the reported
// memory is not positive, only the order limit applies.
bool TDnSpectrum::Affordable(int32_t order) const {
  if (order > LargestBufferOrder) return false;
  // Every channel's window, the record's tables, the spectrum and the magnitudes of one transform;
  // no more than half of the machine's memory.
  const double elements = std::ldexp(1.0, order);
  const double bytes = elements * (8.0 * double(std::max<size_t>(Channels.size(), 1)) + 64.0);
  const double memory = double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
  return memory <= 0 || bytes <= memory / 2;
}

// The old record is freed first, so on failure Record stays null and EmitChannel ignores all
// buffers. The record uses OrderInUse and the current normalization.
bool TDnSpectrum::CreateRecord() {
  FreeRecord();
  IppsFFTSpec_R_64f* record = nullptr;
  if (BoundPrimitives().Audio.ippsFFTInitAlloc_R_64f(&record, OrderInUse, FftFlag(Normalization_), HintAccurate) !=
      StsNoError)
    return false;
  Record = record;
  return true;
}

// The exchange clears Record before the free, so the member never points at a freed record.
void TDnSpectrum::FreeRecord() {
  if (Record) BoundPrimitives().Audio.ippsFFTFree_R_64f(std::exchange(Record, nullptr));
}

// The window length is the transform size in use, so a channel added mid-stream fits the running
// record.
TDnSpectrum::TChannelState TDnSpectrum::FreshChannel() const {
  TChannelState state;
  state.Window = MakeRef<TKvRealBuffer>(TransformSize_);
  state.StepCounter = SamplingWindowStep_;
  return state;
}

// For example, a 48000 Hz stream gives a Nyquist of 24000, while the start sent downstream carries
// the full rate.
void TDnSpectrum::StartStream(const TDnWaveFormat& header) {
  // The state is made before the start goes out: the lock is lent away while it travels.
  Prepare(header.SamplesPerSec / 2.0);
  BeginStream(header, *MakeRef<TLkStartSpectrumOperation>(double(header.SamplesPerSec)));
}

// Incrementing Generation first makes any collection still in flight stop after its current send.
// OrderInUse pins the window length for the whole stream.
void TDnSpectrum::Prepare(double nyquist) {
  ++Generation;
  Nyquist = nyquist;
  Bins = nullptr;
  TransformSize_ = 0;
  Channels.assign(size_t(CountChannels()), {});
  OrderInUse = Order_;
  // A transform that cannot be had fails the start: the stream runs on without spectra.
  if (!Affordable(OrderInUse) || !CreateRecord()) {
    Channels.clear();
    return;
  }
  // Order 8 gives 256-sample windows.
  TransformSize_ = 1u << OrderInUse;
  try {
    for (TChannelState& channel : Channels) channel = FreshChannel();
    Bins = MakeRef<TKvComplexBuffer>(TransformSize_);
  } catch (const std::exception&) {
    // After an allocation failure the error goes to the hook, and Release leaves the stream
    // running without spectra.
    PassErrorToHook("a spectrum's start");
    Release();
  }
}

// This is also called on failed starts, so it must leave a state in which EmitChannel returns
// early.
void TDnSpectrum::Release() {
  ++Generation;
  FreeRecord();
  TransformSize_ = 0;
  Channels.clear();
  Bins = nullptr;
}

void TDnSpectrum::StopStream() {
  Release();
  TDnCommonSplitter::StopStream();
}

// The splitter also converts a channel whose magnitude output is linked; this adds channels needed
// only for a peak report or a frequency pin.
bool TDnSpectrum::IsChannelWanted(uint32_t channel) {
  return OnFrequencyResult ||
         (int(channel) < FrequencyOutputPins_->GetCount() && FrequencyOutputPins_->GetPin(int(channel))->IsLinked());
}

// A channel's first window is always filled contiguously, because the step is 0 until FilledOnce
// is set. A step shorter than the window gives overlapping windows; a step of 0 or at least the
// window length gives spaced ones.
void TDnSpectrum::EmitChannel(uint32_t channel, IKvRealBuffer& buffer) {
  if (!Record || channel >= Channels.size()) return;
  const uint32_t n = TransformSize_;
  const uint32_t step = Channels[channel].FilledOnce ? SamplingWindowStep_.load() : 0;
  if (step != 0 && step < n) CollectOverlapping(channel, buffer.ReadData(), buffer.GetCount(), step);
  else CollectSpaced(channel, buffer.ReadData(), buffer.GetCount(), step);
}

// The checks confirm that the lock is still held, that no stop or restart happened, and that the
// channel still has its window, its peak slot and its frequency pin.
bool TDnSpectrum::StillCollecting(uint32_t channel, uint64_t generation) {
  return ComponentLock().HeldByCaller() && generation == Generation && Record && channel < Channels.size() &&
         channel < Peaks.size() && int(channel) < FrequencyOutputPins_->GetCount();
}

// For example, with n = 256, step 64 and a 200-sample buffer, three transforms each shift the
// window by 64 and append 64 new samples. The last 8 samples land at n-64, leaving 56 pending for
// the next buffer, which completes the window before its own steps.
void TDnSpectrum::CollectOverlapping(uint32_t channel, const double* samples, uint32_t length, uint32_t step) {
  const uint32_t n = TransformSize_;
  // Re-read after every transform: the channels may have been resized meanwhile.
  const auto state = [&]() -> TChannelState& { return Channels[channel]; };
  const auto window = [&] { return state().Window->ModifyData(); };
  uint32_t offset = 0;
  if (const uint32_t pending = state().Pending; pending != 0) {
    // A buffer shorter than what is missing fills what it can and leaves the rest pending.
    const uint32_t taken = std::min(pending, length);
    std::memcpy(window() + n - pending, samples, taken * sizeof(double));
    state().Pending = pending - taken;
    offset = taken;
    if (state().Pending != 0 || !Transform(channel)) return;
  }
  const uint32_t rest = length - offset;
  for (uint32_t j = 0; j < rest / step; ++j) {
    double* const to = window();
    std::memmove(to, to + step, (n - step) * sizeof(double));
    std::memcpy(to + n - step, samples + offset + j * step, step * sizeof(double));
    if (!Transform(channel)) return;
  }
  if (const uint32_t remainder = rest % step; remainder != 0) {
    double* const to = window();
    std::memmove(to, to + step, (n - step) * sizeof(double));
    std::memcpy(to + n - step, samples + length - remainder, remainder * sizeof(double));
    state().Pending = step - remainder;
  }
}

// For example, with n = 256 and step 1000, a window that has just ended leaves StepCounter at 256.
// A 512-sample buffer is then all gap (StepCounter becomes 768). The next buffer skips 232
// samples, fills 256 and transforms, then counts its last 24 toward the next gap. So windows start
// every 1000 samples.
void TDnSpectrum::CollectSpaced(uint32_t channel, const double* samples, uint32_t length, uint32_t step) {
  const uint32_t n = TransformSize_;
  // Re-read after every transform: the channels may have been resized meanwhile.
  const auto state = [&]() -> TChannelState& { return Channels[channel]; };
  uint32_t offset = 0, remaining = length, space = n - state().Fill;
  if (step != 0) {
    if (state().StepCounter > step) state().StepCounter -= step;
    if (state().Fill == 0) {
      // Between two windows: the gap is skipped first.
      if (remaining < step - state().StepCounter) {
        state().StepCounter += remaining;
        return;
      }
      offset = step - state().StepCounter;
      remaining -= offset;
      space = n;
      state().StepCounter = 0;
    }
  }
  while (remaining > 0) {
    double* const window = state().Window->ModifyData();
    if (remaining < space) {
      std::memcpy(window + state().Fill, samples + offset, remaining * sizeof(double));
      state().Fill += remaining;
      state().StepCounter += remaining;
      return;
    }
    std::memcpy(window + state().Fill, samples + offset, space * sizeof(double));
    state().StepCounter += space;
    remaining -= space;
    offset += space;
    state().FilledOnce = true;
    state().Fill = 0;
    if (!Transform(channel)) return;
    space = n;
    if (step == 0) continue;
    if (state().StepCounter > step) state().StepCounter -= step;
    if (step - state().StepCounter >= remaining) {
      state().StepCounter += remaining;
      return;
    }
    const uint32_t gap = step - state().StepCounter;
    offset += gap;
    remaining -= gap;
    state().StepCounter = 0;
  }
}

// Only the first n/2 bins are measured. For a real input the remaining bins mirror them.
bool TDnSpectrum::Transform(uint32_t channel) {
  const uint32_t n = TransformSize_, half = n / 2;
  const uint64_t generation = Generation;
  const TAudioPrimitives& audio = BoundPrimitives().Audio;
  Ipp64fc* bins = Bins->WriteData();
  audio.ippsFFTFwd_RToCCS_64f(Channels[channel].Window->ReadData(), reinterpret_cast<Ipp64f*>(bins), Record, nullptr);
  audio.ippsConjCcs_64fc_I(bins, int(n));
  const TRef<TKvRealBuffer> magnitudes = MakeRef<TKvRealBuffer>(half);
  double* values = magnitudes->WriteData();
  BoundPrimitives().Buffer.ippsMagnitude_64fc(bins, values, int(half));
  // The DC bin is zeroed, so a constant offset never wins as the peak.
  values[0] = 0;
  if (const TDndBMode mode = ModedB_; mode != adbNone) {
    const double factor = mode == adbPower ? 10 : 20;
    // Power uses 10·log10 and amplitude 20·log10; a zero magnitude gets DecibelFloor, because its
    // logarithm is undefined.
    for (uint32_t k = 1; k < half; ++k) values[k] = values[k] > 0 ? factor * std::log10(values[k]) : DecibelFloor;
  }
  // The lock is lent away while a send travels: whatever another thread changed meanwhile (a
  // stop, a new start, fewer channels) ends the collection of this buffer.
  static_cast<TKvLkRealSourcePin*>(OutputPin(channel))->SendBuffer(magnitudes);
  if (!StillCollecting(channel, generation)) return false;

  auto* frequencyPin = static_cast<TLkRealRangedSourcePin*>(FrequencyOutputPins_->GetPin(int(channel)));
  // If no one listens for the peak, the search is skipped and the stored peak is 0.
  if (!OnFrequencyResult && !frequencyPin->IsLinked()) {
    Peaks[channel] = 0;
    return true;
  }
  // The first of equal maxima wins.
  const uint32_t peak = uint32_t(std::max_element(values, values + half) - values);
  // For example, with n = 256 (half = 128) and a Nyquist of 24000, bin 16 gives 3000 Hz.
  const double frequency = Peaks[channel] = peak * Nyquist / half;
  // In synchronized mode the report goes through Notifier, whose callback ReportPeaks reports
  // every channel's stored peak; otherwise the handler is called here for this channel only.
  if (Synchronize_) Notifier.Notify(true);
  else OnFrequencyResult(this, int32_t(channel), frequency, Nyquist);
  // The handler may have stopped, restarted or resized the splitter, so the checks run again
  // before the pin is touched, and once more after it.
  if (!StillCollecting(channel, generation)) return false;
  static_cast<TLkRealRangedSourcePin*>(FrequencyOutputPins_->GetPin(int(channel)))->SetValue(frequency, 0, Nyquist);
  return StillCollecting(channel, generation);
}

// This reports under a read lock, including peaks of 0 for channels whose peak was not searched.
void TDnSpectrum::ReportPeaks() {
  const TLkLockSection section = ComponentLock().ReadLock();
  if (!section) return;
  for (size_t channel = 0; channel < Peaks.size(); ++channel)
    OnFrequencyResult(this, int32_t(channel), Peaks[channel], Nyquist);
}

void TDnSpectrum::Destroying() {
  // The frequency outputs are fed from the input's deliveries too.
  FreeInput();
  FrequencyOutputPins_->Clear();
  TDnCommonSplitter::Destroying();
}
