/*
 * Opens an ALSA capture device in non-blocking mode with exactly the requested format, or refuses
 * it with a message naming the nearest format the device takes. Reads fill a caller's array with
 * interleaved frames, waiting in poll on the device's descriptors together with an eventfd. Wake,
 * called from another thread, sets Woken and makes that eventfd readable, so a pending or later
 * Read returns false. Overruns and suspends are recovered inside Read, and any other device error
 * throws EDnAudioCaptureError. AlsaCaptureDevices lists the PCM devices that can capture.
 */
#include "components/AlsaCapturePcm.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

namespace {

// 8-bit samples are unsigned and 24-bit samples are packed into 3 bytes, matching the
// constructor's FrameBytes; any other depth gives UNKNOWN, which counts as not taken.
snd_pcm_format_t SampleFormat(uint32_t bits) {
  switch (bits) {
    case 8: return SND_PCM_FORMAT_U8;
    case 16: return SND_PCM_FORMAT_S16_LE;
    case 24: return SND_PCM_FORMAT_S24_3LE;
    case 32: return SND_PCM_FORMAT_S32_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
  }
}

std::string Quoted(const std::string& device) { return "The capture device \"" + device + "\""; }

std::string OpenFailure(const std::string& device, int error) {
  // ALSA returns negative errno codes, so the code is negated before matching.
  switch (-error) {
    case EBUSY: return Quoted(device) + " is busy: another program is using it";
    case ENOENT:
    case ENODEV:
    case ENXIO: return Quoted(device) + " does not exist";
    default: return Quoted(device) + " cannot be opened: " + snd_strerror(error);
  }
}

using THwParams = std::unique_ptr<snd_pcm_hw_params_t, decltype(&snd_pcm_hw_params_free)>;

// Holds the device's full configuration space; unique_ptr frees it on every path.
THwParams AnyHwParams(snd_pcm_t* pcm) {
  snd_pcm_hw_params_t* params = nullptr;
  if (snd_pcm_hw_params_malloc(&params) < 0) throw std::bad_alloc();
  THwParams owned(params, &snd_pcm_hw_params_free);
  snd_pcm_hw_params_any(pcm, params);
  return owned;
}

// The format the device takes that is nearest to `wanted`: its bits if it takes them, else the
// closest depth it does; the nearest channel count and rate. False when it takes no interleaved
// integer format at all.
bool NearestFormat(snd_pcm_t* pcm, const TAlsaCaptureFormat& wanted, TAlsaCaptureFormat& nearest) {
  const THwParams params = AnyHwParams(pcm);
  if (snd_pcm_hw_params_set_access(pcm, params.get(), SND_PCM_ACCESS_RW_INTERLEAVED) < 0) return false;
  std::array<uint32_t, 4> depths = {8, 16, 24, 32};
  // Orders depths by distance from the wanted bits, with ties keeping the lower depth first: for
  // 20 bits the order is 16, 24, 8, 32.
  std::stable_sort(depths.begin(), depths.end(), [&](uint32_t a, uint32_t b) {
    return (a > wanted.Bits ? a - wanted.Bits : wanted.Bits - a) <
           (b > wanted.Bits ? b - wanted.Bits : wanted.Bits - b);
  });
  const auto depth = std::find_if(depths.begin(), depths.end(), [&](uint32_t bits) {
    return snd_pcm_hw_params_test_format(pcm, params.get(), SampleFormat(bits)) == 0;
  });
  // Fixing the depth first narrows the space, so the nearest channel count and rate are ones the
  // device takes at that depth.
  if (depth == depths.end() || snd_pcm_hw_params_set_format(pcm, params.get(), SampleFormat(*depth)) < 0) return false;
  unsigned channels = wanted.Channels;
  unsigned rate = wanted.SampleRate;
  int direction = 0;
  if (snd_pcm_hw_params_set_channels_near(pcm, params.get(), &channels) < 0 ||
      snd_pcm_hw_params_set_rate_near(pcm, params.get(), &rate, &direction) < 0)
    return false;
  nearest = {rate, *depth, channels};
  return true;
}

}  // namespace

