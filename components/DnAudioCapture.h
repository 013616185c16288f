#pragma once

// Live sound from a capture device of the platform's sound service (ALSA). While enabled, a thread
// of its own reads the device in the chosen format and sends one audio buffer of
// AudioFormat.BufferSize frames after another from OutputPin, with the start and stop operations
// of a generator's output, so that every audio sink takes it as it takes a generator.

#include "buffers/DnAudioFormat.h"
#include "buffers/DnWaveFormat.h"
#include "components/ComponentPins.h"
#include "pins/DnStreamTypes.h"
#include "pins/LkStdTypes.h"
#include "platform/Event.h"
#include "platform/Exception.h"
#include "platform/EzThread.h"
#include "platform/KvMainThreadNotify.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TAlsaCapturePcm;

// A capture device that cannot be opened in the format asked for, or that failed while running.
// The message names the device and says why, for the user.
class EDnAudioCaptureError : public Exception {
public:
  using Exception::Exception;
};

// A device that the sound service offers for capture: its name ("default", "hw:CARD=PCH,DEV=0")
// and what it says about itself.
struct TDnCaptureDevice {
  std::string Name;
  std::string Description;
};

// (Sender, message): the capture stopped itself because its device failed.
using TDnCaptureErrorEvent = void(TObject* Sender, const std::string& Message);

class TDnAudioCapture : public TComponent {
public:
  PUBLISHED_CLASS_INFO

  static constexpr const char* DefaultDevice = "default";

  explicit TDnAudioCapture(TComponent* owner);

  // The captured audio leaves here.
  TDnLkAudioSourcePin* OutputPin() const { return OutputPin_.get(); }
  // Mirrors Enabled; a value set on it from a linked pin sets Enabled.
  TLkBoolStatePin* EnablePin() const { return EnablePin_.get(); }

  // The device's name; a change takes effect at the next start.
  std::string Device() const;
  void SetDevice(const std::string& device);
  // Rate, bits (8, 16, 24 or 32), channels and frames per buffer; a change takes effect at the
  // next start.
  TDnAudioFormat* AudioFormat() const { return AudioFormat_.get(); }
  void SetAudioFormat(const TDnAudioFormat& format);

  bool Enabled() const { return Enabled_; }
  // True opens the device and starts reading (unless the component is being designed or loaded:
  // then it starts when the layout is in place); it throws EDnAudioCaptureError when the device
  // cannot be opened in the format, and Enabled stays False. False stops reading and closes the
  // device, waiting for the thread.
  void SetEnabled(bool enabled);
  void Start() { SetEnabled(true); }
  void Stop() { SetEnabled(false); }
  // Overruns (the device had no room left because the chain was late) since the last start. Main
  // thread.
  uint64_t Overruns() const;

  // Called on the main thread after the capture stopped itself because its device failed.
  TEvent<TDnCaptureErrorEvent> OnError;

  // The devices offered for capture; "default" first.
  static std::vector<TDnCaptureDevice> Devices();

  void Loaded() override;

protected:
  void Destroying() override;

private:
  // Opens the device and starts the thread; throws as SetEnabled.
  void StartCapture();
  // Ends the thread and closes the device; sends the end of the stream.
  void StopCapture();
  // The thread: reads a buffer, sends it, until stopped or the device fails.
  void CaptureLoop();
  // What comes back upstream to OutputPin: a stream query while stopped is told to ignore it.
  uint8_t OutputOperation(TLkNotifyOperation& operation);
  // Any thread: the capture has ended on `failure`; ThreadEnded tells it on the main thread.
  void TellFailure(std::string failure);
  // On the main thread, after the thread ended by itself (its device failed, or it was told to
  // stop through a linked pin): finishes the stop and reports the failure.
  void ThreadEnded();

  TLkLock Lock;
  TLkPinPtr<TDnLkAudioSourcePin> OutputPin_;
  TLkPinPtr<TLkBoolStatePin> EnablePin_;
  std::unique_ptr<TDnAudioFormat> AudioFormat_;
  mutable std::mutex DeviceGuard;
  std::string Device_ = DefaultDevice;
  std::atomic<bool> Enabled_{false};

  // While running; changed on the main thread only.
  std::unique_ptr<TAlsaCapturePcm> Pcm;
  std::unique_ptr<TEzThread> Thread;
  TDnWaveFormat Running;
  uint32_t RunningFrames = 0;
  uint64_t LastOverruns = 0;
  // Set by the thread when the device failed, taken on the main thread.
  std::mutex FailureGuard;
  std::string Failure;
  TKvMainThreadNotify FailureNotice;
};
