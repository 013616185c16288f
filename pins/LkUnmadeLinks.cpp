#include "pins/LkObject.h"
#include "pins/LkPinRegistry.h"
#include "pins/LkUnloadedPin.h"

#include <algorithm>

namespace {

// What of `path` (root, owner, property ...) does not resolve under `root`.
std::string MissingPart(TComponent& root, const std::string& path) {
  const size_t ownerStart = path.find('.');
  if (ownerStart == std::string::npos) return "it names no component";
  const size_t ownerEnd = path.find('.', ownerStart + 1);
  const std::string owner = path.substr(ownerStart + 1, ownerEnd - ownerStart - 1);
  if (!root.FindComponent(owner)) return root.Name() + " holds no component named " + owner;
  const std::string pin = ownerEnd == std::string::npos ? std::string() : path.substr(ownerEnd + 1);
  return root.Name() + "." + owner + " has no pin " + (pin.empty() ? "there" : pin);
}

// Lets each placeholder, in the order the layout named them (a pin of a list follows the one before
// it), be taken up by the pin of `root` it names.
void MakeWaitingLinks(TComponent& root) {
  const std::vector<TLkUnloadedPin*> waiting = LkPlaceholders::All();
  if (waiting.empty()) return;
  std::vector<TLkBasicPin*> pins;
  {
    std::lock_guard lock(LkPinRegistry::Lock());
    for (TLkBasicPin* pin : LkPinRegistry::Pins())
      if (!pin->IsPlaceholder() && pin->GetRoot() == &root) pins.push_back(pin);
  }
  for (TLkUnloadedPin* placeholder : waiting) {
    // A link made before may have let go of a later placeholder, which is then gone.
    const std::vector<TLkUnloadedPin*> still = LkPlaceholders::All();
    if (std::ranges::find(still, placeholder) == still.end() || placeholder->IsPending()) continue;
    for (TLkBasicPin* pin : pins)
      if (LkPlaceholders::Naming(*pin, {placeholder})) {
        LkPlaceholders::ResolveOnto(placeholder, *pin);
        break;
      }
  }
}

}  // namespace

std::vector<std::exception_ptr> LkPlaceholders::UnmadeLinks(TComponent& root) {
  MakeWaitingLinks(root);
  std::vector<std::exception_ptr> unmade;
  const std::string prefix = root.Name() + ".";
  for (TLkUnloadedPin* placeholder : All()) {
    const std::string path = placeholder->GetIdentPath(true);
    // A path under another root may still appear when that root's layout is read, and a slot a pin
    // list holds is filled when its component makes the pin.
    if (root.Name().empty() || path.compare(0, prefix.size(), prefix) != 0 || placeholder->IsPending()) continue;
    for (const TLkUnloadedPin::TRequest& asker : placeholder->TakeAskers())
      unmade.push_back(std::make_exception_ptr(ELkLinkNotMade("The link of " + asker.Peer->GetDisplayPath(true) +
                                                              " to " + placeholder->GetDisplayPath(true) +
                                                              " is not made: " + MissingPart(root, path))));
  }
  return unmade;
}
