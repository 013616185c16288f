/*
 * Keeps the process-wide registry of pins and the list of unresolved placeholders, and implements
 * the basic pin's lifecycle and default behaviour. Each pin joins the registry in its constructor
 * and leaves it in its destructor. Free runs BeforeDestruction first, which unlinks the pin, tells
 * the watchers, and then tells every other registered pin that it is going. Placeholders are made
 * on demand while a layout is read, are listed under the registry lock, and are freed through
 * LkPlaceholders::Free or at exit. Class registrations, type handlers and the format converter's
 * pin setup come last.
 */
#include "pins/LkPins.h"

#include "pins/LkWatchers.h"
#include "platform/LayoutReader.h"
#include "platform/Published.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace {

// `Pins` keeps registration order, which is the order in which Find searches; `Members` answers
// membership without a scan.
struct TPinRegistry {
  TLkCriticalSection Lock;
  std::vector<TLkBasicPin*> Pins;
  std::unordered_set<const TLkBasicPin*> Members;
};

TPinRegistry& Registry() {
  static TPinRegistry registry;
  return registry;
}

// The placeholders still unresolved. Built after the pin registry, so that it is destroyed first
// and its leftovers leave a registry that still exists.
struct TPlaceholderOwner {
  std::vector<TLkUnloadedPin*> All;
  ~TPlaceholderOwner() {
    while (!All.empty()) LkPlaceholders::Free(All.back());
  }
};

TPlaceholderOwner& Placeholders() {
  Registry();
  static TPlaceholderOwner owner;
  return owner;
}

}  // namespace

TLkCriticalSection& LkPinRegistry::Lock() { return Registry().Lock; }

std::vector<TLkBasicPin*> LkPinRegistry::Pins() {
  std::lock_guard lock(Registry().Lock);
  return Registry().Pins;
}

bool LkPinRegistry::IsRegistered(const TLkBasicPin* pin) {
  std::lock_guard lock(Registry().Lock);
  return Registry().Members.count(pin) != 0;
}

TLkUnloadedPin* LkPlaceholders::Create(const std::string& identPath, const std::string& displayPath, TComponent* root,
                                       TLkPinKind kind) {
  // A layout that names pins may leave links unmade: its reading is checked for them.
  static std::once_flag checked;
  // The check for unmade links is added to the reader once, when the first placeholder is made.
  std::call_once(checked, [] { TLayoutReader::AddCheck(&LkPlaceholders::UnmadeLinks); });
  auto* placeholder = new TLkUnloadedPin(identPath, displayPath, root, kind, root && root->IsDesigning());
  std::lock_guard lock(Registry().Lock);
  Placeholders().All.push_back(placeholder);
  return placeholder;
}

void LkPlaceholders::Free(TLkUnloadedPin* placeholder) {
  {
    std::lock_guard lock(Registry().Lock);
    auto& placeholders = Placeholders().All;
    const auto found = std::find(placeholders.begin(), placeholders.end(), placeholder);
    // A placeholder that is not in the list is not freed, so freeing the same one twice does
    // nothing the second time.
    if (found == placeholders.end()) return;
    placeholders.erase(found);
  }
  // The pin itself is freed outside the registry lock.
  TLkBasicPin::Free(placeholder);
}

std::vector<TLkUnloadedPin*> LkPlaceholders::All() {
  std::lock_guard lock(Registry().Lock);
  return Placeholders().All;
}

const TClassInfo& TLkObject::StaticClassInfo() { return DefineClass<TLkObject, TPersistent>("TLkObject"); }

const TClassInfo& TLkPinObject::StaticClassInfo() { return DefineClass<TLkPinObject, TLkObject>("TLkPinObject"); }

void TLkPinObject::PinDestroying(TLkBasicPin*) {}

void TLkPinObject::PinReplaced(TLkBasicPin*, TLkBasicPin*) {}

const TClassInfo& TLkBasicPin::StaticClassInfo() { return DefineClass<TLkBasicPin, TLkPinObject>("TLkBasicPin"); }

TLkBasicPin::TLkBasicPin(ILkLock* componentLock, TLkPinList* ownerList)
    : TLkPinObject(componentLock), OwnerList_(ownerList) {
  Implement(IID_ILkBasicPin);
  {
    TPinRegistry& registry = Registry();
    std::lock_guard lock(registry.Lock);
    registry.Pins.push_back(this);
    registry.Members.insert(this);
  }
  // Watchers hear of the pin only after it is registered.
  LkWatchers::Tell([this](ILkWatcher& watcher) { watcher.PinCreated(this); });
}

TLkBasicPin::~TLkBasicPin() {
  TPinRegistry& registry = Registry();
  std::lock_guard lock(registry.Lock);
  std::erase(registry.Pins, this);
  registry.Members.erase(this);
}

void TLkBasicPin::Free(TLkBasicPin* pin) {
  if (!pin) return;
  pin->BeforeDestruction();
  delete pin;
}

