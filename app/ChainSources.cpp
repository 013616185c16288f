#include "app/ChainSources.h"

TChainSources::TChainSources(const TChainParts& parts) : Parts(parts) {
  TKvScopeChannels& channels = *Parts.Scope.Channels();
  for (int i = 0; i < channels.Count(); ++i) LayoutChannelNames.push_back(channels.Channel(i).Name());
}

std::vector<std::string> TChainSources::ChannelNames(uint32_t channels) {
  if (channels == 1) return {"Mono"};
  if (channels == 2) return {"Left", "Right"};
  std::vector<std::string> names;
  for (uint32_t i = 1; i <= channels; ++i) names.push_back("Channel " + std::to_string(i));
  return names;
}

void TChainSources::Use(TChainSourceKind kind) {
  Stop();
  switch (kind) {
    case TChainSourceKind::TestSignals: LinkTestSignals(); break;
    case TChainSourceKind::Capture:
      LinkRealSource(*Parts.Capture.OutputPin(), Parts.Capture.AudioFormat()->Channels());
      break;
    case TChainSourceKind::File: LinkRealSource(*Parts.File.OutputPin(), Parts.File.AudioFormat()->Channels()); break;
  }
  Kind_ = kind;
}

void TChainSources::Start() {
  switch (Kind_) {
    case TChainSourceKind::TestSignals:
      Parts.Clock.Start();
      for (TDnSignalGen* generator : Parts.Generators) generator->Start();
      break;
    case TChainSourceKind::Capture: Parts.Capture.Start(); break;
    case TChainSourceKind::File:
      if (!Parts.File.IsOpen()) Parts.File.Open();
      // Played to its end, it plays again from the start.
      if (Parts.File.Position() >= Parts.File.Duration()) Parts.File.SetPosition(0);
      Parts.File.Start();
      break;
  }
}

void TChainSources::Stop() {
  Parts.Clock.Stop();
  for (TDnSignalGen* generator : Parts.Generators) generator->Stop();
  Parts.Capture.Stop();
  Parts.File.Stop();
}

void TChainSources::LinkTestSignals() {
  static_cast<void>(Parts.SourceConverter.InputPin()->Connect(nullptr));
  static_cast<void>(Parts.Spectrum.InputPin()->Connect(Parts.Sum.OutputPin()));
  ShapeScope(LayoutChannelNames);
  TKvScopeChannels& channels = *Parts.Scope.Channels();
  for (size_t i = 0; i < Parts.TestConverters.size() && int(i) < channels.Count(); ++i)
    static_cast<void>(channels.Channel(int(i)).InputPin()->Connect(Parts.TestConverters[i]->OutputPins()->GetPin(0)));
}

void TChainSources::LinkRealSource(TDnLkAudioSourcePin& output, uint32_t channels) {
  TDnAudioToReal& converter = Parts.SourceConverter;
  converter.SetNormalize(true);
  converter.SetCountChannels(int32_t(channels));
  static_cast<void>(converter.InputPin()->Connect(&output));
  static_cast<void>(Parts.Spectrum.InputPin()->Connect(&output));
  ShapeScope(ChannelNames(channels));
  TKvScopeChannels& scope = *Parts.Scope.Channels();
  for (uint32_t i = 0; i < channels; ++i)
    static_cast<void>(scope.Channel(int(i)).InputPin()->Connect(converter.OutputPins()->GetPin(int(i))));
}

void TChainSources::ShapeScope(const std::vector<std::string>& names) {
  TKvScopeChannels& channels = *Parts.Scope.Channels();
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
