/*
 * Computes pins' paths and finds pins by them. A pin's path comes from a depth-first search of its
 * owner's published object properties: a pin held directly gives the property name, and a pin held
 * in a pin list gives the list's property name plus either "_PinN" (identifier form) or the pin's
 * name (display form). Display and identifier paths put the owner's name before that, and
 * optionally the root's name. Find searches the pin registry by identifier path first and by
 * display path second. FindOrCreate falls back to a placeholder, and ReplaceRoot rewrites a loaded
 * root prefix to the current one.
 */
#include "pins/LkPins.h"

#include "platform/ClassInfo.h"
#include "platform/ErrorHook.h"

#include <cctype>
#include <set>

namespace {

// Everything after the first dot, so "Form1.Chain.Sink" gives "Chain.Sink"; a path with no dot
// gives an empty string.
std::string DropFirstComponent(const std::string& path) {
  const size_t dot = path.find('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Searches the published object-valued properties of `object`, depth first in declaration order,
// for the pin or the list that holds it. Sub-objects are searched once each; components are not
// searched, they are other owners.
bool SearchProperties(const TPersistent& object, const TLkBasicPin& pin, const std::string& prefix, bool ident,
                      std::set<const TPersistent*>& seen, std::string& path) {
  bool found = false;
  object.ClassInfo().ForEachProperty([&](const TPropertyInfo& property) {
    // Only object and collection properties can hold a pin; once `found` is set, every later
    // property is skipped.
    if (found || (property.Kind() != TPropertyKind::Object && property.Kind() != TPropertyKind::Collection)) return;
    const TPersistent* value = static_cast<const TObjectPropertyInfo&>(property).Object(object);
    if (!value) return;
    if (value == &pin) {
      path = prefix + property.Name();
      found = true;
    } else if (const auto* list = dynamic_cast<const TLkPinList*>(value)) {
      const int index = list->IndexOf(&pin);
      if (index < 0) return;
      // For the third pin of a list property "Inputs" this gives "Inputs._Pin2" in identifier
      // form, and in display form the custom name or "Pin [2]".
      path = prefix + property.Name() + "." + (ident ? "_Pin" + std::to_string(index) : list->GetPinName(index));
      found = true;
    } else if (!dynamic_cast<const TComponent*>(value) && seen.insert(value).second) {
      found = SearchProperties(*value, pin, prefix + property.Name() + ".", ident, seen, path);
    }
  });
  return found;
}

}  // namespace

std::string TLkBasicPin::PropertyPath(bool ident) const {
  const TComponent* owner = GetOwner();
  // A pin without an owner has no property path.
  if (!owner) return {};
  std::set<const TPersistent*> seen;
  std::string path;
  try {
    SearchProperties(*owner, *this, "", ident, seen, path);
  } catch (...) {
    PassErrorToHook("a pin's path");
    return {};  // a property that fails to answer gives no path
  }
  return path;
}

std::string TLkBasicPin::GetOwnerName() const {
  const TComponent* owner = GetOwner();
  return owner ? owner->Name() : std::string();
}

std::string TLkBasicPin::GetDisplayPath(bool withRoot) {
  if (!GetOwner()) return "(No owner)";
  // With owner "Chain" and property "Sink" this is "Chain.Sink", and with root "Form1" it is
  // "Form1.Chain.Sink"; an empty property path leaves "Chain.", which IsReadable rejects.
  const std::string path = GetOwnerName() + "." + PropertyPath(false);
  return withRoot ? LkPaths::WithRoot(GetRootName(), path) : path;
}

std::string TLkBasicPin::GetIdentPath(bool withRoot) {
  if (!GetOwner()) return "(No owner)";
  const std::string path = GetOwnerName() + "." + PropertyPath(true);
  return withRoot ? LkPaths::WithRoot(GetRootName(), path) : path;
}

std::string TLkBasicPin::GetRelativePath() { return DropFirstComponent(GetDisplayPath(false)); }

std::string TLkBasicPin::GetRelativeIdentPath() { return DropFirstComponent(GetIdentPath(false)); }

std::string TLkBasicPin::Reroot(const std::string& path) const {
  return LkPaths::ReplaceRoot(path, LoadedRootName_, GetRootName());
}

std::string LkPaths::WithRoot(const std::string& root, const std::string& path) {
  return root.empty() ? path : root + "." + path;
}

std::string LkPaths::ReplaceRoot(const std::string& path, const std::string& loadedRoot,
                                 const std::string& currentRoot) {
  // For "Form1.Chain.Sink" with loaded root "Form1" and current root "Form2" this gives
  // "Form2.Chain.Sink". "Form10.X" is left alone because the character after the prefix is '0' and
  // not a dot. An empty loaded root changes nothing.
  if (loadedRoot.empty() || path.size() <= loadedRoot.size() || path.compare(0, loadedRoot.size(), loadedRoot) != 0 ||
      path[loadedRoot.size()] != '.')
    return path;
  return WithRoot(currentRoot, path.substr(loadedRoot.size() + 1));
}

bool LkPaths::IdentMatches(TLkBasicPin& pin, TComponent* readerRoot, const std::string& identPath) {
  TComponent* root = pin.GetRoot();
  const std::string withRoot = pin.GetIdentPath(true);
  // A pin of another root is named only by its full path, and only when that root's name is not
  // the reader's own.
  if (root && readerRoot && root != readerRoot) return root->Name() != readerRoot->Name() && withRoot == identPath;
  // A pin whose root has the reader's root name may also be named without the root.
  if (readerRoot && pin.GetRootName() == readerRoot->Name() && pin.GetIdentPath(false) == identPath) return true;
  // Otherwise the full path must match, or the path less its first part must: "X.Form1.Chain.Sink"
  // matches a pin whose full path is "Form1.Chain.Sink".
  return withRoot == identPath || withRoot == DropFirstComponent(identPath);
}

bool LkPaths::IsReadable(const std::string& path) {
  // The reader's identifier: a letter or '_' first, then letters, digits and '_'.
  bool partStart = true;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '.') {
      // A dot at a part's start means an empty part, so "Form1..InputPin" fails at its second dot.
      if (partStart) return false;
      partStart = true;
    } else if (std::isalpha(u) || c == '_' || (!partStart && std::isdigit(u))) {
      partStart = false;
    } else {
      return false;
    }
  }
  // An empty path, or one ending in a dot, leaves `partStart` set and is rejected.
  return !partStart;
}

