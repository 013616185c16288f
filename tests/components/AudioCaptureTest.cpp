// The capture source against the real ALSA library, without a sound card: ALSA's file plugin with
// an infile over a null device is a capture device that returns the file's exact bytes, as fast as
// they are read. With /dev/full as the file the plugin records to, it fails once its writes back
// up: a device that breaks mid-stream.
#include "ComponentTestKit.h"

#include "components/ComponentClasses.h"
#include "components/DnAudioCapture.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr uint32_t BufferFrames = 256;
constexpr int BuffersInFile = 3;

class AudioCapture : public ::testing::Test {
protected:
  void SetUp() override {
    Alsa.Use(Dir, Device("capture_test", "/dev/null") + Device("failing_test", "/dev/full") +
                      "pcm.mono_only { type multi slaves.a.pcm { type null } slaves.a.channels 1 "
                      "bindings.0.slave a bindings.0.channel 0 }\n");
    Recorder.reset(new TAudioRecorder);
    Capture.reset(new TDnAudioCapture(nullptr));
    ASSERT_TRUE(Capture->OutputPin()->Connect(Recorder->Input()));
  }
  void TearDown() override {
    Capture.reset();
    Recorder.reset();
  }
  // A capture device that reads the raw bytes of `infile` and records them to `file`.
  std::string Device(const std::string& name, const std::string& file) const {
    return "pcm." + name + " { type file slave.pcm { type null } file \"" + file + "\" infile \"" +
           (Dir / "in.raw").string() + "\" format \"raw\" }\n";
  }
  // The file the devices read: BuffersInFile buffers of a pattern that never repeats within it.
  std::vector<uint8_t> WriteInfile(uint32_t frameBytes) {
    std::vector<uint8_t> bytes(size_t(BufferFrames) * BuffersInFile * frameBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 256);
    std::ofstream((Dir / "in.raw").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
  }
  void SetFormat(uint32_t bits, uint32_t channels) {
    TDnAudioFormat& format = *Capture->AudioFormat();
    format.SetSampleRate(8000);
    format.SetBits(bits);
    format.SetChannels(channels);
    format.SetBufferSize(BufferFrames);
  }
  // The bytes of the first `count` buffers received, one after another.
  std::vector<uint8_t> FirstBytes(size_t count) {
    std::vector<uint8_t> bytes;
    const std::vector<TAudioRecorder::TBuffer> buffers = Recorder->Buffers();
    for (size_t i = 0; i < count && i < buffers.size(); ++i)
      bytes.insert(bytes.end(), buffers[i].Bytes.begin(), buffers[i].Bytes.end());
    return bytes;
  }

  TTestFolder Dir{"capture"};
  TAlsaConfiguration Alsa;
  TOwned<TAudioRecorder> Recorder;
  TOwned<TDnAudioCapture> Capture;
};

TEST_F(AudioCapture, SendsTheDevicesExactSamplesInBuffersAndStopJoinsItsThread) {
  struct TCase {
    uint32_t Bits, Channels;
  };
  for (const TCase c : {TCase{8, 1}, TCase{8, 2}, TCase{16, 1}, TCase{16, 2}}) {
    SCOPED_TRACE(std::to_string(c.Bits) + " bits, " + std::to_string(c.Channels) + " channels");
    Recorder->Clear();
    const std::vector<uint8_t> file = WriteInfile(c.Channels * c.Bits / 8);
    SetFormat(c.Bits, c.Channels);
    Capture->SetName("Mic");
    Capture->SetDevice("capture_test");
    Capture->Start();
    ASSERT_TRUE(Capture->Enabled());
    ASSERT_TRUE(WaitUntil([&] { return Recorder->BufferCount() >= BuffersInFile; }));
    EXPECT_EQ(ThreadsNamed("Mic.Capture"), 1);
    Capture->Stop();
    EXPECT_EQ(ThreadsNamed("Mic.Capture"), 0);
    const size_t received = Recorder->BufferCount();
    for (const TAudioRecorder::TBuffer& buffer : Recorder->Buffers()) {
      EXPECT_EQ(buffer.Frames, BufferFrames);
      EXPECT_EQ(buffer.Channels, c.Channels);
      EXPECT_EQ(buffer.Bits, c.Bits);
      EXPECT_EQ(buffer.SampleRate, 8000u);
    }
    EXPECT_EQ(FirstBytes(BuffersInFile), file);
    const std::vector<std::string> events = Recorder->Events();
    EXPECT_EQ(events.front(), "start wave 8000");
    EXPECT_EQ(events.back(), "end stop");
    EXPECT_EQ(Recorder->BufferCount(), received);  // nothing after the stop
  }
}

TEST_F(AudioCapture, ADeviceThatFailsMidStreamStopsTheCaptureWithItsMessage) {
  const std::vector<uint8_t> file = WriteInfile(2);
  SetFormat(16, 1);
  Capture->SetDevice("failing_test");
  std::vector<std::string> errors;
  Capture->OnError = [&](TObject* sender, const std::string& message) {
    EXPECT_EQ(sender, Capture.get());
    errors.push_back(message);
  };
  Capture->Start();
  ASSERT_TRUE(WaitUntil([&] {
    TKvMainThreadNotify::DeliverPending();
    return !errors.empty();
  }));
  EXPECT_EQ(errors, std::vector<std::string>{"The capture device \"failing_test\" failed: Input/output error"});
  EXPECT_FALSE(Capture->Enabled());
  EXPECT_FALSE(Capture->EnablePin()->Value());
  EXPECT_EQ(Recorder->Events().back(), "end stop");
  // What came before the failure came whole and in order.
  const size_t before = Recorder->BufferCount();
  ASSERT_GE(before, 1u);
  std::vector<uint8_t> expected = file;
  expected.resize(std::min(expected.size(), before * BufferFrames * 2));
  EXPECT_EQ(FirstBytes(std::min<size_t>(before, BuffersInFile)), expected);

  // The same component starts again on a device that works.
  Capture->SetDevice("capture_test");
  Capture->Start();
  EXPECT_TRUE(WaitUntil([&] { return Recorder->BufferCount() > before; }));
  Capture->Stop();
}

TEST_F(AudioCapture, ADeviceThatCannotBeOpenedInTheFormatIsRefusedWithAClearMessage) {
  struct TCase {
    const char* Device;
    uint32_t Channels;
    const char* Message;
  };
  for (const TCase c : {TCase{"no_such_device", 1, "The capture device \"no_such_device\" does not exist"},
                        TCase{"mono_only", 2,
                              "The capture device \"mono_only\" does not take 8000 Hz 16 bit Stereo; the nearest "
                              "format it takes is 8000 Hz 16 bit Mono"}}) {
    SCOPED_TRACE(c.Device);
    SetFormat(16, c.Channels);
    Capture->SetDevice(c.Device);
    try {
      Capture->Start();
      ADD_FAILURE() << "started";
    } catch (const EDnAudioCaptureError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
    EXPECT_FALSE(Capture->Enabled());
    EXPECT_TRUE(Recorder->Events().empty());
  }
}

TEST_F(AudioCapture, ALayoutStoresTheDeviceAndTheFormatAndAnEnabledCaptureStartsOnceLoaded) {
  const std::vector<uint8_t> file = WriteInfile(2);
  RegisterComponentClasses();
  RegisterClasses<TSourceLayoutRoot>();
  for (const char* device : {"capture_test", "no_such_device"}) {
    SCOPED_TRACE(device);
    const std::string text = std::string(R"(object Form1: TSourceLayoutRoot
  object DnAudioCapture1: TDnAudioCapture
    Device = ')") + device + R"('
    AudioFormat.Channels = 1
    AudioFormat.SampleRate = 8000
    AudioFormat.BufferSize = 256
    Enabled = True
    OnError = CaptureFailed
  end
end
)";
    TOwned<TSourceLayoutRoot> root(new TSourceLayoutRoot);
    TLayoutReader::ReadRoot(*root, text);
    auto& capture = dynamic_cast<TDnAudioCapture&>(*root->FindComponent("DnAudioCapture1"));
    if (capture.Enabled()) {
      // Running: the layout as read, the device's samples on the pin.
      EXPECT_EQ(TLayoutWriter::WriteRoot(*root), text);
      Recorder->Clear();
      ASSERT_TRUE(capture.OutputPin()->Connect(Recorder->Input()));
      ASSERT_TRUE(WaitUntil([&] { return Recorder->BufferCount() >= 2; }));
      capture.Stop();
      EXPECT_EQ(Recorder->Buffers().front().Frames, 256u);
      EXPECT_EQ(std::string(device), "capture_test");
    } else {
      // A device that is not there: the layout loads, and the failure comes as one that stopped it.
      TKvMainThreadNotify::DeliverPending();
      EXPECT_EQ(root->Failures, std::vector<std::string>{"The capture device \"no_such_device\" does not exist"});
      EXPECT_EQ(std::string(device), "no_such_device");
    }
  }
}

TEST(AudioCaptureDevices, TheDefaultDeviceComesFirst) {
  const std::vector<TDnCaptureDevice> devices = TDnAudioCapture::Devices();
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices.front().Name, "default");
}

}  // namespace
