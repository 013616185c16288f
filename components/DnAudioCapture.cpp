#include "components/DnAudioCapture.h"

#include "buffers/DnSimpleAudioBuffer.h"
#include "components/AlsaCapturePcm.h"
#include "platform/ErrorHook.h"
#include "platform/Published.h"

const TClassInfo& TDnAudioCapture::StaticClassInfo() {
  return DefineClass<TDnAudioCapture, TComponent>("TDnAudioCapture", [](TPublished<TDnAudioCapture>& p) {
    using T = TDnAudioCapture;
    p.Object("OutputPin", &T::OutputPin)
        .Object("EnablePin", &T::EnablePin)
        .String("Device", &T::Device, &T::SetDevice, std::string(DefaultDevice))
        .Object("AudioFormat", &T::AudioFormat)
        .Boolean("Enabled", &T::Enabled, &T::SetEnabled, false)
        .Event("OnError", &T::OnError);
  });
}

TDnAudioCapture::TDnAudioCapture(TComponent* owner)
    : TComponent(owner),
      OutputPin_(new TDnLkAudioSourcePin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
            return OutputOperation(operation);
          },
          &Lock)),
      EnablePin_(new TLkBoolStatePin(
          this, [this](TLkBasicPin*, bool value) { SetEnabled(value); }, &Lock)),
      AudioFormat_(std::make_unique<TDnAudioFormat>(this)),
      FailureNotice([this] { ThreadEnded(); }) {
  GuardWithLock(*AudioFormat_, Lock);
}

std::string TDnAudioCapture::Device() const {
  std::lock_guard guard(DeviceGuard);
  return Device_;
}

void TDnAudioCapture::SetDevice(const std::string& device) {
  std::lock_guard guard(DeviceGuard);
  Device_ = device;
}

void TDnAudioCapture::SetAudioFormat(const TDnAudioFormat& format) { AudioFormat_->Assign(format); }

uint64_t TDnAudioCapture::Overruns() const { return Pcm ? Pcm->Overruns() : LastOverruns; }

std::vector<TDnCaptureDevice> TDnAudioCapture::Devices() { return AlsaCaptureDevices(); }

void TDnAudioCapture::SetEnabled(bool enabled) {
  if (Thread && Thread->IsCurrent()) {
    // Asked on its own thread (through a linked pin): the loop ends there and the main thread
    // finishes the stop, as after a failure.
    if (!enabled) {
      Pcm->Wake();
      FailureNotice.Notify(true);
    }
    return;
  }
  const TLkLockSection section = Lock.SettingLock();
  if (!section || enabled == Enabled_) return;
  // While the layout is read the value is only recorded: Loaded starts it.
  if (enabled && !IsLoading() && !IsDesigning()) StartCapture();
  if (!enabled) StopCapture();
  Enabled_ = enabled;
  EnablePin_->SetValue(enabled);
}

void TDnAudioCapture::Loaded() {
  TComponent::Loaded();
  const TLkLockSection section = Lock.WriteLock();
  if (!section || !Enabled_ || IsDesigning() || Thread) return;
  try {
    StartCapture();
  } catch (const EDnAudioCaptureError& error) {
    // A layout that asks for a device that is not there still loads; the failure is told as one
    // that ended the capture.
    Enabled_ = false;
    EnablePin_->SetValue(false);
    TellFailure(error.what());
  }
}

void TDnAudioCapture::StartCapture() {
  const TDnAudioFormat& format = *AudioFormat_;
  Pcm = std::make_unique<TAlsaCapturePcm>(
      Device(), TAlsaCaptureFormat{format.SampleRate(), format.Bits(), format.Channels()}, format.BufferSize());
  Running = format.Format();
  RunningFrames = format.BufferSize();
  OutputPin_->Notify(*MakeRef<TLkStartWaveOperation>(Running, false));
  Thread = std::make_unique<TEzThread>(NameOrClass() + ".Capture", [this] { CaptureLoop(); });
}

void TDnAudioCapture::StopCapture() {
  if (!Thread) return;
  {
    // Held while the thread ends: a send it begins meanwhile gives up at once.
    const TLkLockSection stop = Lock.StopLock();
    Pcm->Wake();
    Thread.reset();
    LastOverruns = Pcm->Overruns();
    Pcm.reset();
  }
  OutputPin_->Notify(*MakeRef<TLkEndStopOperation>());
}

void TDnAudioCapture::CaptureLoop() {
  try {
    for (;;) {
      TRef<IDnAudioBuffer> buffer(new TDnAudioBuffer(Running.SamplesPerSec, Running.ChannelMask, RunningFrames,
                                                     Running.Channels, Running.ValidBits));
      // The device writes straight into the buffer's samples.
      if (!Pcm->Read(buffer->WriteData(), RunningFrames)) return;
      const TLkLockSection section = Lock.WriteLock();
      if (!section) return;  // a stop is pending
      OutputPin_->SendBuffer(buffer);
    }
  } catch (const EDnAudioCaptureError& error) {
    TellFailure(error.what());
  }
}

void TDnAudioCapture::TellFailure(std::string failure) {
  {
    std::lock_guard guard(FailureGuard);
    Failure = std::move(failure);
  }
  FailureNotice.Notify(true);
}

void TDnAudioCapture::ThreadEnded() {
  std::string failure;
  {
    std::lock_guard guard(FailureGuard);
    std::swap(failure, Failure);
  }
  SetEnabled(false);
  if (failure.empty()) return;
  if (OnError) OnError(this, failure);
  else PassErrorToHook(std::make_exception_ptr(EDnAudioCaptureError(failure)), "a capture device");
}

uint8_t TDnAudioCapture::OutputOperation(TLkNotifyOperation& operation) {
  // A stopped capture tells downstream components not to wait for its stream.
  if (OperationAs<TLkQueryStreamOperation>(operation) && !Enabled_)
    OutputPin_->Notify(*MakeRef<TLkIgnoreStreamOperation>());
  return 0;
}

void TDnAudioCapture::Destroying() {
  {
    const TLkLockSection stop = Lock.StopLock();
    StopCapture();
    Enabled_ = false;
  }
  FreePin(OutputPin_);
  FreePin(EnablePin_);
  TComponent::Destroying();
}
