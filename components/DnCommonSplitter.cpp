/*
 * Splits an interleaved audio stream arriving at one input into one real-valued buffer per
 * channel, with one output pin per channel. Every operation at the input is handled under the
 * component's write lock and sent to a virtual stream hook. A start-wave goes to StartStream, and
 * BeginStream stores the header that later buffers are decoded with. Each later buffer is decoded
 * channel by channel into a TKvRealBuffer and passed to EmitChannel. Requests coming back from an
 * output go upstream through the input, except stream queries, which the splitter answers itself.
 * Subclasses supply the output pins, which channels they want and what becomes of each channel.
 */
#include "components/DnCommonSplitter.h"

#include "buffers/DnSampleCoding.h"
#include "buffers/KvSimpleDataBuffer.h"
#include "components/ComponentPins.h"
#include "platform/Published.h"
#include "vector/PrimitiveBinding.h"

#include <algorithm>
#include <cstring>

const TClassInfo& TDnCommonSplitter::StaticClassInfo() {
  // CountChannels is published with a default of 2; the pins are published as owned objects.
  return DefineClass<TDnCommonSplitter, TComponent>("TDnCommonSplitter", [](TPublished<TDnCommonSplitter>& p) {
    using T = TDnCommonSplitter;
    p.Integer("CountChannels", &T::CountChannels, &T::SetCountChannels, 2)
        .Object("InputPin", &T::InputPin)
        .Object("OutputPins", &T::OutputPins);
  });
}

// No output pins are made here: they come from SetCountChannels, through the subclass's
// CreateOutputPin.
TDnCommonSplitter::TDnCommonSplitter(TComponent* owner)
    : TComponent(owner),
      InputPin_(new TDnLkAudioSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
            return InputHandler(operation);
          },
          &Lock)),
      OutputPins_(std::make_unique<TLkPinList>(this, true, &Lock)) {}

// Each output made by a subclass gets this callback, so that an operation coming back from
// downstream reaches OutputHandler with the pin it came through.
TLkReceiveCallback TDnCommonSplitter::OutputCallback() {
  return [this](TLkBasicPin* pin, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
    return OutputHandler(pin, operation);
  };
}

// The cast holds because every pin in the list comes from CreateOutputPin.
TKvLkSourcePin* TDnCommonSplitter::OutputPin(uint32_t index) const {
  return static_cast<TKvLkSourcePin*>(OutputPins_->GetPin(int(index)));
}

// A refused lock changes nothing. The count is clamped first, so 0 becomes 1. Pins are removed
// from the end, so the surviving channels keep their indexes, and each new pin depends on the
// input.
void TDnCommonSplitter::SetCountChannels(int32_t count) {
  const TLkLockSection section = Lock.SettingLock();
  if (!section) return;
  count = std::clamp(count, 1, MaxChannels);
  CountChannels_ = count;
  while (OutputPins_->GetCount() > count) OutputPins_->Delete(OutputPins_->GetCount() - 1);
  while (OutputPins_->GetCount() < count) {
    TKvLkSourcePin* pin = CreateOutputPin();
    pin->AddDependency(InputPin_.get());
    OutputPins_->Add(pin);
  }
}

// Always answers 0. A supplied buffer that is missing or not audio is dropped, and any operation
// not listed here is ignored.
uint8_t TDnCommonSplitter::InputHandler(TLkNotifyOperation& operation) {
  const TLkLockSection section = Lock.WriteLock();
  if (!section) return 0;
  if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
    if (auto* audio = supplied->Buffer ? InterfaceOf<IDnAudioBuffer>(*supplied->Buffer) : nullptr)
      ProcessBuffer(*audio);
  } else if (auto* start = OperationAs<TLkStartWaveOperation>(operation)) {
    StartStream(start->Header);
  } else if (OperationAs<TLkStopOperation>(operation)) {
    StopStream();
  } else if (OperationAs<TLkKvResumeOperation>(operation)) {
    ResumeStream();
  }
  return 0;
}

// Only the stream query takes the lock here. Every other operation is passed on, and the handler
// that receives it takes the lock itself.
uint8_t TDnCommonSplitter::OutputHandler(TLkBasicPin* pin, TLkNotifyOperation& operation) {
  if (OperationAs<TLkQueryStreamOperation>(operation)) {
    const TLkLockSection section = Lock.WriteLock();
    if (!section) return 0;
    // A channel beyond the stream carries nothing: the asking input learns to ignore it.
    if (OutputPins_->IndexOf(pin) >= int(StreamHeader_.Channels)) pin->Notify(*MakeRef<TLkIgnoreStreamOperation>());
    return 0;
  }
  // Without an input (taken out first when the splitter goes) the splitter answers itself.
  if (InputPin_ && InputPin_->IsLinked()) return InputPin_->Notify(operation);
  return InputHandler(operation);
}

// The same operation object goes to every output, in list order.
void TDnCommonSplitter::SendToAllOutputs(TLkNotifyOperation& operation) {
  for (int i = 0; i < OutputPins_->GetCount(); ++i) OutputPins_->GetPin(i)->Notify(operation);
}