void TLkBasicPin::BeforeDestruction() {
  // exchange() lets only the first call proceed, so calling Free twice does not unlink twice.
  if (DestructionBegun_.exchange(true)) return;
  // Computed before unlinking, while the owner's state is still as it was.
  const bool keep = IsDesigning() && IsOwnerDestroying();
  {
    const TLkLockSection write = WaitingLock();  // not refused: a pin that goes unlinks everything
    TLkDestroySection destroying = DestroyLock_.Lock();
    UnlinkAll();
  }
  LkWatchers::Tell([this, keep](ILkWatcher& watcher) { watcher.PinDestroying(this, keep); });
  std::lock_guard lock(LkPinRegistry::Lock());
  for (TLkBasicPin* pin : LkPinRegistry::Pins())
    if (pin != this && LkPinRegistry::IsRegistered(pin)) pin->PinDestroying(this);
}

TComponent* TLkBasicPin::GetRoot() const {
  TComponent* owner = GetOwner();
  return owner ? owner->Root() : nullptr;
}

std::string TLkBasicPin::GetRootName() const {
  const TComponent* root = GetRoot();
  return root ? root->Name() : std::string();
}

bool TLkBasicPin::IsOwnerDestroying() const {
  const TComponent* root = GetRoot();
  return root && root->IsDestroying();
}

bool TLkBasicPin::ModesAllowLink(const TLkBasicPin& a, const TLkBasicPin& b) {
  auto convertedBy = [](const TLkBasicPin& pin) {
    return dynamic_cast<TLkFormatConverter*>(pin.GetOwner()) != nullptr;
  };
  // A design-time pin and a run-time pin may link only when either pin's owner is a format
  // converter.
  return convertedBy(a) || convertedBy(b) || a.IsDesigning() == b.IsDesigning();
}

bool TLkBasicPin::IsDesigning() const {
  const TComponent* owner = GetOwner();
  return owner && owner->IsDesigning();
}

void TLkBasicPin::Implement(const TGUID& iid) {
  // An interface already listed is not added again.
  if (!QueryPeerInterface(iid)) Interfaces.push_back(iid);
}

bool TLkBasicPin::QueryPeerInterface(const TGUID& iid) const {
  return std::find(Interfaces.begin(), Interfaces.end(), iid) != Interfaces.end();
}

uint8_t TLkBasicPin::Receive(const TGUID&, TLkNotifyOperation&, uint8_t) { return 0; }

// By default no link can be ordered after another pin; only a plain link the pin accepts passes.
bool TLkBasicPin::CanOrderAfter(TLkBasicPin* pin, TLkBasicPin* afterPin) { return !afterPin && CanLinkTo(pin); }

bool TLkBasicPin::DirectlyDependsOn(TLkBasicPin*) { return false; }

bool TLkBasicPin::DependsOn(TLkBasicPin*) { return false; }

TGUID TLkBasicPin::GetLinkType(TLkBasicPin*) { return {}; }

TLkBasicPin* TLkBasicPin::GetAfterPin(TLkBasicPin*) { return nullptr; }

bool TLkBasicPin::IsLinkedTo(TLkBasicPin*) { return false; }

bool TLkBasicPin::IsLinkedThroughConverter(TLkBasicPin*) { return false; }

const TClassInfo& TLkPin::StaticClassInfo() { return DefineClass<TLkPin, TLkBasicPin>("TLkPin"); }

TLkPin::TLkPin(TComponent* owner, ILkLock* componentLock, TLkPinList* ownerList)
    : TLkBasicPin(componentLock, ownerList), Owner_(owner) {}

void TLkPin::AddType(const TGUID& type, TLkHandler handler) {
  // Adding a type again replaces its handler and keeps its place in the list.
  for (TLkTypeEntry& entry : Types_)
    if (entry.Type == type) {
      entry.Handler = handler;
      return;
    }
  Types_.push_back({type, handler});
}

TLkHandler TLkPin::HandlerFor(const TGUID& type) {
  for (const TLkTypeEntry& entry : Types_)
    if (entry.Type == type) return entry.Handler ? entry.Handler : TLkHandler{&TLkPin::DefaultTypeHandler, this};
  return {};
}

uint8_t TLkPin::DefaultTypeHandler(void* self, TLkBasicPin* peer, const TGUID& type, uint8_t flags,
                                   TLkNotifyOperation& operation) {
  const TLkDefaultHandler handler = StreamTypeHandler(type);
  // A type without a stream handler answers 0.
  return handler ? handler(static_cast<TLkPin*>(self), peer, type, flags, operation) : 0;
}

const TClassInfo& TLkStreamPin::StaticClassInfo() { return DefineClass<TLkStreamPin, TLkPin>("TLkStreamPin"); }

const TClassInfo& TLkFormatConverter::StaticClassInfo() {
  return DefineClass<TLkFormatConverter, TComponent>("TLkFormatConverter");
}

void TLkFormatConverter::SetPins(TLkPinPtr<TLkSinkPin> input, TLkPinPtr<TLkSourcePin> output) {
  Input_ = std::move(input);
  Output_ = std::move(output);
  // Makes the output depend on the input; `output` must not be null.
  Output_->AddDependency(Input_.get());
}

void TLkFormatConverter::Destroying() {
  // The output, which depends on the input, is released first, and both go before the base
  // component's Destroying runs.
  Output_.reset();
  Input_.reset();
  TComponent::Destroying();
}
