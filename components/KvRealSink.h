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
#include "components/StreamSink.h"
#include "pins/KvStreamTypes.h"

#include <atomic>

using TKvRealBufferEvent = TStreamSink<TKvLkRealSinkPin, IKvRealBuffer>::TBufferEvent;
// (Sender, the samples per second of the stream that starts).
using TKvStreamStartEvent = void(TObject* Sender, double SampleRate);

class TKvRealSink : public TStreamSink<TKvLkRealSinkPin, IKvRealBuffer> {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvRealSink(TComponent* owner) : TStreamSink(owner) {}

  TEvent<TKvStreamStartEvent> OnStart;
  // The rate of the stream that runs; 0 before a start and after a stop.
  double SampleRate() const { return SampleRate_; }

protected:
  void Notice(TLkNotifyOperation& operation) override;

private:
  std::atomic<double> SampleRate_{0};
};
