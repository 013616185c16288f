#pragma once

// Gets an audio stream out of a chain: every audio buffer that reaches InputPin goes to OnBuffer,
// a start to OnStart (with the stream's format) and a stop to OnStop, on the thread that delivers,
// one at a time. The real streams' counterpart is TKvRealSink.

#include "buffers/DnSimpleAudioBuffer.h"
#include "pins/DnStreamTypes.h"
#include "pins/LkLock.h"
#include "platform/Event.h"

#include <atomic>
#include <cstdint>

// (Sender, the buffer that arrived).
using TDnAudioBufferEvent = void(TObject* Sender, IDnAudioBuffer& Buffer);
// (Sender, the format of the stream that starts).
using TDnAudioStartEvent = void(TObject* Sender, const TDnWaveFormat& Format);

class TDnAudioSink : public TComponent {
public:
  PUBLISHED_CLASS_INFO

  explicit TDnAudioSink(TComponent* owner);

  TDnLkAudioSinkPin* InputPin() const { return InputPin_.get(); }
  TEvent<TDnAudioBufferEvent> OnBuffer;
  TEvent<TDnAudioStartEvent> OnStart;
  TEvent<TNotifyEvent> OnStop;

  // Buffers received so far.
  uint64_t BufferCount() const { return BufferCount_; }

protected:
  void Destroying() override;

private:
  uint8_t Receive(TLkNotifyOperation& operation);

  TLkLock Lock;
  TLkPinPtr<TDnLkAudioSinkPin> InputPin_;
  std::atomic<uint64_t> BufferCount_{0};
};
