// The file source on files that the tests write with libsndfile.
#include "ComponentTestKit.h"

#include "../HeapCounter.h"
#include "components/ComponentClasses.h"
#include "components/DnAudioFileSource.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Frames per buffer, set on the source in SetUp; expected buffer counts follow from it, e.g. 250
// frames arrive as buffers of 100, 100 and 50.
constexpr uint32_t BufferFrames = 100;

// Test frames as 32-bit integers: a ramp that reaches every byte of every depth.
std::vector<int32_t> Ramp(size_t samples) {
  std::vector<int32_t> values(samples);
  // Multiplying in uint32_t lets the product wrap instead of overflowing a signed int, and the odd
  // factor makes low as well as high bytes change from one sample to the next; sample 0 is always
  // 0.
  for (size_t i = 0; i < samples; ++i) values[i] = int32_t(uint32_t(i) * 0x9E3779B1u);
  return values;
}

// The bytes the library's container of `bits` holds for libsndfile's 32-bit reading of `values`.
std::vector<uint8_t> Container(const std::vector<int32_t>& values, uint32_t bits) {
  std::vector<uint8_t> bytes;
  for (const int32_t value : values) {
    const auto sample = uint32_t(value);
    // The 8-bit container is unsigned: the top byte of the signed sample is offset by 128, so
    // -0x80000000 gives 0 and 0 gives 128.
    if (bits == 8) bytes.push_back(uint8_t((value >> 24) + 128));
    // Deeper containers take the top `bits` bits low byte first: for 24 bits the shifts are 8, 16
    // and 24, giving three bytes; for 32 bits they are 0 to 24. The `bits > 8` test keeps this
    // loop out of the 8-bit case.
    for (uint32_t shift = 32 - bits; bits > 8 && shift < 32; shift += 8) bytes.push_back(uint8_t(sample >> shift));
  }
  return bytes;
}

// Each test gets a file source wired to a recorder; Endings collects "end" from OnEnd or the
// message from OnError, in order.
class AudioFileSource : public ::testing::Test {
protected:
  void SetUp() override {
    Recorder.reset(new TAudioRecorder);
    Source.reset(new TDnAudioFileSource(nullptr));
    Source->AudioFormat()->SetBufferSize(BufferFrames);
    // Without pacing, buffers are sent as fast as the recorder takes them, so no clock is needed;
    // the real-time test switches to fpRealTime itself.
    Source->SetPacing(fpAsFastAsTaken);
    Source->OnEnd = [this](TObject*) { Endings.push_back("end"); };
    Source->OnError = [this](TObject*, const std::string& message) { Endings.push_back(message); };
    ASSERT_TRUE(Source->OutputPin()->Connect(Recorder->Input()));
  }
  void TearDown() override {
    // The source is released before the recorder it feeds.
    Source.reset();
    Recorder.reset();
  }
  // Writes `values` (32-bit, libsndfile scales them to the file's depth) and answers the path.
  std::string Write(const std::string& name, int format, int channels, const std::vector<int32_t>& values,
                    int rate = 8000) {
    // Files land in this test's own folder, which the folder removes when the fixture goes.
    const std::string path = (Dir / name).string();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    // A failed open is recorded as a test failure, but the path is still returned so the caller
    // goes on and Open reports its own error.
    if (!file) return path;
    // libsndfile counts frames, so 500 values in 2 channels are written as 250 frames; a trailing
    // part frame would be dropped.
    sf_writef_int(file, values.data(), sf_count_t(values.size() / size_t(channels)));
    sf_close(file);
    return path;
  }
  // Keeps the first `fraction` of a file's bytes.
  std::string Cut(const std::string& path, double fraction) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = path + ".cut";
    // Writes the first floor(size * fraction) bytes to a new ".cut" file, leaving the original
    // whole.
    std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(double(bytes.size()) * fraction));
    return cut;
  }
  // Opens `path`, plays it to its end and answers every byte sent.
  std::vector<uint8_t> PlayToTheEnd(const std::string& path) {
    // Recorder and Endings are shared across loop iterations, so they are emptied first and the
    // result holds only this play.
    Recorder->Clear();
    Endings.clear();
    Source->SetFileName(path);
    Source->Open();
    Source->Start();
    // The end and error handlers are awaited by delivering pending main-thread notifications on
    // each poll until Endings gains an entry.
    EXPECT_TRUE(WaitUntil([&] {
      TKvMainThreadNotify::DeliverPending();
      return !Endings.empty();
    }));
    std::vector<uint8_t> bytes;
    for (const TAudioRecorder::TBuffer& buffer : Recorder->Buffers())
      bytes.insert(bytes.end(), buffer.Bytes.begin(), buffer.Bytes.end());
    return bytes;
  }

  TTestFolder Dir{"filesource"};
  TOwned<TAudioRecorder> Recorder;
  TOwned<TDnAudioFileSource> Source;
  std::vector<std::string> Endings;
};

