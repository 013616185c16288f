/*
 * Reads layouts into a small root class, checks that the generators' settings and pin links land
 * where the text puts them, and writes them back to the same text. Read registers the component
 * classes and the root class before each read, so every test can read on its own. Enabling and a
 * bound OnGenerate are checked by running the chain that was read under a stepped timer. A plain
 * TComponent root shows that writing and strict reading need no class of the root's own.
 */
#include "ComponentTestKit.h"

#include "components/ComponentClasses.h"
#include "components/DnSignalGen.h"
#include "components/KvClockGen.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

namespace {

// A window in small: it writes the components it owns and offers a method for OnGenerate.
class TGeneratorRoot : public TComponent {
public:
  PUBLISHED_CLASS_INFO
  explicit TGeneratorRoot(TComponent* owner = nullptr) : TComponent(owner) {}
  // Bound by name from a layout's OnGenerate: fills every sample with 1 and leaves the send and
  // stop flags as they come.
  void FillWithOnes(TObject*, TRef<IDnAudioBuffer>& buffer, bool&, bool&) { buffer->Fill(1); }
};

// Publishes FillWithOnes under the name the layout uses, so the reader can bind OnGenerate =
// FillWithOnes to it.
const TClassInfo& TGeneratorRoot::StaticClassInfo() {
  return DefineClass<TGeneratorRoot, TComponent>("TGeneratorRoot", [](TPublished<TGeneratorRoot>& p) {
    p.Method<TDnAudioBufferGenEvent>("FillWithOnes", &TGeneratorRoot::FillWithOnes);
  });
}

using TRoot = TOwned<TGeneratorRoot>;

TRoot Read(const std::string& text) {
  RegisterComponentClasses();
  RegisterClasses<TGeneratorRoot>();
  TRoot root(new TGeneratorRoot);
  TLayoutReader::ReadRoot(*root, text);
  return root;
}

// A clock generator driving a signal generator, both stored disabled, as the window stores them.
const std::string Chain = R"(object Form1: TGeneratorRoot
  object DnGenericGen1: TDnGenericGen
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.DnSignalGen1.ClockPin)
    Enabled = False
    PumpPriority = 3
    ClockSource = csInternal
    AudioFormat.Channels = 1
    AudioFormat.SampleRate = 44100
    OnGenerate = FillWithOnes
  end
  object DnSignalGen1: TDnSignalGen
    ClockPin.Form = Form1
    ClockPin.SourcePin = Form1.DnGenericGen1.OutputPin
    Enabled = False
    PumpPriority = 0
    ClockSource = csExternal
    SignalType = atSquare
    Phase = 0.5
    Amplitude = 5000
    Frequency = 520
    Asymmetry = 0
  end
end
)";

// Removes every occurrence of `line`, searching again from the start after each erase;
// Without(Chain, "    Enabled = False\n") drops the lines of both generators, so both load
// enabled.
std::string Without(std::string text, const std::string& line) {
  for (size_t at; (at = text.find(line)) != std::string::npos;) text.erase(at, line.size());
  return text;
}

TEST(GeneratorLayout, StoresTheSettingsAndTheLinks) {
  TRoot root = Read(Chain);
  auto& clock = dynamic_cast<TDnGenericGen&>(*root->FindComponent("DnGenericGen1"));
  auto& signal = dynamic_cast<TDnSignalGen&>(*root->FindComponent("DnSignalGen1"));
  EXPECT_FALSE(clock.Enabled());
  EXPECT_EQ(clock.PumpPriority(), 3);
  EXPECT_EQ(clock.AudioFormat()->SampleRate(), 44100u);
  EXPECT_EQ(signal.ClockSource(), csExternal);
  EXPECT_EQ(signal.SignalType(), atSquare);
  EXPECT_EQ(signal.Phase(), 0.5f);
  EXPECT_EQ(signal.Amplitude(), 5000);
  EXPECT_EQ(signal.Frequency(), 520);
  EXPECT_TRUE(clock.OutputPin()->IsLinkedTo(signal.ClockPin()));
  // Stored disabled, neither generator runs a clock thread once read.
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
  // Writing back gives the text that was read, character for character, so the order of properties
  // and the links on both sides round-trip.
  EXPECT_EQ(TLayoutWriter::WriteRoot(*root), Chain);
}

