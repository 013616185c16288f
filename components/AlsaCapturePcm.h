#pragma once

// A capture device of the platform's sound service (ALSA), opened for interleaved reads in one
// integer format. Reads wait on the device and on a wake-up that another thread may send, so that a
// stop never waits for the device.

#include "components/DnAudioCapture.h"

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct _snd_pcm;

// What a capture device is asked for, and what it takes.
struct TAlsaCaptureFormat {
  uint32_t SampleRate = 0;
  uint32_t Bits = 0;  // 8 (unsigned), 16, 24 (three bytes) or 32, little-endian
  uint32_t Channels = 0;
  bool operator==(const TAlsaCaptureFormat&) const = default;
};

// "44100 Hz 16 bit Stereo", as the window's format list names them.
std::string FormatText(const TAlsaCaptureFormat& format);

class TAlsaCapturePcm {
public:
  // Opens `device` and sets it to `format` with periods of about `periodFrames` frames. Throws
  // EDnAudioCaptureError naming the device and why: it does not exist, it is busy, or it does not
  // take the format (with the nearest format it takes).
  TAlsaCapturePcm(const std::string& device, const TAlsaCaptureFormat& format, uint32_t periodFrames);
  ~TAlsaCapturePcm();
  TAlsaCapturePcm(const TAlsaCapturePcm&) = delete;
  TAlsaCapturePcm& operator=(const TAlsaCapturePcm&) = delete;

  // Fills `data` with `frames` frames, waiting for the device. Answers false, with what was read so
  // far left in `data`, once Wake was called. An overrun is recovered and counted, and the frames
  // after it follow those before it. Throws EDnAudioCaptureError when the device fails.
  bool Read(uint8_t* data, uint32_t frames);
  // Makes the Read in progress, and every later one, answer false. Any thread.
  void Wake();
  // Overruns recovered so far.
  uint64_t Overruns() const { return Overruns_; }

private:
  // Waits until the device has frames or Wake was called; false for the wake-up.
  bool WaitForFrames();
  [[noreturn]] void Fail(int error) const;

  std::string Device;
  _snd_pcm* Pcm = nullptr;
  int WakeFd = -1;
  // The wake-up first, then the device's own.
  std::vector<pollfd> PollFds;
  uint32_t FrameBytes;
  std::atomic<bool> Woken{false};
  std::atomic<uint64_t> Overruns_{0};
};

// The devices that ALSA's device hints offer for capture, in its order.
std::vector<TDnCaptureDevice> AlsaCaptureDevices();
