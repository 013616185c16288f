#include "pins/LkLinkRefusal.h"

#include "pins/LkPin.h"
#include "pins/LkSinkPin.h"
#include "pins/LkSourcePin.h"
#include "pins/LkStreamTypeRegistry.h"

namespace {

std::string NameOf(TLkBasicPin& pin) {
  const std::string path = pin.GetDisplayPath(true);
  return path.empty() || path.back() == '.' ? "a pin without a name" : path;
}

// The names of the pin's types ("Kv Universal stream, Dn Audio stream"), or their identities when
// none has a name.
std::string TypeNames(const TLkBasicPin& pin) {
  const auto* typed = dynamic_cast<const TLkPin*>(&pin);
  if (!typed || typed->Types().empty()) return "no stream type";
  std::string names, identities;
  for (const TLkTypeEntry& entry : typed->Types()) {
    const std::string name = StreamTypeName(entry.Type);
    if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
    identities += (identities.empty() ? "" : ", ") + entry.Type.ToString();
  }
  return names.empty() ? identities : names;
}

}  // namespace

std::string LinkRefusal(TLkBasicPin& pin, TLkBasicPin* peer) {
  if (!peer) return "there is no pin to link " + NameOf(pin) + " to";
  if (peer == &pin) return NameOf(pin) + " cannot link to itself";
  if (pin.CanLinkTo(peer)) return {};
  const std::string both = NameOf(pin) + " and " + NameOf(*peer);
  if (!TLkBasicPin::ModesAllowLink(pin, *peer)) return both + " do not link: one is being designed, the other runs";
  const TLkPinKind kind = pin.GetKind(), peerKind = peer->GetKind();
  if (kind == peerKind && kind != TLkPinKind::State) {
    const char* what = kind == TLkPinKind::Source ? "source" : "sink";
    return both + " are both " + what + " pins: a source links to sinks";
  }
  if (kind == TLkPinKind::State || peerKind == TLkPinKind::State)
    return both + " share no state type (" + TypeNames(pin) + "; " + TypeNames(*peer) + ")";
  TLkBasicPin& source = kind == TLkPinKind::Source ? pin : *peer;
  TLkBasicPin& sink = kind == TLkPinKind::Source ? *peer : pin;
  if (auto* sourcePin = dynamic_cast<TLkSourcePin*>(&source)) {
    if (sourcePin->FindLinkType(&sink, true, true).Type.IsNull())
      return NameOf(source) + " sends " + TypeNames(source) + ", and " + NameOf(sink) + " takes " + TypeNames(sink) +
             ": no type is common to both and no converter joins them";
    if (source.DependsOn(&sink))
      return "linking " + NameOf(sink) + " to " + NameOf(source) + " would make a cycle: " + NameOf(source) +
             " already depends on " + NameOf(sink);
  }
  return NameOf(sink) + " accepts none of the types " + NameOf(source) + " sends (" + TypeNames(source) + ")";
}
