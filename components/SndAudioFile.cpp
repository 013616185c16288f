/*
 * Opens an audio file through libsndfile, from a path or from bytes in memory via virtual I/O, and
 * rejects it before any reading unless it holds frames, 1 to MaxChannels channels and a rate in
 * the chain's range. Take then records the container depth, whether the length is an estimate and
 * whether the log reports a cut data chunk. Read fills buffers at that depth and turns an
 * unexpected short read into an error.
 */
#include "components/SndAudioFile.h"

#include "components/DnAudioFileSource.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The library's container for a file's sample coding.
uint32_t DepthOf(int format) {
  // Sub-formats not listed, compressed ones included, fall to 16 bits; 20-bit ALAC rides in the
  // 24-bit container.
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_DPCM_8: return 8;
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_DWVW_24:
    case SF_FORMAT_ALAC_20:
    case SF_FORMAT_ALAC_24:
    case SF_FORMAT_NMS_ADPCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ALAC_32: return 32;
    default: return 16;
  }
}

bool IsFloatingPoint(int format) {
  const int coding = format & SF_FORMAT_SUBMASK;
  return coding == SF_FORMAT_FLOAT || coding == SF_FORMAT_DOUBLE;
}

// For MPEG layers the announced frame count may exceed what decodes, so ending early is not
// truncation.
bool IsEstimatedLength(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III: return true;
    default: return false;
  }
}

// libsndfile fits the length of a file whose data chunk is cut short to what is there, and says so
// only in its log: "data : 20000 (should be 9978)".
bool LogShowsCutData(SNDFILE* file) {
  // Zero-filled so the loop always finds a terminating zero.
  char log[8192] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
  for (const char* line = log; *line;) {
    const char* end = std::strchr(line, '\n');
    const std::string text(line, end ? size_t(end - line) : std::strlen(line));
    // A line that starts with the WAV "data " or AIFF "SSND " chunk name and carries "(should be"
    // is the mark; any other line is skipped.
    if ((text.rfind("data ", 0) == 0 || text.rfind("SSND ", 0) == 0) && text.find("(should be") != std::string::npos)
      return true;
    if (!end) break;
    line = end + 1;
  }
  return false;
}

}  // namespace

// A file held in memory, read through libsndfile's virtual I/O.
struct TSndAudioFile::TMemory {
  const uint8_t* Bytes;
  sf_count_t Size;
  sf_count_t Offset = 0;

  static sf_count_t Length(void* self) { return static_cast<TMemory*>(self)->Size; }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    auto& m = *static_cast<TMemory*>(self);
    const sf_count_t base = whence == SEEK_CUR ? m.Offset : whence == SEEK_END ? m.Size : 0;
    m.Offset = std::clamp<sf_count_t>(base + offset, 0, m.Size);
    return m.Offset;
  }
  // Copies at most what remains after Offset; at the end it answers 0.
  static sf_count_t Read(void* destination, sf_count_t count, void* self) {
    auto& m = *static_cast<TMemory*>(self);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, m.Size - m.Offset);
    std::memcpy(destination, m.Bytes + m.Offset, size_t(n));
    m.Offset += n;
    return n;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* self) { return static_cast<TMemory*>(self)->Offset; }
};

TSndAudioFile::TSndAudioFile(const std::string& path) : Name(path) {
  SF_INFO info{};
  // With no handle, the library's last error is fetched by passing a null handle to sf_strerror.
  File = sf_open(path.c_str(), SFM_READ, &info);
  if (!File) Fail(sf_strerror(nullptr));
  Take();
}

TSndAudioFile::TSndAudioFile(const uint8_t* bytes, size_t size, const std::string& name)
    : Name(name), Memory(std::make_unique<TMemory>(TMemory{bytes, sf_count_t(size)})) {
  // One static callback table serves every in-memory file; each instance's own position lives in
  // Memory, whose heap address stays fixed for the handle's lifetime.
  static SF_VIRTUAL_IO io = {&TMemory::Length, &TMemory::Seek, &TMemory::Read, &TMemory::Write, &TMemory::Tell};
  SF_INFO info{};
  File = sf_open_virtual(&io, SFM_READ, &info, Memory.get());
  if (!File) Fail(sf_strerror(nullptr));
  Take();
}

TSndAudioFile::~TSndAudioFile() {
  if (File) sf_close(File);
}

