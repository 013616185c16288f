// The chain of chain_in_code, described in a layout file instead of code: the program reads it,
// finds the sink by name, hands it a handler and starts the generators.
//   chain_from_layout [path/to/chain.layout]
#include "BufferTally.h"
#include "components/ComponentClasses.h"
#include "components/DnGenericGen.h"
#include "components/DnSignalGen.h"
#include "components/KvRealSink.h"
#include "platform/LayoutReader.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#ifndef CHAIN_LAYOUT
#define CHAIN_LAYOUT "chain.layout"
#endif

namespace {

constexpr int Wanted = 20;

// The owned component of that name and class, or null.
template <class T>
T* Find(TComponent& root, const char* name) {
  return dynamic_cast<T*>(root.FindComponent(name));
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : CHAIN_LAYOUT;
  std::ifstream file(path);
  if (!file) {
    std::printf("cannot open %s\n", path);
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();

  // The reader makes components by their class names, which must be known first.
  RegisterComponentClasses();

  // The layout's outermost object is this root: its class must be the one the file names.
  std::unique_ptr<TComponent, TComponentDeleter> chain(new TComponent(nullptr));
  try {
    // Strict: a link the layout asks for and does not get (a misspelt pin, say) is an error here
    // rather than a warning, and nothing of the layout is left behind.
    TLayoutReader::ReadRoot(*chain, text.str(), TLayoutReading::Strict);
  } catch (const std::exception& error) {
    std::printf("%s: %s\n", path, error.what());
    return 1;
  }

  auto* clock = Find<TDnGenericGen>(*chain, "Clock");
  auto* tone = Find<TDnSignalGen>(*chain, "Tone");
  auto* sink = Find<TKvRealSink>(*chain, "Sink");
  if (!clock || !tone || !sink) {
    std::printf("%s lacks the Clock, Tone or Sink of this program\n", path);
    return 1;
  }

  // What the layout asked for is what the sink must hear.
  const uint32_t frames = tone->AudioFormat()->BufferSize();
  const double expectedPeak = tone->Amplitude() / 32768.0;  // the converter normalizes 16-bit samples

  // The sink's handler runs on the clock thread; what it shares with main is guarded.
  TBufferTally tally(Wanted);
  sink->OnBuffer = [&](TObject*, IKvRealBuffer& buffer) { tally.Take(buffer); };

  // The layout keeps its generators disabled, so that nothing runs before the handler is in place.
  tone->Start();
  clock->Start();
  tally.WaitFor(std::chrono::seconds(30));
  clock->Stop();
  tone->Stop();
  // Freed while the variables its handlers use still exist; once it is gone nothing calls them.
  chain.reset();

  std::printf("received %d buffers of %u samples, peak %.4f\n", tally.Buffers, tally.Size, tally.Peak);
  const bool ok =
      tally.Buffers == Wanted && tally.SameSize && tally.Size == frames && std::abs(tally.Peak - expectedPeak) < 1e-4;
  if (!ok) std::printf("expected %d buffers of %u samples, peak %.4f\n", Wanted, frames, expectedPeak);
  return ok ? 0 : 1;
}
