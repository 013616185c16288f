#pragma once

// Gets a real stream out of a chain: every buffer that reaches InputPin goes to OnBuffer, a start
// to OnStart (with the stream's sample rate) and a stop to OnStop. The events run on the thread
// that delivers (a clock or source thread, not the window thread), one at a time; a buffer is the
// sender's and stays valid for the call, so keep a reference (TRef) or copy what is needed later.
//
//   TKvRealSink sink(nullptr);
//   sink.OnBuffer = [](TObject*, IKvRealBuffer& buffer) { use(buffer.ReadData(), buffer.GetCount()); };
//   sink.InputPin()->Connect(converter.OutputPins()->GetPin(0));

#include "buffers/KvSimpleDataBuffer.h"
#include "pins/KvStreamTypes.h"
#include "pins/LkLock.h"
#include "platform/Event.h"

#include <atomic>
#include <cstdint>

// (Sender, the buffer that arrived).
using TKvRealBufferEvent = void(TObject* Sender, IKvRealBuffer& Buffer);
// (Sender, the samples per second of the stream that starts).
using TKvStreamStartEvent = void(TObject* Sender, double SampleRate);

class TKvRealSink : public TComponent {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvRealSink(TComponent* owner);

  TKvLkRealSinkPin* InputPin() const { return InputPin_.get(); }
  TEvent<TKvRealBufferEvent> OnBuffer;
  TEvent<TKvStreamStartEvent> OnStart;
  TEvent<TNotifyEvent> OnStop;

  // The rate of the stream that runs; 0 before a start and after a stop.
  double SampleRate() const { return SampleRate_; }
  // Buffers received so far.
  uint64_t BufferCount() const { return BufferCount_; }

protected:
  void Destroying() override;

private:
  uint8_t Receive(TLkNotifyOperation& operation);

  TLkLock Lock;
  TLkPinPtr<TKvLkRealSinkPin> InputPin_;
  std::atomic<double> SampleRate_{0};
  std::atomic<uint64_t> BufferCount_{0};
};
