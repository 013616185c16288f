#include "components/DnAudioSink.h"

#include "components/ComponentPins.h"
#include "pins/LkOperations.h"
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

TDnAudioSink::TDnAudioSink(TComponent* owner)
    : TComponent(owner),
      InputPin_(new TDnLkAudioSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) { return Receive(operation); },
          &Lock)) {}

uint8_t TDnAudioSink::Receive(TLkNotifyOperation& operation) {
  const TLkLockSection section = Lock.WriteLock();
  if (!section) return 0;
  if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
    if (IDnAudioBuffer* buffer = supplied->Buffer ? InterfaceOf<IDnAudioBuffer>(*supplied->Buffer) : nullptr) {
      ++BufferCount_;
      OnBuffer(this, *buffer);
    }
  } else if (auto* start = OperationAs<TLkStartWaveOperation>(operation)) {
    OnStart(this, start->Header);
  } else if (OperationAs<TLkStopOperation>(operation)) {
    OnStop(this);
  }
  return 0;
}

void TDnAudioSink::Destroying() {
  FreePin(InputPin_);
  TComponent::Destroying();
}
