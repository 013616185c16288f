#pragma once

// What TKvRealSink and TDnAudioSink share: a component with one sink pin whose buffers go to
// OnBuffer and whose stop goes to OnStop, on the thread that delivers, one at a time; the derived
// class tells a start in the terms of its stream.

#include "components/ComponentPins.h"
#include "pins/LkLock.h"
#include "pins/LkOperations.h"
#include "platform/Event.h"

#include <atomic>
#include <cstdint>

template <class Pin, class Data>
class TStreamSink : public TComponent {
public:
  // (Sender, the buffer that arrived).
  using TBufferEvent = void(TObject* Sender, Data& Buffer);

  explicit TStreamSink(TComponent* owner)
      : TComponent(owner),
        InputPin_(new Pin(
            this,
            [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) { return Receive(operation); },
            &Lock)) {}

  Pin* InputPin() const { return InputPin_.get(); }
  TEvent<TBufferEvent> OnBuffer;
  TEvent<TNotifyEvent> OnStop;

  // Buffers received so far.
  uint64_t BufferCount() const { return BufferCount_; }

protected:
  // A start, stop or other notice that is not a buffer; under the lock.
  virtual void Notice(TLkNotifyOperation& operation) = 0;

  void Destroying() override {
    FreePin(InputPin_);
    TComponent::Destroying();
  }

private:
  uint8_t Receive(TLkNotifyOperation& operation) {
    const TLkLockSection section = Lock.WriteLock();
    if (!section) return 0;
    if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
      if (Data* buffer = supplied->Buffer ? InterfaceOf<Data>(*supplied->Buffer) : nullptr) {
        ++BufferCount_;
        OnBuffer(this, *buffer);
      }
    } else {
      Notice(operation);
      if (OperationAs<TLkStopOperation>(operation)) OnStop(this);
    }
    return 0;
  }

  TLkLock Lock;
  TLkPinPtr<Pin> InputPin_;
  std::atomic<uint64_t> BufferCount_{0};
};
