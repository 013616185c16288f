#include "components/KvRealSink.h"

#include "components/ComponentPins.h"
#include "pins/LkOperations.h"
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

TKvRealSink::TKvRealSink(TComponent* owner)
    : TComponent(owner),
      InputPin_(new TKvLkRealSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) { return Receive(operation); },
          &Lock)) {}

uint8_t TKvRealSink::Receive(TLkNotifyOperation& operation) {
  const TLkLockSection section = Lock.WriteLock();
  if (!section) return 0;
  if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
    if (IKvRealBuffer* buffer = supplied->Buffer ? InterfaceOf<IKvRealBuffer>(*supplied->Buffer) : nullptr) {
      ++BufferCount_;
      OnBuffer(this, *buffer);
    }
  } else if (auto* start = OperationAs<TLkStartSampleRateOperation>(operation)) {
    SampleRate_ = start->SampleRate;
    OnStart(this, start->SampleRate);
  } else if (OperationAs<TLkStopOperation>(operation)) {
    SampleRate_ = 0;
    OnStop(this);
  }
  return 0;
}

void TKvRealSink::Destroying() {
  FreePin(InputPin_);
  TComponent::Destroying();
}
