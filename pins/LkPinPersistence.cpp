/*
 * Stores pin links in layouts and restores them. When writing, DefineProperties works out which
 * links can be named and defines the root name, links, state and state converter properties. When
 * reading, a pin first resolves any placeholders that peers made for its path, then reads its
 * references and links them through ConnectAsStored. A link to a peer not yet created is recorded
 * on its placeholder, and ResolveOnto later replays it onto the real pin. Sinks store one source
 * reference, and sources store a list of sink references.
 */
#include "pins/LkLinkRefs.h"
#include "pins/LkLinkRefusal.h"
#include "pins/LkObject.h"
#include "pins/LkPins.h"
#include "platform/ErrorHook.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

void LkPlaceholders::ResolveOnto(TLkUnloadedPin* placeholder, TLkBasicPin& pin) {
  placeholder->SetKept(true);
  // The placeholder's requests are copied, then replayed in reverse of the order in which they
  // were recorded.
  const std::vector<TLkUnloadedPin::TRequest> requests = placeholder->Requests();
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) pin.ConnectAsStored(it->Peer, it->AfterPin);
  // Peers that asked for the placeholder are linked to the real pin instead.
  for (const TLkUnloadedPin::TRequest& asker : placeholder->TakeAskers())
    asker.Peer->ConnectAsStored(&pin, asker.AfterPin);
  if (!placeholder->PendingGroup().empty()) pin.JoinStateAsStored(placeholder->PendingGroup());
  {
    std::lock_guard lock(LkPinRegistry::Lock());
    // Every other pin still registered is told of the replacement; IsRegistered rechecks each pin
    // in the copy under the registry lock.
    for (TLkBasicPin* each : LkPinRegistry::Pins())
      if (each != placeholder && LkPinRegistry::IsRegistered(each)) each->PinReplaced(placeholder, &pin);
  }
  // Frees the placeholder and removes it from the list of unresolved placeholders.
  LkPlaceholders::Free(placeholder);
}

TLkUnloadedPin* LkPlaceholders::Naming(TLkBasicPin& pin, const std::vector<TLkUnloadedPin*>& among) {
  const std::string withRoot = pin.GetDisplayPath(true);
  const std::string withoutRoot = pin.GetDisplayPath(false);
  // The path with its root is tried against every placeholder before the path without it.
  for (const std::string& wanted : {withRoot, withoutRoot})
    for (TLkUnloadedPin* placeholder : among)
      if (LkPaths::IdentMatches(*placeholder, pin.GetRoot(), wanted)) return placeholder;
  return nullptr;
}

void TLkBasicPin::ResolvePlaceholders() {
  // Each round resolves one placeholder; every round frees one, so this ends.
  for (;;) {
    TLkUnloadedPin* found = nullptr;
    try {
      found = LkPlaceholders::Naming(*this, LkPlaceholders::All());
    } catch (...) {
      PassErrorToHook("a pin's path");
      return;  // a path that cannot be computed ends the search
    }
    if (!found) return;
    LkPlaceholders::ResolveOnto(found, *this);
  }
}

std::vector<TLkLinkTarget> TLkBasicPin::StoredLinks(bool report) {
  std::vector<TLkLinkTarget> stored;
  for (const TLkLinkTarget& link : LinksToStore()) {
    // `unnamed` is the peer when the peer cannot be named, else the after-pin when that cannot be
    // named, else null.
    TLkBasicPin* const unnamed = !LkPaths::Nameable(*link.Peer)                        ? link.Peer
                                 : link.AfterPin && !LkPaths::Nameable(*link.AfterPin) ? link.AfterPin
                                                                                       : nullptr;
    // An unnamed peer drops the link entirely; an unnamed after-pin keeps the link but stores it
    // without its order.
    if (unnamed != link.Peer) stored.push_back({link.Peer, unnamed ? nullptr : link.AfterPin});
    // Only unstored links or orders are reported, and only when `report` is set.
    if (!report || !unnamed) continue;
    PassErrorToHook(std::make_exception_ptr(ELkLinkNotStored(
                        "The link of " + GetDisplayPath(true) + " to " + link.Peer->GetDisplayPath(true) +
                        (unnamed == link.Peer ? " is not stored: " : " is stored without its order: ") +
                        unnamed->GetDisplayPath(true) +
                        " has no path that a layout can name (a named owner, and the pin a published property of it)")),
                    "writing a layout");
  }
  return stored;
}

