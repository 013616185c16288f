// The window with real sound in: an audio file chosen under "Source" (or opened as the command
// line and a drop do), and the capture device through ALSA's file plugin over a null device. Each
// feeds the scope, one channel per input channel, and the spectra; each fault leaves one message and
// a window whose test signals work as before.
#include "Form1TestKit.h"

#include "../components/ComponentTestKit.h"
#include "components/KvClockGen.h"
#include "components/NoteTable.h"

#include <QPushButton>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>

namespace {

class ListenWindow : public Form1 {
protected:
  // A 16-bit WAV file of `frames` frames of `channels` channels, sample (frame, channel) from `sample`.
  std::string WriteWave(const std::string& name, int rate, int channels, size_t frames,
                        const std::function<double(size_t, int)>& sample) {
    const std::string path = (Dir / name).string();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    std::vector<double> samples;
    for (size_t i = 0; i < frames; ++i)
      for (int channel = 0; channel < channels; ++channel) samples.push_back(sample(i, channel));
    sf_writef_double(file, samples.data(), sf_count_t(frames));
    sf_close(file);
    return path;
  }
  // A WAV file of `seconds` with a sine of `frequency` Hz at half of full scale in each channel.
  std::string WriteTones(const std::string& name, int rate, const std::vector<double>& frequencies, double seconds) {
    return WriteWave(name, rate, int(frequencies.size()), size_t(rate * seconds), [&](size_t i, int channel) {
      return 0.5 * std::sin(2 * M_PI * frequencies[size_t(channel)] * double(i) / rate);
    });
  }
  // ALSA's default device made a capture device that reads `infile` (writing what it reads to
  // `record`; /dev/full makes it fail after a few buffers).
  void UseCaptureDevice(const std::string& record) {
    std::vector<int16_t> samples(44100 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 2 ? -8000 : 16000);
    std::ofstream((Dir / "in.raw").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
    Alsa.Use(Dir, "pcm.!default { type file slave.pcm { type null } file \"" + record + "\" infile \"" +
                      (Dir / "in.raw").string() + "\" format \"raw\" }\n");
  }
  static void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }
  std::vector<std::string> ChannelNames() {
    std::vector<std::string> names;
    TKvScopeChannels& channels = *Form->KvScope3->Channels();
    for (int i = 0; i < channels.Count(); ++i)
      if (channels.Channel(i).Visible()) names.push_back(channels.Channel(i).Name());
    return names;
  }
  // The test signals as the layout links them, running.
  void ExpectTheTestSignals() {
    EXPECT_TRUE(Form->RadioButton4->Checked());
    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"Signal", "Channel1", "Channel2"}));
    EXPECT_EQ(Form->DnSpectrum1->InputPin()->GetSource(), Form->DnRealToAudio1->OutputPin());
    EXPECT_EQ(Form->KvScope3->InputPins()->GetPin(0)->GetLinkedPin(0), Form->DnAudioToReal1->OutputPins()->GetPin(0));
    EXPECT_TRUE(Form->DnGenericGen1->Running());
    const uint64_t before = Form->KvScope3->Channels()->Channel(2).StoredBuffers();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Form->KvScope3->Channels()->Channel(2).StoredBuffers() > before; }, 60000));
  }
  // The strongest frequency of the next spectra, as the analyser reports it on the window thread.
  double PeakFrequency() {
    std::optional<double> peak;
    Form->DnSpectrum1->OnFrequencyResult = [&](TObject*, int32_t channel, double frequency, double) {
      if (channel == 0) peak = frequency;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return peak.has_value(); }, 60000));
    Form->DnSpectrum1->OnFrequencyResult = {};
    return peak.value_or(0);
  }

  TTestFolder Dir{"listen"};
  TAlsaConfiguration Alsa;
};

