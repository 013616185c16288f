// Feeds arbitrary bytes to the file source's reader as an audio file. A file must either be refused
// with EDnAudioFileError or be read: frames within the limits it announced, in buffers that the
// reader fills and never overruns, to its end or to an error that says what went wrong.
#include "components/DnAudioFileSource.h"
#include "components/SndAudioFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t ChunkFrames = 512;
// A header may announce hours of audio; reading that much teaches the fuzzer nothing more.
constexpr uint64_t MostFrames = uint64_t(1) << 20;

// Reads on until the end, an error or MostFrames; checks that no read wrote past its frames.
void ReadAll(TSndAudioFile& file) {
  const size_t frameBytes = size_t(file.Channels()) * (file.Bits() == 24 ? 3 : file.Bits() / 8);
  const size_t chunkBytes = ChunkFrames * frameBytes;
  std::vector<uint8_t> buffer(chunkBytes + 64, 0xA5);
  for (uint64_t total = 0; total < MostFrames;) {
    const uint32_t read = file.Read(buffer.data(), ChunkFrames);
    for (size_t i = chunkBytes; i < buffer.size(); ++i)
      if (buffer[i] != 0xA5) std::abort();
    if (read > ChunkFrames) std::abort();
    total += read;
    if (read < ChunkFrames) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TSndAudioFile file(data, size, "input");
    if (file.Channels() < 1 || file.Channels() > TSndAudioFile::MaxChannels ||
        file.SampleRate() < TSndAudioFile::MinSampleRate || file.SampleRate() > TSndAudioFile::MaxSampleRate ||
        file.Frames() == 0)
      std::abort();
    ReadAll(file);
    // A looping source goes back to the start and reads again.
    file.Seek(file.Frames() / 2);
    file.Seek(0);
    ReadAll(file);
  } catch (const EDnAudioFileError&) {}
  return 0;
}
