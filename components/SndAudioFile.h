#pragma once

// An audio file opened for reading through libsndfile: WAV, FLAC, Ogg/Vorbis, Opus, MP3 and the
// other formats it knows, found by their content. Frames come out in the interleaved integer
// containers of the library's audio buffers, at the file's own depth: 8 bits unsigned, 16, 24
// (three bytes) or 32; floating-point files as 32 bits, compressed ones as 16.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

class TSndAudioFile {
public:
  // The rates and channel counts the chain takes.
  static constexpr uint32_t MinSampleRate = 1000;
  static constexpr uint32_t MaxSampleRate = 768000;
  static constexpr uint32_t MaxChannels = 8;

  // Throws EDnAudioFileError naming the file and why it cannot be played: missing, unreadable, not
  // audio (or corrupt), empty, or of a rate or channel count the chain does not take.
  explicit TSndAudioFile(const std::string& path);
  // The same for a file held in memory (the bytes must outlive the object); `name` names it in
  // messages.
  TSndAudioFile(const uint8_t* bytes, size_t size, const std::string& name);
  ~TSndAudioFile();
  TSndAudioFile(const TSndAudioFile&) = delete;
  TSndAudioFile& operator=(const TSndAudioFile&) = delete;

  uint32_t SampleRate() const { return SampleRate_; }
  uint32_t Channels() const { return Channels_; }
  uint32_t Bits() const { return Bits_; }
  // The frames the file announces.
  uint64_t Frames() const { return Frames_; }
  // The frame the next Read starts at.
  uint64_t Position() const { return Position_; }

  // Reads up to `frames` frames into `data`, in the container of Bits, and answers how many: fewer
  // only at the end of the file. Throws EDnAudioFileError when the data cannot be decoded or the file
  // proves shorter than it announced; the frames read before that are in `data`, and
  // FramesBeforeFailure tells how many.
  uint32_t Read(uint8_t* data, uint32_t frames);
  uint32_t FramesBeforeFailure() const { return FramesBeforeFailure_; }
  // Moves to `frame`, kept within the file.
  void Seek(uint64_t frame);

private:
  struct TMemory;
  // After opening: the format, the checks, the reading mode.
  void Take();
  [[noreturn]] void Fail(const std::string& why) const;
  // Reads at the file's depth; answers the frames read.
  uint32_t ReadFrames(uint8_t* data, uint32_t frames);
  // Floating-point samples as 32-bit integers: full scale at 1.0, clipped beyond. libsndfile's own
  // integer reading of them either rounds them (to -1, 0 or 1) or scales them by the file's peak.
  uint32_t ReadFloatingPoint(int32_t* data, uint32_t frames);

  std::string Name;
  std::unique_ptr<TMemory> Memory;
  sf_private_tag* File = nullptr;
  uint32_t SampleRate_ = 0;
  uint32_t Channels_ = 0;
  uint32_t Bits_ = 16;
  uint64_t Frames_ = 0;
  uint64_t Position_ = 0;
  uint32_t FramesBeforeFailure_ = 0;
  // The header announced more data than the file holds: told once the frames it holds are read.
  bool Truncated = false;
  // A compressed stream's announced length is an estimate: it ends where its data ends.
  bool LengthIsEstimate = false;
  bool FloatingPoint = false;
  // 8 and 24-bit frames pass through it on their way to the container; sized by the first read.
  std::vector<int32_t> Scratch;
  std::vector<double> FloatScratch;
};
