/*
 * Keeps the tree of components: each owner holds a list of what it owns, and Insert and Remove,
 * run from the constructor and destructor, keep that list, the child's Owner_ and the owner's
 * published fields in step. Destruction runs in two phases. BeginDestroy marks csDestroying and
 * calls Destroying on the component and then on what it owns, newest first; DestroyComponents then
 * frees the owned components from the back, before the object itself is deleted. FreeNotifies
 * pairs are stored on both sides, so whichever side goes first can unlink the other and send it
 * opRemove.
 */
#include "platform/Component.h"

#include "platform/Published.h"

#include <algorithm>
#include <cctype>

const TClassInfo& TComponent::StaticClassInfo() { return DefineClass<TComponent, TPersistent>("TComponent"); }

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
  // Deleted without Free: what it owns still hears the first phase while whole.
  if (!IsDestroying()) {
    // Only the flag is set here: inside a destructor a virtual Destroying call would not reach an
    // override.
    State_ |= csDestroying;
    for (auto it = Components_.rbegin(); it != Components_.rend(); ++it) (*it)->BeginDestroy();
  }
  DestroyComponents();
  // The list is copied and cleared before the loop. Each other component drops this one from its
  // own list before it is told, so its Notification never tries to unlink back.
  const std::vector<TComponent*> notifies = FreeNotifies;
  FreeNotifies.clear();
  for (TComponent* other : notifies) {
    other->FreeNotifies.erase(std::remove(other->FreeNotifies.begin(), other->FreeNotifies.end(), this),
                              other->FreeNotifies.end());
    other->Notification(this, TOperation::opRemove);
  }
  // The owner is left last, once everything owned is gone; Remove also clears the owner's field
  // named after this component.
  if (Owner_) Owner_->Remove(this);
}

void TComponent::Free(TComponent* component) {
  if (!component) return;
  component->BeginDestroy();
  // Owned components are freed while this object is still whole, before delete runs its
  // destructor.
  component->DestroyComponents();
  delete component;
}

void TComponent::BeginDestroy() {
  // The flag makes sure Destroying runs at most once, even when an object is reached both through
  // its owner and through Free.
  if (IsDestroying()) return;
  State_ |= csDestroying;
  Destroying();
  // A copy, because a Destroying override may change Components_.
  const std::vector<TComponent*> owned = Components_;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) (*it)->BeginDestroy();
}

void TComponent::DestroyComponents() {
  // Each freed component takes itself out of the list.
  while (!Components_.empty()) Free(Components_.back());
}

bool TComponent::SameName(const std::string& a, const std::string& b) {
  // With four iterators, std::equal is false for different lengths; "Button1" and "BUTTON1" match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

void TComponent::SetName(const std::string& name) {
  if (name == Name_) return;
  // Accepted: empty, or a letter or underscore followed by letters, digits and underscores. "_x2"
  // passes; "1Edit" and "a-b" raise.
  const bool valid = name.empty() || ((std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
                                      std::all_of(name.begin(), name.end(), [](char c) {
                                        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                                      }));
  if (!valid) throw EComponentError("'" + name + "' is not a valid component name");
  // Only siblings under the same owner are checked. Renaming "Edit1" to "EDIT1" finds this
  // component itself and passes.
  if (Owner_ && !name.empty()) {
    const TComponent* other = Owner_->FindComponent(name);
    if (other && other != this) throw EComponentError("A component named " + name + " already exists");
  }
  // The owner's published field follows the rename: the old name is unbound first, then the new
  // one is bound.
  if (Owner_) {
    Owner_->BindField(Name_, nullptr);
    Owner_->BindField(name, this);
  }
  Name_ = name;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return Components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // Unnamed components are never found, even though several of them may share the empty name.
  if (name.empty()) return nullptr;
  for (TComponent* component : Components_)
    if (SameName(component->Name_, name)) return component;
  return nullptr;
}

void TComponent::SetDesigning(bool designing) {
  State_ = designing ? State_ | csDesigning : State_ & ~csDesigning;
  for (TComponent* component : Components_) component->SetDesigning(designing);
}

void TComponent::Loaded() { State_ &= ~csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Drops any pairing with the departing component, so FreeNotifies keeps no pointer to it.
  if (operation == TOperation::opRemove) RemoveFreeNotification(component);
  // A copy, since a handler may add or free owned components; the component the news is about is
  // not told of itself.
  const std::vector<TComponent*> owned = Components_;
  for (TComponent* each : owned)
    if (each != component) each->Notification(component, operation);
}

void TComponent::FreeNotification(TComponent* component) {
  // Null and self are ignored, and a pair is recorded only once, on both sides.
  if (!component || component == this) return;
  if (std::find(FreeNotifies.begin(), FreeNotifies.end(), component) == FreeNotifies.end()) {
    FreeNotifies.push_back(component);
    component->FreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  const auto it = std::find(FreeNotifies.begin(), FreeNotifies.end(), component);
  if (it == FreeNotifies.end()) return;
  FreeNotifies.erase(it);
  component->FreeNotifies.erase(std::remove(component->FreeNotifies.begin(), component->FreeNotifies.end(), this),
                                component->FreeNotifies.end());
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const std::function<void(TComponent*)>& visit, TComponent* root) const {
  // A plain component written as the root (a program's owner of a chain) writes what it owns; inside
  // another's block a component has no children of its own.
  if (root != this) return;
  for (int i = 0; i < ComponentCount(); ++i) visit(Components(i));
}

void TComponent::Insert(TComponent* component) {
  Components_.push_back(component);
  component->Owner_ = this;
  // A new component takes over its owner's design mode, but not its loading flag.
  component->State_ |= State_ & csDesigning;
  // Sent after joining, so overrides already see the component in the list.
  Notification(component, TOperation::opInsert);
}

void TComponent::Remove(TComponent* component) {
  // Sent while the component is still listed, so its owner and its siblings hear of it, but it
  // does not hear of itself.
  Notification(component, TOperation::opRemove);
  BindField(component->Name_, nullptr);
  Components_.erase(std::remove(Components_.begin(), Components_.end(), component), Components_.end());
  component->Owner_ = nullptr;
}

void TComponent::BindField(const std::string& name, TComponent* component) {
  if (name.empty()) return;
  // Only a class with a published field of that name is affected; Set returns false when the
  // field's type does not take this component.
  if (const TFieldInfo* field = ClassInfo().FindField(name); field && !field->Set(*this, component))
    throw EComponentError("Field " + name + " cannot hold a " + component->ClassName());
}