void TDnCommonSplitter::BeginStream(const TDnWaveFormat& header, TLkNotifyOperation& start) {
  StreamHeader_ = header;
  SendToAllOutputs(start);
}

void TDnCommonSplitter::StopStream() { SendToAllOutputs(*MakeRef<TLkStopOperation>()); }

void TDnCommonSplitter::ResumeStream() { SendToAllOutputs(*MakeRef<TLkKvResumeOperation>()); }

// The header is copied so that the comparison after each channel can tell whether a new start
// replaced it. For example, stereo 24-bit needs a BlockAlign of at least 6 bytes.
void TDnCommonSplitter::ProcessBuffer(IDnAudioBuffer& buffer) {
  const TDnWaveFormat header = StreamHeader_;
  const uint32_t channels = header.Channels, container = header.ContainerBits;
  if (container != 8 && container != 16 && container != 24 && container != 32) return;
  // A header whose frames cannot hold its channels would make the reads run past the samples.
  if (header.BlockAlign < channels * (container / 8)) return;
  // A 6-channel stream split into 2 outputs yields only channels 0 and 1. A channel that is
  // neither wanted nor linked is not converted at all.
  for (uint32_t channel = 0; channel < std::min<uint32_t>(channels, uint32_t(OutputPins_->GetCount())); ++channel) {
    if (!IsChannelWanted(channel) && !OutputPin(channel)->IsLinked()) continue;
    TRef<IKvRealBuffer> real;
    switch (container) {
      case 8: real = Convert8(channel, buffer); break;
      case 16: real = Convert16(channel, buffer); break;
      case 24: real = Convert24(channel, buffer); break;
      default: real = Convert32(channel, buffer); break;
    }
    EmitChannel(channel, *real);
    // The lock is lent away while a channel travels: a stop or a new start meanwhile ends the
    // split of this buffer (fewer outputs end the loop by its condition).
    if (!Lock.HeldByCaller() || std::memcmp(&header, &StreamHeader_, sizeof header) != 0) return;
  }
}

// The frame count drops any partial frame at the end: 1001 bytes at a BlockAlign of 4 give 250
// frames. Channel 1 of a 16-bit stream starts at byte 2 of each frame.
template <uint32_t Container>
TRef<IKvRealBuffer> TDnCommonSplitter::ConvertChannel(uint32_t channel, IDnAudioBuffer& buffer) {
  const uint32_t step = StreamHeader_.BlockAlign;
  const uint32_t frames = buffer.GetSize() / step;
  const TRef<TKvRealBuffer> real = MakeRef<TKvRealBuffer>(frames);
  const uint8_t* from = buffer.ReadData() + channel * (Container / 8);
  double* to = real->WriteData();
  if constexpr (Container == 16) {
    // One channel of contiguous 16-bit samples (a mono stream) goes through the conversion
    // primitive; dividing by 32768 is its scale factor 15, exact as the division.
    if (step == 2) {
      Primitives::BoundPrimitives().Buffer.ippsConvert_16s64f_Sfs(reinterpret_cast<const Primitives::Ipp16s*>(from), to,
                                                                  int(frames), GetNormalize() ? 15 : 0);
      return real;
    }
  }
  // The full scale of the container as the table of codings has it: 128, 32768, 8388608, 2^31.
  const double scale = GetNormalize() ? 1.0 / double(int64_t(1) << (Container - 1)) : 1.0;
  // Each frame advances by the whole BlockAlign, which skips the other channels' bytes.
  for (uint32_t frame = 0; frame < frames; ++frame, from += step)
    to[frame] = DnSamples::ReadValue(from, Container) * scale;
  return real;
}

// Each width gets its own instance of ConvertChannel, so the container is a constant inside that
// instance.
TRef<IKvRealBuffer> TDnCommonSplitter::Convert8(uint32_t channel, IDnAudioBuffer& buffer) {
  return ConvertChannel<8>(channel, buffer);
}
TRef<IKvRealBuffer> TDnCommonSplitter::Convert16(uint32_t channel, IDnAudioBuffer& buffer) {
  return ConvertChannel<16>(channel, buffer);
}
TRef<IKvRealBuffer> TDnCommonSplitter::Convert24(uint32_t channel, IDnAudioBuffer& buffer) {
  return ConvertChannel<24>(channel, buffer);
}
TRef<IKvRealBuffer> TDnCommonSplitter::Convert32(uint32_t channel, IDnAudioBuffer& buffer) {
  return ConvertChannel<32>(channel, buffer);
}

// This is separate so that subclasses can drop the input before anything else.
void TDnCommonSplitter::FreeInput() {
  if (InputPin_) FreePin(InputPin_);
}

// The input goes first, so operations arriving at outputs during teardown are answered by the
// splitter itself and not sent upstream.
void TDnCommonSplitter::Destroying() {
  FreeInput();
  OutputPins_->Clear();
  TComponent::Destroying();
}
