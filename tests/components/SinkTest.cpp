/*
 * Tests the sinks and the links they take part in. A real sink must report start, each buffer and
 * stop in order. An audio sink fed by a generic generator on a stepped timer must pass on the
 * buffers and format. A layout must link a generator, a converter and a real sink, bind the sink's
 * event to a published method of the root, and write back exactly as read. A real output linked to
 * an audio input must be reported once through the error hook and left unlinked, or thrown in
 * strict mode, leaving the root with no components.
 */
#include "../ErrorHookCapture.h"
#include "ComponentTestKit.h"

#include "components/ComponentClasses.h"
#include "components/DnAudioSink.h"
#include "components/DnAudioToReal.h"
#include "components/DnSpectrum.h"
#include "components/KvRealSink.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

namespace {

TEST(RealSink, HandsEveryBufferStartAndStopToItsEventsInOrder) {
  TOwned<TRealSource> source(new TRealSource);
  TOwned<TKvRealSink> sink(new TKvRealSink(nullptr));
  std::vector<std::string> heard;
  // The event's sender is the sink itself.
  sink->OnStart = [&](TObject* sender, double rate) {
    EXPECT_EQ(sender, sink.get());
    heard.push_back("start " + std::to_string(int(rate)));
  };
  sink->OnBuffer = [&](TObject*, IKvRealBuffer& buffer) {
    // Each entry records a buffer's count and its first value, so both order and content are
    // checked.
    heard.push_back("buffer " + std::to_string(buffer.GetCount()) + " " + std::to_string(int(buffer.ReadData()[0])));
  };
  sink->OnStop = [&](TObject*) { heard.push_back("stop"); };
  ASSERT_TRUE(sink->InputPin()->Connect(source->Output()));
  source->Start(48000);
  EXPECT_EQ(sink->SampleRate(), 48000);
  source->Send({1, 2, 3});
  source->Send({4});
  source->Stop();
  EXPECT_EQ(heard, (std::vector<std::string>{"start 48000", "buffer 3 1", "buffer 1 4", "stop"}));
  EXPECT_EQ(sink->BufferCount(), 2u);
  // After Stop, SampleRate reads 0 while BufferCount keeps its total.
  EXPECT_EQ(sink->SampleRate(), 0);
}

TEST(AudioSink, HandsAGeneratorsBuffersAndFormatToItsEvents) {
  // The stepped timer drives the generator's internal clock, and each Step advances it by hand.
  TSteppedTimer timer;
  TOwned<TDnGenericGen> generator = MakeGenerator<TDnGenericGen>(csInternal, 256);
  TOwned<TDnAudioSink> sink(new TDnAudioSink(nullptr));
  std::vector<uint32_t> frames;
  uint32_t rate = 0;
  bool stopped = false;
  sink->OnStart = [&](TObject*, const TDnWaveFormat& format) { rate = format.SamplesPerSec; };
  sink->OnBuffer = [&](TObject*, IDnAudioBuffer& buffer) { frames.push_back(buffer.GetCount()); };
  sink->OnStop = [&](TObject*) { stopped = true; };
  ASSERT_TRUE(sink->InputPin()->Connect(generator->OutputPin()));
  generator->Start();
  // The format is reported at Start, before any buffer arrives.
  EXPECT_EQ(rate, 44100u);
  timer.Step(30);
  // Buffers are delivered off the test's thread, so WaitUntil polls for them.
  ASSERT_TRUE(WaitUntil([&] { return sink->BufferCount() >= 2; }));
  generator->Stop();
  EXPECT_TRUE(stopped);
  // 256 is the buffer size passed to MakeGenerator.
  EXPECT_EQ(frames.front(), 256u);
}

// A root whose method takes what a sink of its layout hears.
class TSinkRoot : public TComponent {
public:
  PUBLISHED_CLASS_INFO
  explicit TSinkRoot(TComponent* owner = nullptr) : TComponent(owner) {}
  // Collects each buffer's count, read by the test after the generator stops.
  void Took(TObject*, IKvRealBuffer& buffer) { Counts.push_back(buffer.GetCount()); }
  std::vector<uint32_t> Counts;
};

// Publishes Took as a TKvRealBufferEvent method, so a layout line "OnBuffer = Took" can bind the
// sink's event to it.
const TClassInfo& TSinkRoot::StaticClassInfo() {
  return DefineClass<TSinkRoot, TComponent>(
      "TSinkRoot", [](TPublished<TSinkRoot>& p) { p.Method<TKvRealBufferEvent>("Took", &TSinkRoot::Took); });
}

TEST(RealSink, ALayoutLinksItAndBindsItsEventToTheRootsMethod) {
  RegisterComponentClasses();
  RegisterClasses<TSinkRoot>();
  // Enabled = False means reading the layout does not start the generator. The text must match
  // what TLayoutWriter emits, since the round-trip check compares it exactly.
  const std::string text = R"(object Form1: TSinkRoot
  object DnGenericGen1: TDnGenericGen
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.DnAudioToReal1.InputPin)
    Enabled = False
    PumpPriority = 0
    ClockSource = csInternal
    AudioFormat.Channels = 1
    AudioFormat.SampleRate = 44100
    AudioFormat.BufferSize = 512
  end
  object DnAudioToReal1: TDnAudioToReal
    CountChannels = 1
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.DnGenericGen1.OutputPin
    OutputPins.Count = 1
    OutputPins.Form = Form1
    OutputPins.Pins = (
      Sinks
      (
        Form1.KvRealSink1.InputPin))
  end
  object KvRealSink1: TKvRealSink
    InputPin.Form = Form1
    InputPin.SourcePin = (
      Form1.DnAudioToReal1.OutputPins._Pin0
      'Form1.DnAudioToReal1.OutputPins.Pin [0]')
    OnBuffer = Took
  end
end
)";
  TSteppedTimer timer;
  TOwned<TSinkRoot> root(new TSinkRoot);
  TLayoutReader::ReadRoot(*root, text);
  // Any change of formatting in the text above breaks this equality.
  EXPECT_EQ(TLayoutWriter::WriteRoot(*root), text);
  auto& generator = dynamic_cast<TDnGenericGen&>(*root->FindComponent("DnGenericGen1"));
  generator.Start();
  timer.Step(30);
  ASSERT_TRUE(
      WaitUntil([&] { return dynamic_cast<TKvRealSink&>(*root->FindComponent("KvRealSink1")).BufferCount() >= 2; }));
  generator.Stop();
  ASSERT_GE(root->Counts.size(), 2u);
  // 512 is the layout's AudioFormat.BufferSize.
  EXPECT_EQ(root->Counts.front(), 512u);
}

