/*
 * Publishes the sink's input pin and three events; of the notices that arrive, only a stream start
 * is handled here, and it raises OnStart with that start's header.
 */
#include "components/DnAudioSink.h"

#include "platform/Published.h"

const TClassInfo& TDnAudioSink::StaticClassInfo() {
  return DefineClass<TDnAudioSink, TComponent>("TDnAudioSink", [](TPublished<TDnAudioSink>& p) {
    using T = TDnAudioSink;
    p.Object("InputPin", &T::InputPin)
        .Event("OnBuffer", &T::OnBuffer)
        .Event("OnStart", &T::OnStart)
        .Event("OnStop", &T::OnStop);
  });
}

void TDnAudioSink::Notice(TLkNotifyOperation& operation) {
  if (auto* start = OperationAs<TLkStartWaveOperation>(operation)) OnStart(this, start->Header);
}