TEST(GeneratorLayout, EnabledGeneratorsStartOnceTheLayoutIsRead) {
  // Made before reading, so the master clock that the enabled generator starts uses the stepped
  // timer.
  TSteppedTimer timer;
  TRoot root = Read(Without(Chain, "    Enabled = False\n"));
  auto& clock = dynamic_cast<TDnGenericGen&>(*root->FindComponent("DnGenericGen1"));
  auto& signal = dynamic_cast<TDnSignalGen&>(*root->FindComponent("DnSignalGen1"));
  EXPECT_TRUE(clock.Running());
  EXPECT_TRUE(signal.Running());
  EXPECT_EQ(TKvClockGen::LiveThreads(), 1);
  TOwned<TAudioRecorder> clockOut(new TAudioRecorder), signalOut(new TAudioRecorder);
  ASSERT_TRUE(clock.OutputPin()->Connect(clockOut->Input()));
  ASSERT_TRUE(signal.OutputPin()->Connect(signalOut->Input()));
  // One buffer period: 1024 frames at 44100 Hz last about 23.2 ms, so 24 ms elapses one tick.
  timer.Step(24);
  // The clock generator serves the signal generator first, then the recorder.
  ASSERT_TRUE(WaitUntil([&] { return signalOut->BufferCount() == 1 && clockOut->BufferCount() == 1; }));
  // The clock generator's buffers come from the method the layout bound.
  EXPECT_EQ(clockOut->Buffers().at(0).Channel0(), std::vector<int16_t>(1024, 1));
  EXPECT_EQ(signalOut->Buffers().at(0).Channel0().at(0), 5000);
  // Destroying the root destroys both generators, and with them the clock thread.
  root.reset();
  EXPECT_EQ(TKvClockGen::LiveThreads(), 0);
}

TEST(GeneratorLayout, APlainComponentWrittenAsTheRootWritesTheChainItOwns) {
  // A program's own owner, no class of its own: its chain still writes and reads back.
  RegisterComponentClasses();
  TOwned<TComponent> owner(new TComponent(nullptr));
  owner->SetName("Chain");
  auto* clock = new TDnGenericGen(owner.get());
  clock->SetName("Clock");
  auto* tone = new TDnSignalGen(owner.get());
  tone->SetName("Tone");
  ASSERT_TRUE(tone->ClockPin()->Connect(clock->OutputPin()));
  const std::string text = TLayoutWriter::WriteRoot(*owner);
  EXPECT_NE(text.find("  object Clock: TDnGenericGen\n"), std::string::npos) << text;
  // The link is written on the tone's side, naming the clock through the owner's name.
  EXPECT_NE(text.find("ClockPin.SourcePin = Chain.Clock.OutputPin\n"), std::string::npos) << text;

  TOwned<TComponent> copy(new TComponent(nullptr));
  // Read in strict mode into a fresh plain component; writing it again must give the same text.
  TLayoutReader::ReadRoot(*copy, text, TLayoutReading::Strict);
  EXPECT_EQ(TLayoutWriter::WriteRoot(*copy), text);
  auto& copiedTone = dynamic_cast<TDnSignalGen&>(*copy->FindComponent("Tone"));
  // The link is restored between the copies themselves, not to the components of the first owner.
  EXPECT_EQ(copiedTone.ClockPin()->GetSource(),
            dynamic_cast<TDnGenericGen&>(*copy->FindComponent("Clock")).OutputPin());
}

}  // namespace
