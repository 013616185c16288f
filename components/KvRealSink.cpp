/*
 * Publishes the sink's input pin and its three events, and keeps the running stream's rate from
 * start and stop notices.
 */
#include "components/KvRealSink.h"

#include "platform/Published.h"

const TClassInfo& TKvRealSink::StaticClassInfo() {
  return DefineClass<TKvRealSink, TComponent>("TKvRealSink", [](TPublished<TKvRealSink>& p) {
    using T = TKvRealSink;
    p.Object("InputPin", &T::InputPin)
        .Event("OnBuffer", &T::OnBuffer)
        .Event("OnStart", &T::OnStart)
        .Event("OnStop", &T::OnStop);
  });
}

void TKvRealSink::Notice(TLkNotifyOperation& operation) {
  if (auto* start = OperationAs<TLkStartSampleRateOperation>(operation)) {
    // Stored before OnStart runs, so a handler that reads SampleRate sees the new rate.
    SampleRate_ = start->SampleRate;
    OnStart(this, start->SampleRate);
  } else if (OperationAs<TLkStopOperation>(operation)) {
    SampleRate_ = 0;
  }
}