void TSndAudioFile::Take() {
  SF_INFO info{};
  sf_command(File, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
  try {
    if (info.frames <= 0) Fail("it contains no audio");
    if (info.channels < 1 || uint32_t(info.channels) > MaxChannels)
      Fail("it has " + std::to_string(info.channels) + " channels; the chain takes 1 to " +
           std::to_string(MaxChannels));
    if (info.samplerate < int(MinSampleRate) || info.samplerate > int(MaxSampleRate))
      Fail("it is sampled at " + std::to_string(info.samplerate) + " Hz; the chain takes " +
           std::to_string(MinSampleRate) + " to " + std::to_string(MaxSampleRate) + " Hz");
  } catch (...) {
    // A constructor that throws never runs the destructor, so the handle must be closed here
    // before the error goes on.
    sf_close(File);
    File = nullptr;
    throw;
  }
  SampleRate_ = uint32_t(info.samplerate);
  Channels_ = uint32_t(info.channels);
  Bits_ = DepthOf(info.format);
  Frames_ = uint64_t(info.frames);
  LengthIsEstimate = IsEstimatedLength(info.format);
  FloatingPoint = IsFloatingPoint(info.format);
  Truncated = LogShowsCutData(File);
}

void TSndAudioFile::Fail(const std::string& why) const {
  throw EDnAudioFileError("\"" + Name + "\" cannot be played: " + why);
}

uint32_t TSndAudioFile::ReadFrames(uint8_t* data, uint32_t frames) {
  const size_t samples = size_t(frames) * Channels_;
  if (FloatingPoint) return ReadFloatingPoint(reinterpret_cast<int32_t*>(data), frames);
  switch (Bits_) {
    case 16: return uint32_t(sf_readf_short(File, reinterpret_cast<short*>(data), frames));
    case 32: return uint32_t(sf_readf_int(File, reinterpret_cast<int*>(data), frames));
    default: break;
  }
  if (Scratch.size() < samples) Scratch.resize(samples);
  // The library scales every sample to the full int range whatever the file's depth; the loops
  // below keep the top 8 or 24 bits.
  const auto read = uint32_t(sf_readf_int(File, Scratch.data(), frames));
  const size_t count = size_t(read) * Channels_;
  if (Bits_ == 8) {
    // The byte as the file stores it: unsigned, 128 for silence.
    for (size_t i = 0; i < count; ++i) data[i] = uint8_t((Scratch[i] >> 24) + 128);
  } else {
    for (size_t i = 0; i < count; ++i) {
      // The top 24 bits, written low byte first: 0x12345600 becomes bytes 0x56, 0x34, 0x12.
      const auto sample = uint32_t(Scratch[i]) >> 8;
      data[3 * i] = uint8_t(sample);
      data[3 * i + 1] = uint8_t(sample >> 8);
      data[3 * i + 2] = uint8_t(sample >> 16);
    }
  }
  return read;
}

uint32_t TSndAudioFile::ReadFloatingPoint(int32_t* data, uint32_t frames) {
  const size_t samples = size_t(frames) * Channels_;
  if (FloatScratch.size() < samples) FloatScratch.resize(samples);
  const auto read = uint32_t(sf_readf_double(File, FloatScratch.data(), frames));
  for (size_t i = 0; i < size_t(read) * Channels_; ++i) {
    // A file may hold anything in its floats: what is not a number is silence.
    const double sample = std::isnan(FloatScratch[i]) ? 0.0 : FloatScratch[i];
    // Scaled by 2^31 and rounded, then clipped: 0.5 gives 1073741824, 1.0 would give 2147483648
    // and is held to 2147483647, and infinities clip to either end.
    data[i] = int32_t(std::clamp(std::nearbyint(sample * 2147483648.0), -2147483648.0, 2147483647.0));
  }
  return read;
}

uint32_t TSndAudioFile::Read(uint8_t* data, uint32_t frames) {
  const uint32_t read = ReadFrames(data, frames);
  // Position moves by the frames delivered even when the checks below throw, so it names the frame
  // where reading stopped.
  Position_ += read;
  // A full read needs no checks; a short one is tested in the order below.
  if (read == frames) return read;
  FramesBeforeFailure_ = read;
  if (sf_error(File) != SF_ERR_NO_ERROR)
    Fail("it is damaged or cut short after frame " + std::to_string(Position_) + " (" + sf_strerror(File) + ")");
  // The library has already shrunk its frame count to the data present, so only this flag marks
  // the short read as truncation.
  if (Truncated)
    Fail("it is truncated: it holds fewer frames than it announces (" + std::to_string(Position_) + " were read)");
  if (Position_ < Frames_ && !LengthIsEstimate)
    Fail("it is truncated: it ends after frame " + std::to_string(Position_) + " of the " + std::to_string(Frames_) +
         " it announces");
  return read;
}

void TSndAudioFile::Seek(uint64_t frame) {
  // A target past the end is clamped to Frames_; a negative answer from sf_seek leaves Position as
  // it was.
  const sf_count_t target = sf_count_t(std::min(frame, Frames_));
  const sf_count_t reached = sf_seek(File, target, SEEK_SET);
  if (reached >= 0) Position_ = uint64_t(reached);
}