bool LkPaths::Nameable(TLkBasicPin& pin) { return IsReadable(pin.GetIdentPath(true)); }

TLkBasicPin* LkPaths::Find(TComponent* readerRoot, const std::string& identPath, const std::string& displayPath) {
  // Held across both passes; the pins searched are a copy taken from the registry.
  std::lock_guard lock(LkPinRegistry::Lock());
  const std::vector<TLkBasicPin*> pins = LkPinRegistry::Pins();
  // The identifier pass accepts pins of any root, as far as IdentMatches allows, and it comes
  // before any display-path match.
  for (TLkBasicPin* pin : pins)
    if (IdentMatches(*pin, readerRoot, identPath)) return pin;
  for (TLkBasicPin* pin : pins) {
    const TComponent* root = pin->GetRoot();
    // The display pass only considers pins that have no root or that share the reader's root.
    if (root && root != readerRoot) continue;
    if (pin->GetDisplayPath(false) == displayPath || pin->GetDisplayPath(true) == displayPath) return pin;
  }
  return nullptr;
}

TLkBasicPin* LkPaths::FindOrCreate(TComponent* readerRoot, const std::string& identPath, const std::string& displayPath,
                                   TLkPinKind kind) {
  if (TLkBasicPin* pin = Find(readerRoot, identPath, displayPath)) return pin;
  // The placeholder keeps the reader's root only when the path is rooted there.
  const bool rootedHere = readerRoot && identPath.compare(0, identPath.find('.'), readerRoot->Name()) == 0;
  return LkPlaceholders::Create(identPath, displayPath, rootedHere ? readerRoot : nullptr, kind);
}