std::string FormatText(const TAlsaCaptureFormat& format) {
  const std::string channels = format.Channels == 1   ? "Mono"
                               : format.Channels == 2 ? "Stereo"
                                                      : std::to_string(format.Channels) + " channels";
  return std::to_string(format.SampleRate) + " Hz " + std::to_string(format.Bits) + " bit " + channels;
}

// A 24-bit sample takes 3 bytes, so stereo 24-bit gives 6 bytes per frame and stereo 16-bit gives
// 4.
TAlsaCapturePcm::TAlsaCapturePcm(const std::string& device, const TAlsaCaptureFormat& format, uint32_t periodFrames)
    : Device(device), FrameBytes(format.Channels * (format.Bits == 24 ? 3 : format.Bits / 8)) {
  // Not blocking: a busy device is refused at once, and reads wait in poll, where a stop wakes them.
  const int opened = snd_pcm_open(&Pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (opened < 0) throw EDnAudioCaptureError(OpenFailure(device, opened));
  // A throwing constructor runs no destructor, so the catch block closes the eventfd and the
  // device before rethrowing.
  try {
    const THwParams params = AnyHwParams(Pcm);
    // Each setter runs only if the previous one succeeded; the first refusal ends the chain.
    const bool taken = SampleFormat(format.Bits) != SND_PCM_FORMAT_UNKNOWN &&
                       snd_pcm_hw_params_set_access(Pcm, params.get(), SND_PCM_ACCESS_RW_INTERLEAVED) == 0 &&
                       snd_pcm_hw_params_set_format(Pcm, params.get(), SampleFormat(format.Bits)) == 0 &&
                       snd_pcm_hw_params_set_channels(Pcm, params.get(), format.Channels) == 0 &&
                       snd_pcm_hw_params_set_rate(Pcm, params.get(), format.SampleRate, 0) == 0;
    if (!taken) {
      TAlsaCaptureFormat nearest;
      std::string message = Quoted(device) + " does not take " + FormatText(format);
      if (NearestFormat(Pcm, format, nearest)) message += "; the nearest format it takes is " + FormatText(nearest);
      throw EDnAudioCaptureError(message);
    }
    // Four periods of room: the thread may be late by three buffers before frames are lost.
    snd_pcm_uframes_t period = periodFrames;
    snd_pcm_uframes_t room = snd_pcm_uframes_t(periodFrames) * 4;
    int direction = 0;
    // The sizes chosen here are not checked, and the device may pick others. For 1024-frame
    // periods, 4096 frames are asked for.
    snd_pcm_hw_params_set_period_size_near(Pcm, params.get(), &period, &direction);
    snd_pcm_hw_params_set_buffer_size_near(Pcm, params.get(), &room);
    if (const int set = snd_pcm_hw_params(Pcm, params.get()); set < 0)
      throw EDnAudioCaptureError(Quoted(device) + " cannot be set to " + FormatText(format) + ": " + snd_strerror(set));
    WakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (WakeFd < 0) throw EDnAudioCaptureError(Quoted(device) + " cannot be read: no event descriptor is left");
    const int count = snd_pcm_poll_descriptors_count(Pcm);
    // Slot 0 holds the eventfd and the remaining slots hold the device's descriptors; a negative
    // count is treated as none.
    PollFds.resize(size_t(std::max(count, 0)) + 1);
    PollFds[0] = {WakeFd, POLLIN, 0};
    snd_pcm_poll_descriptors(Pcm, PollFds.data() + 1, unsigned(PollFds.size() - 1));
    // Fail throws, so the catch block cleans up here as well.
    if (const int started = snd_pcm_start(Pcm); started < 0) Fail(started);
  } catch (...) {
    if (WakeFd >= 0) close(WakeFd);
    snd_pcm_close(Pcm);
    throw;
  }
}

TAlsaCapturePcm::~TAlsaCapturePcm() {
  snd_pcm_close(Pcm);
  close(WakeFd);
}

void TAlsaCapturePcm::Wake() {
  Woken = true;
  const uint64_t one = 1;
  // The counter stays readable, so that every later wait ends at once too.
  [[maybe_unused]] const ssize_t written = write(WakeFd, &one, sizeof one);
}

// Returns true only once all frames are filled. After a wake it returns false, leaving only the
// frames already read in data. Device errors throw.
bool TAlsaCapturePcm::Read(uint8_t* data, uint32_t frames) {
  uint32_t done = 0;
  while (done < frames) {
    if (Woken) return false;
    // The offset is in bytes: after 100 frames at 4 bytes per frame, reading resumes 400 bytes in.
    const snd_pcm_sframes_t read = snd_pcm_readi(Pcm, data + size_t(done) * FrameBytes, frames - done);
    if (read > 0) {
      done += uint32_t(read);
    } else if (read == 0 || read == -EAGAIN) {
      if (!WaitForFrames()) return false;
    } else if (read == -EPIPE) {
      // Overrun: the device had no room left. Counted, and capture goes on from the next frame.
      ++Overruns_;
      // After prepare the stream is started again explicitly, as the constructor does.
      if (const int prepared = snd_pcm_prepare(Pcm); prepared < 0) Fail(prepared);
      if (const int started = snd_pcm_start(Pcm); started < 0) Fail(started);
    } else if (read == -ESTRPIPE) {
      // The system was suspended: the device resumes, or starts again.
      int resumed;
      // Resume answers -EAGAIN while the device is still resuming; a wake ends this wait too.
      while ((resumed = snd_pcm_resume(Pcm)) == -EAGAIN)
        if (!WaitForFrames()) return false;
      // Any other resume failure falls back to prepare, and a failing prepare throws.
      if (resumed < 0 && (resumed = snd_pcm_prepare(Pcm)) < 0) Fail(resumed);
    } else {
      Fail(int(read));
    }
  }
  return true;
}

// Waits without a timeout and restarts after a signal. Returns false once the eventfd is readable,
// and true once ALSA reports input or an error state.
bool TAlsaCapturePcm::WaitForFrames() {
  for (;;) {
    if (poll(PollFds.data(), nfds_t(PollFds.size()), -1) < 0) {
      if (errno == EINTR) continue;
      Fail(-errno);
    }
    if (PollFds[0].revents) return false;
    unsigned short events = 0;
    // The raw poll events of the device's descriptors are translated by ALSA into stream events
    // before they are tested.
    if (const int got =
            snd_pcm_poll_descriptors_revents(Pcm, PollFds.data() + 1, unsigned(PollFds.size() - 1), &events);
        got < 0)
      Fail(got);
    // An error state (an overrun, a lost device) shows in the next read.
    if (events & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) return true;
  }
}

// Always throws; a lost device gets its own message.
void TAlsaCapturePcm::Fail(int error) const {
  if (error == -ENODEV) throw EDnAudioCaptureError(Quoted(Device) + " was disconnected");
  throw EDnAudioCaptureError(Quoted(Device) + " failed: " + snd_strerror(error));
}

std::vector<TDnCaptureDevice> AlsaCaptureDevices() {
  std::vector<TDnCaptureDevice> devices;
  void** hints = nullptr;
  // Asks for hints from every card (-1); the hint array ends with a null entry.
  if (snd_device_name_hint(-1, "pcm", &hints) == 0) {
    for (void** hint = hints; *hint; ++hint) {
      // The hint strings are allocated by ALSA and released with free; any of them may be null.
      const std::unique_ptr<char, decltype(&free)> name(snd_device_name_get_hint(*hint, "NAME"), &free);
      const std::unique_ptr<char, decltype(&free)> description(snd_device_name_get_hint(*hint, "DESC"), &free);
      const std::unique_ptr<char, decltype(&free)> direction(snd_device_name_get_hint(*hint, "IOID"), &free);
      // No direction means both.
      if (!name || (direction && std::string(direction.get()) != "Input")) continue;
      std::string text = description ? description.get() : "";
      // Newlines are replaced so that each description stays on one line.
      std::replace(text.begin(), text.end(), '\n', ' ');
      devices.push_back({name.get(), text});
    }
    snd_device_name_free_hint(hints);
  }
  // Every configuration has a default device, whether or not its hints name it.
  if (std::none_of(devices.begin(), devices.end(), [](const TDnCaptureDevice& d) { return d.Name == "default"; }))
    devices.insert(devices.begin(), {"default", "The system's default capture device"});
  return devices;
}
