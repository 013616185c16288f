#include "pins/LkObject.h"
#include "pins/LkUnloadedPin.h"

namespace {

std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
    parts.push_back(path.substr(start, dot - start));
  parts.push_back(path.substr(start));
  return parts;
}

// What of `path` (root, owner, property ...) does not resolve under `root`.
std::string MissingPart(TComponent& root, const std::string& path) {
  const std::vector<std::string> parts = Parts(path);
  if (parts.size() < 2) return "it names no component";
  const TComponent* owner = root.FindComponent(parts[1]);
  if (!owner) return root.Name() + " holds no component named " + parts[1];
  std::string rest;
  for (size_t i = 2; i < parts.size(); ++i) rest += (rest.empty() ? "" : ".") + parts[i];
  return root.Name() + "." + parts[1] + " has no pin " + (rest.empty() ? "there" : rest);
}

}  // namespace

std::vector<std::exception_ptr> LkPlaceholders::UnmadeLinks(TComponent& root) {
  std::vector<std::exception_ptr> unmade;
  const std::string prefix = root.Name() + ".";
  for (TLkUnloadedPin* placeholder : All()) {
    const std::string path = placeholder->GetIdentPath(true);
    // A path under another root may still appear when that root's layout is read, and a slot a pin
    // list holds is filled when its component makes the pin.
    if (root.Name().empty() || path.compare(0, prefix.size(), prefix) != 0 || placeholder->IsPending()) continue;
    for (TLkBasicPin* asker : placeholder->TakeAskers())
      unmade.push_back(std::make_exception_ptr(ELkLinkNotMade("The link of " + asker->GetDisplayPath(true) + " to " +
                                                              placeholder->GetDisplayPath(true) +
                                                              " is not made: " + MissingPart(root, path))));
  }
  return unmade;
}
