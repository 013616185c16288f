/*
 * Switches what feeds the chain by relinking the window's components. Use stops all sources,
 * rewires the converter, spectrum, note analyser and scope for the chosen kind and records it;
 * Start then runs only that kind. The components are fetched through the Parts callback at each
 * call and are never stored. The scope's channels are reshaped for each source, and the names the
 * layout gave are kept from construction so that the test signals can get them back.
 */
#include "app/ChainSources.h"

// Read once, here. These names are what LinkTestSignals restores, and their count is the floor
// below which ShapeScope never deletes.
TChainSources::TChainSources(TPartsOf parts) : Parts(std::move(parts)) {
  TKvScopeChannels& channels = *Parts().Scope.Channels();
  for (int i = 0; i < channels.Count(); ++i) LayoutChannelNames.push_back(channels.Channel(i).Name());
}

// Zero channels gives an empty list. Three or more are numbered from 1, so 4 gives "Channel 1" to
// "Channel 4".
std::vector<std::string> TChainSources::ChannelNames(uint32_t channels) {
  if (channels == 1) return {"Mono"};
  if (channels == 2) return {"Left", "Right"};
  std::vector<std::string> names;
  for (uint32_t i = 1; i <= channels; ++i) names.push_back("Channel " + std::to_string(i));
  return names;
}

void TChainSources::Use(TChainSourceKind kind) {
  Stop();
  const TChainParts parts = Parts();
  switch (kind) {
    case TChainSourceKind::TestSignals: LinkTestSignals(); break;
    case TChainSourceKind::Capture:
      LinkRealSource(*parts.Capture.OutputPin(), parts.Capture.AudioFormat()->Channels());
      break;
    case TChainSourceKind::File: LinkRealSource(*parts.File.OutputPin(), parts.File.AudioFormat()->Channels()); break;
  }
  Kind_ = kind;
}

void TChainSources::Start() {
  const TChainParts parts = Parts();
  switch (Kind_) {
    case TChainSourceKind::TestSignals:
      parts.Clock.Start();
      for (TDnSignalGen* generator : parts.Generators)
        if (generator) generator->Start();
      break;
    case TChainSourceKind::Capture: parts.Capture.Start(); break;
    case TChainSourceKind::File:
      if (!parts.File.IsOpen()) parts.File.Open();
      // Played to its end, it plays again from the start.
      if (parts.File.Position() >= parts.File.Duration()) parts.File.SetPosition(0);
      parts.File.Start();
      break;
  }
}

void TChainSources::Stop() {
  const TChainParts parts = Parts();
  parts.Clock.Stop();
  for (TDnSignalGen* generator : parts.Generators)
    if (generator) generator->Stop();
  parts.Capture.Stop();
  parts.File.Stop();
}

void TChainSources::LinkTestSignals() {
  const TChainParts parts = Parts();
  // The converter's input is unlinked, so a real source no longer feeds it. The spectrum takes the
  // summed test signal and the note analyser takes the adder.
  static_cast<void>(parts.SourceConverter.InputPin()->Connect(nullptr));
  static_cast<void>(parts.Spectrum.InputPin()->Connect(parts.Sum.OutputPin()));
  static_cast<void>(parts.Notes.InputPin()->Connect(parts.Adder.OutputPin()));
  ShapeScope(LayoutChannelNames);
  TKvScopeChannels& channels = *parts.Scope.Channels();
  // Scope channel i takes test converter i, for as many as both have; a null converter is passed
  // over.
  for (size_t i = 0; i < parts.TestConverters.size() && int(i) < channels.Count(); ++i)
    if (TDnAudioToReal* converter = parts.TestConverters[i])
      static_cast<void>(channels.Channel(int(i)).InputPin()->Connect(converter->OutputPins()->GetPin(0)));
}

void TChainSources::LinkRealSource(TDnLkAudioSourcePin& output, uint32_t channels) {
  const TChainParts parts = Parts();
  TDnAudioToReal& converter = parts.SourceConverter;
  // The converter gives one output pin per input channel, and the scope channels take them in
  // order.
  converter.SetNormalize(true);
  converter.SetCountChannels(int32_t(channels));
  static_cast<void>(converter.InputPin()->Connect(&output));
  // The spectrum reads the audio pin itself, while the note analyser reads only the converter's
  // first channel.
  static_cast<void>(parts.Spectrum.InputPin()->Connect(&output));
  static_cast<void>(parts.Notes.InputPin()->Connect(converter.OutputPins()->GetPin(0)));
  ShapeScope(ChannelNames(channels));
  TKvScopeChannels& scope = *parts.Scope.Channels();
  for (uint32_t i = 0; i < channels; ++i)
    static_cast<void>(scope.Channel(int(i)).InputPin()->Connect(converter.OutputPins()->GetPin(int(i))));
}

void TChainSources::ShapeScope(const std::vector<std::string>& names) {
  TKvScopeChannels& channels = *Parts().Scope.Channels();
  const int layoutCount = int(LayoutChannelNames.size());
  while (channels.Count() > std::max(layoutCount, int(names.size()))) channels.Delete(channels.Count() - 1);
  while (channels.Count() < int(names.size())) channels.AddChannel();
  for (int i = 0; i < channels.Count(); ++i) {
    TKvScopeChannel& channel = channels.Channel(i);
    const bool used = i < int(names.size());
    // A channel of the layout that the source does not feed waits, hidden and unlinked.
    channel.SetVisible(used);
    if (used) channel.SetName(names[size_t(i)]);
    else static_cast<void>(channel.InputPin()->Connect(nullptr));
  }
}