// A real output linked to the spectrum analyser's audio input: no converter joins the two. Stored at
// the sink, or only at the source, naming a pin further down.
const std::string RefusedAtTheSink = R"(object Form1: TSinkRoot
  object DnAudioToReal1: TDnAudioToReal
    OutputPins.Count = 1
  end
  object DnSpectrum1: TDnSpectrum
    InputPin.SourcePin = (
      Form1.DnAudioToReal1.OutputPins._Pin0
      'Form1.DnAudioToReal1.OutputPins.Pin [0]')
  end
end
)";
// This variant stores the same link only at the source's side.
const std::string RefusedAtTheSource = R"(object Form1: TSinkRoot
  object DnAudioToReal1: TDnAudioToReal
    OutputPins.Count = 1
    OutputPins.Pins = (
      Sinks
      (
        Form1.DnSpectrum1.InputPin))
  end
  object DnSpectrum1: TDnSpectrum
  end
end
)";

TEST(RealSink, ALinkTheStreamTypesRefuseIsToldWithTheTypesOrRaisedWhenStrict) {
  RegisterComponentClasses();
  RegisterClasses<TSinkRoot>();
  for (const std::string& text : {RefusedAtTheSink, RefusedAtTheSource}) {
    {
      TErrorHookCapture hook;
      TOwned<TSinkRoot> root(new TSinkRoot);
      // In the default reading mode, a refused link is reported through the error hook and the
      // reading goes on.
      TLayoutReader::ReadRoot(*root, text);
      ASSERT_EQ(hook.Errors().size(), 1u) << text;
      const std::string told = hook.Errors().front();
      // rfind with position 0 tests that the message starts with the given prefix.
      EXPECT_EQ(told.rfind("reading a layout: The link of Form1.", 0), 0u) << told;
      for (const char* part :
           {"Form1.DnSpectrum1.InputPin", "Form1.DnAudioToReal1.OutputPins.Pin [0]",
            " is not made: ", "no type is common to both and no converter joins them", "Real", "Audio"})
        EXPECT_NE(told.find(part), std::string::npos) << told;
      // The refused link leaves the spectrum analyser's input with no source.
      EXPECT_EQ(dynamic_cast<TDnSpectrum&>(*root->FindComponent("DnSpectrum1")).InputPin()->GetSource(), nullptr);
    }
    TOwned<TSinkRoot> root(new TSinkRoot);
    // In strict mode the same text throws ELkLinkNotMade, and the root ends with no components.
    EXPECT_THROW(TLayoutReader::ReadRoot(*root, text, TLayoutReading::Strict), ELkLinkNotMade) << text;
    EXPECT_EQ(root->ComponentCount(), 0);
  }
}

}  // namespace
