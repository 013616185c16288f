#pragma once

// Gets an audio stream out of a chain: every audio buffer that reaches InputPin goes to OnBuffer,
// a start to OnStart (with the stream's format) and a stop to OnStop, on the thread that delivers,
// one at a time. The real streams' counterpart is TKvRealSink.

#include "buffers/DnSimpleAudioBuffer.h"
#include "components/StreamSink.h"
#include "pins/DnStreamTypes.h"

using TDnAudioBufferEvent = TStreamSink<TDnLkAudioSinkPin, IDnAudioBuffer>::TBufferEvent;
// (Sender, the format of the stream that starts).
using TDnAudioStartEvent = void(TObject* Sender, const TDnWaveFormat& Format);

class TDnAudioSink : public TStreamSink<TDnLkAudioSinkPin, IDnAudioBuffer> {
public:
  PUBLISHED_CLASS_INFO

  explicit TDnAudioSink(TComponent* owner) : TStreamSink(owner) {}

  TEvent<TDnAudioStartEvent> OnStart;

protected:
  void Notice(TLkNotifyOperation& operation) override;
};