TEST_F(ListenWindow, AFileChosenUnderSourcePlaysInTheScopeAndTheSpectraAndItsRateSetsTheTable) {
  Create(TCaptureOutcome::Opens);
  const std::string path = WriteTones("tones.wav", 48000, {1000, 3000}, 2);
  Form->ChooseAudioFile = [&] { return path; };
  Click(*Form->RadioButton6);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_TRUE(Form->RadioButton6->Checked());
  EXPECT_TRUE(Form->DnAudioFileSource1->Running());
  EXPECT_FALSE(Form->DnGenericGen1->Running());
  EXPECT_TRUE(Form->StopButton->isEnabled());
  // The table of 48000 Hz, the file's own format picked in the list.
  EXPECT_EQ(Form->FormatBox->currentText(), "48000Hz 16bit Stereo");
  EXPECT_EQ(Grid().Cells(1, 0).toStdString(), ComputeNoteTable(48000).Cell(1, 0).Text);
  // Two channels named after the file's, at half of full scale; the spectra of the left one.
  EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"Left", "Right"}));
  EXPECT_NEAR(PeakFrequency(), 1000, 48000.0 / 512);
  const TKvScopeChannelData& left = Form->KvScope3->Channels()->Channel(0).Data();
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.Count() > 0; }, 60000));
  const auto [low, high] = std::minmax_element(left.Y().begin(), left.Y().end());
  EXPECT_NEAR(*high, 0.5, 0.01);
  EXPECT_NEAR(*low, -0.5, 0.01);
  EXPECT_EQ(Form->SourceStatusText().substr(0, 10), "tones.wav\n");
  // The table's own analysis hears the left channel: 1000 Hz, B5 and 21 cents.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->PitchLabel->Caption() == "Си5  1000.0 Hz  +21 cents"; }, 60000))
      << Form->PitchLabel->Caption();

  // Played to its end (two seconds in real time), it stops and Start plays it again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->StartButton->isEnabled(); }, 60000));
  EXPECT_TRUE(Errors.empty());
  Click(*Form->StartButton);
  EXPECT_TRUE(Form->DnAudioFileSource1->Running());
  EXPECT_LT(Form->DnAudioFileSource1->Position(), Form->DnAudioFileSource1->Duration());

  // Back to the test signals: the chain as its layout links it, the 44100 Hz table of the list.
  Click(*Form->RadioButton4);
  ExpectTheTestSignals();
  EXPECT_FALSE(Form->DnAudioFileSource1->Running());
}

TEST_F(ListenWindow, APlayedNoteInAFileLightsItsCell) {
  Create(TCaptureOutcome::Opens);
  // A plucked A4: eight partials, the higher ones weaker, each dying away, with a little noise.
  std::srand(1);
  const std::string path = WriteWave("a4.wav", 44100, 1, 44100 * 3, [](size_t i, int) {
    const double t = double(i) / 44100;
    double value = 0;
    for (int n = 1; n <= 8; ++n) value += std::exp(-t * n) / n * std::sin(2 * M_PI * 440 * n * t + n);
    return 0.3 * value + 0.002 * (std::rand() / double(RAND_MAX) - 0.5);
  });
  ASSERT_TRUE(Form->OpenFile(path));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Form->PitchLabel->Caption().rfind("Ля4  440.0 Hz  +0 cents", 0) == 0; }, 60000))
      << Form->PitchLabel->Caption();
  // Its cell framed, the group ends still yellow.
  const QImage image = RenderGrid();
  const QRect cell = Grid().CellRect(5, 9);
  EXPECT_EQ(image.pixelColor(cell.left() + cell.width() * 3 / 4, cell.top() + 5), QColor(200, 0, 0));
  const QRect end = Grid().CellRect(6, 5);
  EXPECT_EQ(image.pixelColor(end.left() + end.width() * 3 / 4, end.top() + 3), QColor(Qt::yellow));
}