TEST_F(AudioFileSource, SendsTheExactSamplesOfWavAndFlacFilesInTheirOwnFormat) {
  struct TCase {
    const char* Name;
    int Format, Channels;
    uint32_t Bits;
  };
  // Covers WAV and FLAC, every depth each supports among 8, 16, 24 and 32 bits, in mono and
  // stereo.
  for (const TCase c : {TCase{"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8},
                        TCase{"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16},
                        TCase{"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 24},
                        TCase{"s32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 32},
                        TCase{"s8.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_S8, 1, 8},
                        TCase{"s16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 16},
                        TCase{"s24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 24}}) {
    SCOPED_TRACE(c.Name);
    // Two and a half buffers: the last one is short.
    const std::vector<int32_t> values = Ramp(size_t(BufferFrames * 5 / 2) * size_t(c.Channels));
    const std::string path = Write(c.Name, c.Format, c.Channels, values, 22050);
    const std::vector<uint8_t> sent = PlayToTheEnd(path);
    std::vector<int32_t> kept = values;  // what the file's depth keeps of them
    // Clearing the low 32 - Bits bits gives what the file's depth holds, e.g. for 16 bits
    // 0x12345678 becomes 0x12340000; for 32 bits the shift is 0 and nothing changes.
    for (int32_t& value : kept) value = int32_t(uint32_t(value) >> (32 - c.Bits) << (32 - c.Bits));
    // Equality with the container layout shows the samples are sent at the file's own depth,
    // unconverted.
    EXPECT_EQ(sent, Container(kept, c.Bits));
    EXPECT_EQ(Endings, std::vector<std::string>{"end"});
    const std::vector<TAudioRecorder::TBuffer> buffers = Recorder->Buffers();
    // 250 frames in buffers of 100: two full buffers and one of 50.
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_EQ(buffers[0].Frames, BufferFrames);
    EXPECT_EQ(buffers[2].Frames, BufferFrames / 2);
    EXPECT_EQ(buffers[0].Bits, c.Bits);
    EXPECT_EQ(buffers[0].Channels, uint32_t(c.Channels));
    EXPECT_EQ(buffers[0].SampleRate, 22050u);
    // The stream announces its format before its first buffer, and ends once.
    const std::vector<std::string> events = Recorder->Events();
    const auto start = std::find(events.begin(), events.end(), "start wave 22050");
    // If "start wave" were missing, find would give the end and the distance would exceed that of
    // the first buffer, failing the check.
    EXPECT_LT(start - events.begin(), std::find(events.begin(), events.end(), "buffer") - events.begin());
    EXPECT_EQ(std::count(events.begin(), events.end(), "end stop"), 1);
    EXPECT_EQ(events.back(), "end stop");
    EXPECT_FALSE(Source->Enabled());
    // Once played to its end, the position has reached the file's duration.
    EXPECT_EQ(Source->Position(), Source->Duration());
  }
}

TEST_F(AudioFileSource, FloatingPointFilesComeAtFullScaleAndCompressedOnesPlayToTheirEnd) {
  const std::string floats = (Dir / "float.wav").string();
  {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(floats.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const float values[] = {0.5f, -0.25f, 0.0f};
    sf_writef_float(file, values, 3);
    sf_close(file);
  }
  const std::vector<uint8_t> sent = PlayToTheEnd(floats);
  ASSERT_EQ(sent.size(), 12u);
  int32_t samples[3];
  // The 12 bytes are read as three host-order 32-bit samples.
  std::memcpy(samples, sent.data(), sizeof samples);
  // Floats are scaled to full 32-bit range: 0.5 becomes 0.5 * 2^31 = 0x40000000 and -0.25 becomes
  // -0x20000000.
  EXPECT_EQ(samples[0], 0x40000000);
  EXPECT_EQ(samples[1], -0x20000000);
  EXPECT_EQ(samples[2], 0);

  // Lossy: the tone comes back as 16-bit audio with about its level, and the file ends as it ends.
  std::vector<int32_t> tone(8000);
  // 0x20000000 on the 32-bit scale is 0x2000 = 8192 on the 16-bit scale at which the decoded audio
  // arrives.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int32_t(0x20000000 * std::sin(double(i) * 0.2));
  for (const auto& [name, format] :
       {std::pair{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}, std::pair{"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},
        std::pair{"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = PlayToTheEnd(Write(name, format, 1, tone));
    EXPECT_EQ(Endings, std::vector<std::string>{"end"});
    EXPECT_EQ(Recorder->Buffers().front().Bits, 16u);
    ASSERT_GE(bytes.size(), 8000u);
    double energy = 0;
    // Only the middle half of the 8000-sample tone is measured, away from its edges.
    for (size_t i = 2000; i < 6000; ++i) {
      int16_t sample;
      std::memcpy(&sample, &bytes[2 * i], 2);
      energy += double(sample) * sample;
    }
    // A sine of amplitude 8192 has a mean square of 8192^2 / 2.
    EXPECT_NEAR(energy / 4000, 8192.0 * 8192 / 2, 8192.0 * 8192 / 2 * 0.2);
  }
}

TEST_F(AudioFileSource, FilesThatCannotBePlayedAreRefusedWithTheirReason) {
  const std::string text = (Dir / "notes.txt").string();
  std::ofstream(text) << "not audio\n";
  struct TCase {
    std::string Path, Reason;
  };
  const std::string missing = (Dir / "missing.wav").string();
  for (const TCase& c : {
           // libsndfile's own reason is passed on for files it cannot open; the last three are
           // refused by the source after opening them.
           TCase{missing, "System error : No such file or directory."},
           TCase{Dir.Path().string(), "Format not recognised."},
           TCase{text, "Format not recognised."},
           TCase{Write("empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, {}), "it contains no audio"},
           TCase{Write("nine.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 9, Ramp(9)),
                 "it has 9 channels; the chain takes 1 to 8"},
           TCase{Write("slow.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, Ramp(10), 500),
                 "it is sampled at 500 Hz; the chain takes 1000 to 768000 Hz"},
       }) {
    SCOPED_TRACE(c.Path);
    Source->SetFileName(c.Path);
    try {
      Source->Open();
      // Reaching here means Open returned instead of throwing.
      ADD_FAILURE() << "opened";
    } catch (const EDnAudioFileError& error) {
      EXPECT_EQ(std::string(error.what()), "\"" + c.Path + "\" cannot be played: " + c.Reason);
    }
    EXPECT_FALSE(Source->IsOpen());
  }
  // Started without a file, it stops at once and says so.
  Source->Start();
  ASSERT_TRUE(WaitUntil([&] {
    TKvMainThreadNotify::DeliverPending();
    return !Endings.empty();
  }));
  EXPECT_EQ(Endings, std::vector<std::string>{"No audio file is open"});
  EXPECT_EQ(Recorder->BufferCount(), 0u);
}

TEST_F(AudioFileSource, TruncatedAndCorruptFilesSayWhatIsWrongAfterSendingWhatTheyHold) {
  // Long enough for several FLAC frames, so that a cut one still holds whole frames.
  const std::vector<int32_t> values = Ramp(40000);
  const std::string wav = Write("whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, values);
  const std::string flac = Write("whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, values);
  std::string corrupt = flac + ".bad";
  {
    std::ifstream in(flac, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Every seventh byte of the second half is flipped, so the header and the first frames stay
    // readable.
    for (size_t i = bytes.size() / 2; i < bytes.size(); i += 7) bytes[i] = char(bytes[i] ^ 0x5A);
    std::ofstream(corrupt, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  struct TCase {
    std::string Path, Message;
  };
  for (const TCase& c : {TCase{Cut(wav, 0.5), "it is truncated: it holds fewer frames than it announces"},
                         TCase{Cut(flac, 0.5), "it is damaged or cut short after frame"},
                         TCase{corrupt, "it is damaged or cut short after frame"}}) {
    SCOPED_TRACE(c.Path);
    const std::vector<uint8_t> sent = PlayToTheEnd(c.Path);
    ASSERT_EQ(Endings.size(), 1u);
    // rfind at position 0 tests for a prefix, since the message goes on with details after "after
    // frame".
    EXPECT_EQ(Endings[0].rfind("\"" + c.Path + "\" cannot be played: " + c.Message, 0), 0u) << Endings[0];
    // What it held came whole: the file's first frames, in order.
    ASSERT_GT(sent.size(), 0u);
    // Mono 16-bit sends two bytes per sample, so sent.size() / 2 samples of the ramp must have
    // arrived, in order.
    std::vector<int32_t> kept(values.begin(), values.begin() + std::ptrdiff_t(sent.size() / 2));
    for (int32_t& value : kept) value = int32_t(uint32_t(value) >> 16 << 16);
    EXPECT_EQ(sent, Container(kept, 16));
    EXPECT_FALSE(Source->Enabled());
  }
}

TEST_F(AudioFileSource, InRealTimeTheMasterClockPacesItAndALoopGoesOnFromTheStart) {
  // The stepped timer replaces the master clock's timer, so time moves only when Step is called.
  TSteppedTimer timer;
  const std::vector<int32_t> values = Ramp(BufferFrames * 3 / 2);  // a buffer and a half
  Source->SetFileName(Write("loop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, values));
  Source->SetPacing(fpRealTime);
  Source->SetLoop(true);
  Source->Open();
  Source->Start();
  // 8000 Hz, 100 frames: a buffer every 12.5 ms, so one in each of the first steps of 13 ms.
  for (int buffers = 1; buffers <= 4; ++buffers) {
    timer.Step(13);
    ASSERT_TRUE(WaitUntil([&] { return Recorder->BufferCount() == size_t(buffers); }));
  }
  Source->Stop();
  std::vector<uint8_t> sent;
  for (const TAudioRecorder::TBuffer& buffer : Recorder->Buffers()) {
    // Looping keeps every buffer full: the second holds frames 100 to 149 and then 0 to 49 of the
    // file.
    EXPECT_EQ(buffer.Frames, BufferFrames);
    sent.insert(sent.end(), buffer.Bytes.begin(), buffer.Bytes.end());
  }
  std::vector<int32_t> looped;
  while (looped.size() < 4 * BufferFrames) looped.insert(looped.end(), values.begin(), values.end());
  // Four buffers of 100 frames from a 150-frame file that repeats.
  looped.resize(4 * BufferFrames);
  EXPECT_EQ(sent, Container(looped, 32));
  // 400 frames sent from a 150-frame loop leave the position at 400 % 150 = 100.
  EXPECT_EQ(Source->Position(), 400u % 150u);
  TKvMainThreadNotify::DeliverPending();
  // A looping source never ends, so no end or error is raised.
  EXPECT_TRUE(Endings.empty());
}

TEST_F(AudioFileSource, ABufferTakesNothingFromTheHeapOnceWarm) {
  for (const auto& [name, format, bits] : {std::tuple{"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8},
                                           std::tuple{"s16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16},
                                           std::tuple{"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24}}) {
    SCOPED_TRACE(name);
    TOwned<TDnAudioFileSource> source(new TDnAudioFileSource(nullptr));
    // 1400 stereo frames; 22 pumps of 100 frames pass the file's end once.
    source->SetFileName(Write(name, format, 2, Ramp(2 * BufferFrames * 7)));
    source->Open();
    source->SetLoop(true);
    source->AudioFormat()->SetBufferSize(BufferFrames);
    // Pumped here, as an external clock would; the loop crosses the end of the file on the way.
    source->SetClockSource(csExternal);
    source->Start();
    // The first buffers fill the pool's size class and the reader's scratch.
    source->PumpBuffer();
    source->PumpBuffer();
    // The count taken here must not move during the next 20 pumps.
    const long before = HeapAllocations();
    for (int i = 0; i < 20; ++i) source->PumpBuffer();
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_TRUE(source->Running());
    // The source's format takes the file's depth.
    EXPECT_EQ(source->AudioFormat()->Bits(), uint32_t(bits));
    source->Stop();
  }
}

TEST_F(AudioFileSource, ALayoutStoresTheFileAndItsSettingsAndOpensTheFileWhenLoaded) {
  RegisterComponentClasses();
  RegisterClasses<TSourceLayoutRoot>();
  const std::string path = Write("stored.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, Ramp(200), 48000);
  for (const std::string& name : {path, (Dir / "gone.flac").string()}) {
    SCOPED_TRACE(name);
    const std::string text = R"(object Form1: TSourceLayoutRoot
  object DnAudioFileSource1: TDnAudioFileSource
    Enabled = False
    PumpPriority = 0
    ClockSource = csInternal
    FileName = ')" + name + R"('
    Pacing = fpAsFastAsTaken
    Loop = True
    OnError = FileFailed
  end
end
)";
    TOwned<TSourceLayoutRoot> root(new TSourceLayoutRoot);
    TLayoutReader::ReadRoot(*root, text);
    auto& source = dynamic_cast<TDnAudioFileSource&>(*root->FindComponent("DnAudioFileSource1"));
    TKvMainThreadNotify::DeliverPending();
    if (name == path) {
      // Opened: its format is the file's; written back, the layout is what was read.
      EXPECT_TRUE(source.IsOpen());
      EXPECT_EQ(source.AudioFormat()->SampleRate(), 48000u);
      EXPECT_EQ(source.AudioFormat()->Bits(), 24u);
      EXPECT_EQ(source.AudioFormat()->Channels(), 2u);
      EXPECT_EQ(source.Duration(), 100u);
      EXPECT_TRUE(root->Failures.empty());
      std::string expected = text;
      // Opening set the source's format from the file, so the writer now also stores Bits and
      // SampleRate, just before FileName.
      expected.insert(expected.find("    FileName"), "    AudioFormat.Bits = 24\n    AudioFormat.SampleRate = 48000\n");
      EXPECT_EQ(TLayoutWriter::WriteRoot(*root), expected);
    } else {
      // A stored file that has gone: the layout loads, the source stays stopped and says why.
      EXPECT_FALSE(source.IsOpen());
      ASSERT_EQ(root->Failures.size(), 1u);
      // The layout binds OnError to FileFailed, which the kit publishes as the root's
      // SourceFailed; the test expects the open failure there.
      EXPECT_EQ(root->Failures[0], "\"" + name + "\" cannot be played: System error : No such file or directory.");
    }
  }
}

}  // namespace
