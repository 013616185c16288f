#pragma once

// What feeds the window's chain: the test signals (the three generators, summed), a capture device
// or an audio file. A real source feeds the scope, one channel per input channel named after it
// (through its own audio-to-real converter, scaled to -1..1), the spectrum analyser directly and
// the note-channel analyser with its first channel, in place of the generators and the adder;
// going back to the test signals restores the chain as its layout stores it.

#include "components/DnAudioCapture.h"
#include "components/DnAudioFileSource.h"
#include "components/DnAudioToReal.h"
#include "components/DnGenericGen.h"
#include "components/DnRealToAudio.h"
#include "components/DnSignalGen.h"
#include "components/DnSpectrum.h"
#include "components/KvAdd.h"
#include "components/KvNoteChannelAnalyser.h"
#include "display/scope/KvScope.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TChainSourceKind { TestSignals, Capture, File };

// The components the sources are linked among, all owned by the window, as its fields name them
// now (a component may be replaced while the window runs).
struct TChainParts {
  TDnGenericGen& Clock;
  std::array<TDnSignalGen*, 3> Generators;
  std::array<TDnAudioToReal*, 3> TestConverters;
  TDnRealToAudio& Sum;
  TDnAudioCapture& Capture;
  TDnAudioFileSource& File;
  TDnAudioToReal& SourceConverter;
  TDnSpectrum& Spectrum;
  TKvScope& Scope;
  TKvAdd& Adder;
  TKvNoteChannelAnalyser& Notes;
};

class TChainSources {
public:
  using TPartsOf = std::function<TChainParts()>;
  // The chain as its layout linked it: the test signals. `parts` is asked at every use.
  explicit TChainSources(TPartsOf parts);

  TChainSourceKind Kind() const { return Kind_; }
  // Stops every source, then links `kind` in place of the source linked now. A real source is linked
  // with its audio format's channel count as it is now.
  void Use(TChainSourceKind kind);
  // Starts the linked source: the clock and then the generators, or the capture device, or the file
  // (from its start again once it has ended). Throws EDnAudioCaptureError or EDnAudioFileError when
  // the device or the file cannot be had; nothing runs then.
  void Start();
  // Stops every source; a source that is not running is left as it is.
  void Stop();

  // The scope's channel names for a source of `channels` channels.
  static std::vector<std::string> ChannelNames(uint32_t channels);

private:
  void LinkTestSignals();
  void LinkRealSource(TDnLkAudioSourcePin& output, uint32_t channels);
  // The scope gets `count` channels: those the layout made first, named `names`, then added ones.
  void ShapeScope(const std::vector<std::string>& names);

  TPartsOf Parts;
  TChainSourceKind Kind_ = TChainSourceKind::TestSignals;
  // The layout's channels of the scope, as they were named.
  std::vector<std::string> LayoutChannelNames;
};