TEST_F(ListenWindow, AFileThatCannotBePlayedIsToldOnceAndTheChainGoesOnAsItWas) {
  Create(TCaptureOutcome::Opens);
  const std::string empty = WriteTones("empty.wav", 8000, {440}, 0);
  const std::string missing = (Dir / "missing.flac").string();
  for (const std::string& path : {missing, empty}) {
    SCOPED_TRACE(path);
    Errors.clear();
    EXPECT_FALSE(Form->OpenFile(path));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].rfind("\"" + path + "\" cannot be played: ", 0), 0u) << Errors[0];
    ExpectTheTestSignals();
  }
  // A file dialog that is cancelled keeps the source as it is.
  Form->ChooseAudioFile = [] { return std::string(); };
  Click(*Form->RadioButton6);
  ExpectTheTestSignals();
}

TEST_F(ListenWindow, CaptureFeedsTheScopeInTheListsFormatAndADeviceThatFailsLeavesAUsableWindow) {
  UseCaptureDevice("/dev/null");
  Create(TCaptureOutcome::Opens);
  EXPECT_EQ(Form->DeviceBox->currentText().toStdString().substr(0, 7), "default");
  Click(*Form->RadioButton5);
  ASSERT_TRUE(Errors.empty()) << Errors.front();
  EXPECT_TRUE(Form->DnAudioCapture1->Enabled());
  const TDnAudioFormat& format = *Form->DnAudioCapture1->AudioFormat();
  EXPECT_EQ(std::tuple(format.SampleRate(), format.Bits(), format.Channels()), std::tuple(44100u, 16u, 2u));
  EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"Left", "Right"}));
  // The device's samples, scaled to -1..1: 16000 on the left, -8000 on the right.
  const TKvScopeChannelData& right = Form->KvScope3->Channels()->Channel(1).Data();
  ASSERT_TRUE(QTest::qWaitFor([&] { return right.Count() > 0; }, 60000));
  EXPECT_EQ(right.Y().front(), -8000.0 / 32768);
  EXPECT_EQ(Form->SourceStatusText(), "default\nOverruns: 0");
  Click(*Form->StopButton);
  EXPECT_FALSE(Form->DnAudioCapture1->Enabled());
  TearDown();

  // A device that fails mid-stream: one message, the capture stopped, the test signals at hand.
  UseCaptureDevice("/dev/full");
  Create(TCaptureOutcome::Opens);
  Click(*Form->RadioButton5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Errors.empty(); }, 60000));
  EXPECT_EQ(Errors, std::vector<std::string>{"The capture device \"default\" failed: Input/output error"});
  EXPECT_FALSE(Form->DnAudioCapture1->Enabled());
  EXPECT_TRUE(Form->StartButton->isEnabled());
  // The choice keeps the stopped chain stopped; Start runs the test signals.
  Click(*Form->RadioButton4);
  EXPECT_TRUE(Form->StartButton->isEnabled());
  Click(*Form->StartButton);
  ExpectTheTestSignals();
}

TEST_F(ListenWindow, AFileOpenedAsTheCommandLineDoesPlaysAndClosingLeavesNoThreadOfTheChain) {
  Create(TCaptureOutcome::Opens);
  // Mono at 8000 Hz, a rate the list has: its item is chosen.
  ASSERT_TRUE(Form->OpenFile(WriteTones("a.wav", 8000, {500}, 5)));
  EXPECT_EQ(ChannelNames(), std::vector<std::string>{"Mono"});
  EXPECT_EQ(Form->FormatBox->currentText(), "8000Hz 16bit Mono");
  EXPECT_NEAR(PeakFrequency(), 500, 8000.0 / 512);
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);  // the file's clock
  EXPECT_EQ(ThreadsNamed("DnAudioFileSour"), 1);
  Form->close();
  Form.reset();
  // The window's components name their threads after themselves.
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  EXPECT_EQ(ThreadsNamed("DnAudio") + ThreadsNamed("DnGenericGen"), 0);
}

}  // namespace