void TLkBasicPin::DefineProperties(TFiler& filer) {
  TLkPinObject::DefineProperties(filer);
  // What is stored is worked out for the writer only: the reader looks properties up by name.
  const bool writing = dynamic_cast<TLayoutWriter*>(&filer) != nullptr;
  const std::vector<TLkLinkTarget> links = writing ? StoredLinks(true) : std::vector<TLkLinkTarget>();
  filer.DefineProperty(
      "Form", [this](TLayoutReader& reader) { SetLoadedRootName(reader.ReadIdent()); },
      // A root without a name has no name to write: an empty identifier would not read back.
      [this](TLayoutWriter& writer) { writer.WriteIdent(GetRootName()); },
      (!links.empty() || StoresState() || StoresStateConverter()) && !GetRootName().empty());
  if (const char* name = LinkPropertyName())
    filer.DefineProperty(
        name, [this](TLayoutReader& reader) { ReadLinks(reader); },
        [this, &links](TLayoutWriter& writer) { WriteLinks(writer, links); }, !links.empty());
  filer.DefineProperty(
      "State", [this](TLayoutReader& reader) { ReadState(reader); },
      [this](TLayoutWriter& writer) { WriteState(writer); }, StoresState());
  filer.DefineProperty(
      "StateConverter", [this](TLayoutReader& reader) { ReadStateConverter(reader); },
      [this](TLayoutWriter& writer) { WriteStateConverter(writer); }, StoresStateConverter());
}

// The base pin stores no links: reading skips the value, and writing puts "nil".
void TLkBasicPin::ReadLinks(TLayoutReader& reader) { reader.SkipValue(); }

void TLkBasicPin::WriteLinks(TLayoutWriter& writer, const std::vector<TLkLinkTarget>&) { writer.WriteIdent("nil"); }

void TLkBasicPin::ConnectAsStored(TLkBasicPin* peer, TLkBasicPin* afterPin) {
  // The link is attempted first even when the peer is a placeholder.
  const bool linked = ConnectAfter(peer, afterPin);
  if (peer && peer->IsPlaceholder()) {
    // A peer that is not there yet: linked when it comes (a running pin refuses a placeholder, so
    // the placeholder remembers who asked); if it never does, the reading tells that the link was
    // not made.
    static_cast<TLkUnloadedPin*>(peer)->AddAsker(this, afterPin);
    return;
  }
  // A link that was made, or a null peer, leaves nothing to report.
  if (linked || !peer) return;
  // The reason given is the refusal's own text if there is one, else the after-pin's, else a
  // generic one.
  std::string why = LinkRefusal(*this, peer);
  if (why.empty() && afterPin)
    why = "it cannot come after " + afterPin->GetDisplayPath(true) +
          ", which is no link of the same source or already comes after it";
  if (why.empty()) why = "the pins refused it";
  // Reported to the reader through Tell, so the reading goes on to later properties.
  TLayoutReader::Tell(std::make_exception_ptr(ELkLinkNotMade("The link of " + GetDisplayPath(true) + " to " +
                                                             peer->GetDisplayPath(true) + " is not made: " + why)));
}

// Whether the state group was joined is ignored.
void TLkBasicPin::JoinStateAsStored(const std::string& name) { static_cast<void>(JoinStateByName(name)); }

void TLkSinkPin::ReadLinks(TLayoutReader& reader) {
  // Placeholders for this pin's path are resolved before its own stored source is linked.
  ResolvePlaceholders();
  const TLkLinkTarget link = ResolveRef(reader.Root(), ReadSourceRef(reader), TLkPinKind::Source,
                                        [this](const std::string& path) { return Reroot(path); });
  ConnectAsStored(link.Peer, link.AfterPin);
}

std::vector<TLkLinkTarget> TLkSinkPin::LinksToStore() {
  TLkBasicPin* source = GetSource();
  // A sink whose state is linked stores no source.
  if (!source || IsStateLinked()) return {};
  return {{source, source->GetAfterPin(this)}};
}

void TLkSinkPin::WriteLinks(TLayoutWriter& writer, const std::vector<TLkLinkTarget>& links) {
  // Only called when `links` is not empty, since DefineProperties defines the property on that
  // condition, so front() exists.
  WriteSourceRef(writer, *links.front().Peer, links.front().AfterPin);
}

void TLkSourcePin::ReadLinks(TLayoutReader& reader) {
  ResolvePlaceholders();
  reader.ReadListBegin();
  while (!reader.EndOfList()) ReadSinkItem(reader);
  reader.ReadListEnd();
}

void TLkSourcePin::ReadSinkItem(TLayoutReader& reader) {
  const TLkLinkTarget link = ResolveRef(reader.Root(), ReadSinkRef(reader), TLkPinKind::Sink,
                                        [this](const std::string& path) { return Reroot(path); });
  // A stored after-pin chain that comes back to the sink is refused here like any other cycle.
  ConnectAsStored(link.Peer, link.AfterPin);
}

std::vector<TLkLinkTarget> TLkSourcePin::LinksToStore() {
  // The sink entries are copied under EntriesGuard, keeping each one's after-pin.
  std::lock_guard guard(EntriesGuard);
  std::vector<TLkLinkTarget> sinks;
  sinks.reserve(Entries.size());
  for (const TLkSinkEntry& entry : Entries) sinks.push_back({entry.Sink, entry.AfterPin});
  return sinks;
}

void TLkSourcePin::WriteLinks(TLayoutWriter& writer, const std::vector<TLkLinkTarget>& links) {
  writer.WriteListBegin();
  for (const TLkLinkTarget& link : links) WriteSinkRef(writer, *link.Peer, link.AfterPin);
  writer.WriteListEnd();
}
