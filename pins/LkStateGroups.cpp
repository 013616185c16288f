/*
 * Keeps named state groups, whose members share state: each member has a connection pin that
 * receives sends, which is the member itself or, for a sink that cannot take the type directly,
 * the input of a converter the group keeps. Groups are listed per mode (design time or run time)
 * under the pin registry lock. They tell the watchers when they are created, changed and
 * destroyed, and delete themselves once their last member leaves. Pins join through
 * JoinStateAfter, JoinStateByName or the State and StateConverter layout properties, and leave
 * through LeaveGroup. They reach the other members through SendToGroup, and ResyncGroup sends
 * notices after links change. Joins and sends are refused while a stop is pending on the group,
 * but removals and queries wait instead.
 */
#include "pins/LkLinkRefs.h"
#include "pins/LkPins.h"
#include "pins/LkWatchers.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Published.h"

#include <algorithm>
#include <mutex>

namespace {

// The groups made at design time and those made at run time; names are unique within each.
std::vector<TLkStateDispatcher*>& Groups(bool designing) {
  // Function-local statics, so the lists exist on first use; each use in this file holds
  // LkPinRegistry::Lock().
  static std::vector<TLkStateDispatcher*> design;
  static std::vector<TLkStateDispatcher*> runtime;
  return designing ? design : runtime;
}

// Linear search by exact name among the groups of one mode; the caller holds the registry lock.
// Answers null when no group has the name.
TLkStateDispatcher* FindGroup(const std::string& name, bool designing) {
  for (TLkStateDispatcher* group : Groups(designing))
    if (group->Name() == name) return group;
  return nullptr;
}

TComponent* RootOf(TLkBasicPin* pin) { return pin ? pin->GetRoot() : nullptr; }

}  // namespace

// The group --------------------------------------------------------------------------------

const TClassInfo& TLkStateDispatcher::StaticClassInfo() {
  return DefineClass<TLkStateDispatcher, TLkPinObject>("TLkStateDispatcher", [](TPublished<TLkStateDispatcher>& p) {
    // The setter does nothing, so Name is published but a write through it leaves the group's name
    // unchanged.
    p.String("Name", &TLkStateDispatcher::Name, [](TLkStateDispatcher&, const std::string&) {});
  });
}

TLkStateDispatcher::TLkStateDispatcher(std::string name, bool designing)
    : Name_(std::move(name)), Designing_(designing) {}

// The group is listed under the registry lock, but the watchers hear of it only after that lock is
// released.
TLkStateDispatcher* TLkStateDispatcher::CreateNamed(const std::string& name, bool designing) {
  TLkStateDispatcher* group;
  {
    std::lock_guard lock(LkPinRegistry::Lock());
    group = new TLkStateDispatcher(name, designing);
    Groups(designing).push_back(group);
  }
  LkWatchers::Tell([group](ILkWatcher& watcher) { watcher.StateGroupCreated(group); });
  return group;
}

// Picks the first free name of the form <root name>Link<n>, counting n from 1: with Form1Link1 and
// Form1Link2 taken under root Form1, the new group is Form1Link3. A null root gives Link1, Link2
// and so on.
TLkStateDispatcher* TLkStateDispatcher::Create(TComponent* root, bool designing) {
  const std::string prefix = (root ? root->Name() : std::string()) + "Link";
  std::string name;
  {
    std::lock_guard lock(LkPinRegistry::Lock());
    for (int n = 1;; ++n) {
      name = prefix + std::to_string(n);
      if (!FindGroup(name, designing)) break;
    }
  }
  return CreateNamed(name, designing);
}

// `created` lets the caller free the group again if the first join into it is refused.
TLkStateDispatcher* TLkStateDispatcher::FindOrCreateNamed(const std::string& name, bool designing, bool& created) {
  TLkStateDispatcher* group = Find(name, designing);
  created = !group;
  return group ? group : CreateNamed(name, designing);
}

TLkStateDispatcher* TLkStateDispatcher::Find(const std::string& name, bool designing) {
  std::lock_guard lock(LkPinRegistry::Lock());
  return FindGroup(name, designing);
}

// Watchers hear of the group while it is still listed; it is unlisted afterwards, so Find no
// longer returns it.
TLkStateDispatcher::~TLkStateDispatcher() {
  LkWatchers::Tell([this](ILkWatcher& watcher) { watcher.StateGroupDestroying(this, false); });
  std::lock_guard lock(LkPinRegistry::Lock());
  std::erase(Groups(Designing_), this);
}

int TLkStateDispatcher::GetMemberCount() {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return static_cast<int>(Members_.size());
}

// ReadLock is falsy while a stop is pending; the member list is copied, so callers can walk it
// without holding the lock.
std::optional<std::vector<TLkStateDispatcher::TMember>> TLkStateDispatcher::MembersUnlessStopped() {
  const TLkLockSection read = ReadLock();
  if (!read) return std::nullopt;
  return Members_;
}

std::vector<TLkStateDispatcher::TMember> TLkStateDispatcher::Members() {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return Members_;
}

TLkBasicPin* TLkStateDispatcher::GetMember(int index) {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return index >= 0 && index < static_cast<int>(Members_.size()) ? Members_[static_cast<size_t>(index)].Member
                                                                 : nullptr;
}

TLkBasicPin* TLkStateDispatcher::GetConnectionPin(int index) {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return index >= 0 && index < static_cast<int>(Members_.size()) ? Members_[static_cast<size_t>(index)].Connection
                                                                 : nullptr;
}

TLkBasicPin* TLkStateDispatcher::GetMemberAfterPin(int index) {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return index >= 0 && index < static_cast<int>(Members_.size()) ? Members_[static_cast<size_t>(index)].AfterPin
                                                                 : nullptr;
}

// `connection` differs from `member` only for a sink fed through a kept converter, whose input is
// then the connection. Both pins get the dispatcher so either can find the group. The join is
// refused when WriteLock is refused, and the watchers are told after the lock section ends.
bool TLkStateDispatcher::AddMemberAfter(TLkBasicPin* connection, TLkBasicPin* member, TLkBasicPin* afterPin) {
  {
    const TLkLockSection write = WriteLock();
    if (!write) return false;
    Members_.push_back({connection, member, afterPin});
    connection->SetDispatcher(this);
    member->SetDispatcher(this);
  }
  LkWatchers::Tell([this](ILkWatcher& watcher) { watcher.StateGroupChanged(this); });
  return true;
}

// Used after a refused first join; a group that has members is left alone.
void TLkStateDispatcher::FreeIfEmpty() {
  if (GetMemberCount() == 0) delete this;
}

// Answers how many members are left. For a pin that is not a member nothing changes, and the
// current count is answered. When the count reaches zero the group deletes itself before
// returning, so the caller must not touch it afterwards.
int TLkStateDispatcher::RemoveMember(TLkBasicPin* member) {
  int left;
  std::unique_ptr<TLkFormatConverter, TComponentDeleter> converter;
  {
    // Not refused: a pin leaves its group when it goes.
    const TLkLockSection write = WaitingLock();
    const auto found =
        std::find_if(Members_.begin(), Members_.end(), [member](const TMember& m) { return m.Member == member; });
    if (found == Members_.end()) return static_cast<int>(Members_.size());
    found->Connection->SetDispatcher(nullptr);
    found->Member->SetDispatcher(nullptr);
    // A converter that reached only this member goes with it.
    for (auto kept = Converters_.begin(); kept != Converters_.end(); ++kept)
      if (&kept->Converter->Input() == found->Connection) {
        // Moved out so the converter is destroyed by the reset below, after the lock section has
        // ended.
        converter = std::move(kept->Converter);
        Converters_.erase(kept);
        break;
      }
    // Members ordered after the leaving member lose that after-pin rather than keep a pointer to
    // it.
    for (TMember& other : Members_)
      if (other.AfterPin == member) other.AfterPin = nullptr;
    Members_.erase(found);
    left = static_cast<int>(Members_.size());
  }
  converter.reset();
  LkWatchers::Tell([this](ILkWatcher& watcher) { watcher.StateGroupChanged(this); });
  if (left == 0) delete this;
  return left;
}

// A member whose connection is itself joined directly and has no converter; otherwise the answer
// is the kept converter whose input is its connection.
TLkFormatConverter* TLkStateDispatcher::ConverterOf(TLkBasicPin* member) {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  for (const TMember& m : Members_)
    if (m.Member == member && m.Connection != member)
      for (const TKept& kept : Converters_)
        if (&kept.Converter->Input() == m.Connection) return kept.Converter.get();
  return nullptr;
}

// `from` and `to` are the registered conversion the converter was made for; WriteStateConverter
// writes them back.
void TLkStateDispatcher::KeepConverter(std::unique_ptr<TLkFormatConverter, TComponentDeleter> converter,
                                       const TGUID& from, const TGUID& to) {
  const TLkLockSection write = WaitingLock();  // not refused: the converter's member has joined
  Converters_.push_back({std::move(converter), from, to});
}

int TLkStateDispatcher::ConverterCount() {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  return static_cast<int>(Converters_.size());
}

std::vector<TLkFormatConverter*> TLkStateDispatcher::Converters() {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  std::vector<TLkFormatConverter*> converters;
  for (const TKept& kept : Converters_) converters.push_back(kept.Converter.get());
  return converters;
}

// Answers a pair of null types for a converter the group does not keep, null included.
std::pair<TGUID, TGUID> TLkStateDispatcher::ConverterTypes(const TLkFormatConverter* converter) {
  const TLkLockSection read = WaitingLock();  // a query has no refusal to report
  for (const TKept& kept : Converters_)
    if (kept.Converter.get() == converter) return {kept.From, kept.To};
  return {};
}

// Only after-pins are cleared here: members leave through RemoveMember.
void TLkStateDispatcher::PinDestroying(TLkBasicPin* pin) {
  const TLkLockSection write = WaitingLock();  // not refused: no member may name a pin that goes
  for (TMember& m : Members_)
    if (m.AfterPin == pin) m.AfterPin = nullptr;
}

void TLkStateDispatcher::PinReplaced(TLkBasicPin* oldPin, TLkBasicPin* newPin) {
  const TLkLockSection write = WaitingLock();  // not refused: the old pin goes next
  for (TMember& m : Members_)
    if (m.AfterPin == oldPin) m.AfterPin = newPin;
}

// Joining and leaving ------------------------------------------------------------------------

TGUID TLkBasicPin::FindStateType(TLkBasicPin*, TLkFormatConverterClass*, TLkFormatConverter**) { return {}; }

// Tries three ways in order, each from the last listed type or converter backwards. First, a type
// this pin offers that the peer accepts directly. Second, for a sink peer, a converter the group
// already keeps whose output links to the peer and whose input accepts an offered type, which sets
// *existing. Third, a registered converter class from an offered type to one the peer accepts,
// which sets *converter. Without a converter out-parameter only the first way is tried.
TGUID TLkPin::FindStateType(TLkBasicPin* peer, TLkFormatConverterClass* converter, TLkFormatConverter** existing) {
  const std::vector<TLkTypeEntry>& offered = Types();
  for (auto it = offered.rbegin(); it != offered.rend(); ++it)
    if (peer->QueryPeerInterface(it->Type)) return it->Type;
  if (!converter || !dynamic_cast<TLkSinkPin*>(peer)) return {};
  // For an existing converter, the type answered is the one fed into the converter, not the type
  // the sink receives.
  if (TLkStateDispatcher* group = Dispatcher()) {
    const std::vector<TLkFormatConverter*> converters = group->Converters();
    for (auto it = converters.rbegin(); it != converters.rend(); ++it) {
      TLkFormatConverter* each = *it;
      // The converter's output must reach the peer without any further converter.
      if (each->Output().FindLinkType(peer, false, false).Type.IsNull()) continue;
      for (auto type = offered.rbegin(); type != offered.rend(); ++type)
        if (each->Input().QueryPeerInterface(type->Type)) {
          if (existing) *existing = each;
          return type->Type;
        }
    }
  }
  TGUID result;
  // The callback returns true to stop the walk at the first match; `result` stays null when
  // nothing matches.
  ForEachFormatConverterFromLast([&](const TGUID& from, const TGUID& to, TLkFormatConverterClass converterClass) {
    for (auto it = offered.rbegin(); it != offered.rend(); ++it)
      if (it->Type == from && peer->QueryPeerInterface(to)) {
        result = from;
        *converter = converterClass;
        return true;
      }
    return false;
  });
  return result;
}

// A joining sink is checked only against members that are not sinks; any other pin is checked
// against every member but itself. Each checked member must accept a link to this pin. The check
// works on a snapshot of the members.
bool TLkBasicPin::CanJoinGroup(TLkStateDispatcher* group) {
  const bool sink = GetKind() == TLkPinKind::Sink;
  const std::optional<std::vector<TLkStateDispatcher::TMember>> members = group->MembersUnlessStopped();
  if (!members) return false;  // a stop is pending on the group: joining it is refused
  for (const TLkStateDispatcher::TMember& member : *members) {
    if (member.Member == this || (sink && member.Member->GetKind() == TLkPinKind::Sink)) continue;
    if (!member.Member->CanLinkTo(this)) return false;
  }
  return true;
}

// A pin in another group leaves it first, so a refused join leaves the pin in no group.
// BeforeJoinGroup runs before the member is added; a sink drops its source link there.
bool TLkBasicPin::JoinGroupAfter(TLkStateDispatcher* group, TLkBasicPin* afterPin) {
  if (!group) return false;
  if (Dispatcher_ == group) return true;
  if (Dispatcher_) LeaveGroup();
  if (!CanJoinGroup(group)) return false;
  BeforeJoinGroup();
  if (!group->AddMemberAfter(this, this, afterPin)) return false;
  LkWatchers::Tell([this, group](ILkWatcher& watcher) {
    watcher.PinLinked(this, group);
    watcher.PinChanged(this);
  });
  return true;
}

bool TLkBasicPin::JoinStateAfter(TLkBasicPin* pin, TLkBasicPin* afterPin) {
  // A trivial or refused request answers whether the two pins are already grouped, so repeating a
  // join succeeds without any change.
  if (!pin || pin == this || IsGroupedWith(pin) || !CanLinkTo(pin)) return IsGroupedWith(pin);
  TLkBasicPin* changed = pin;
  // When this pin is grouped, the peer is added to this pin's group after afterPin.
  if (TLkStateDispatcher* group = Dispatcher_) {
    TLkFormatConverterClass converterClass = nullptr;
    TLkFormatConverter* existing = nullptr;
    const TGUID type = FindStateType(pin, &converterClass, &existing);
    auto* sink = dynamic_cast<TLkSinkPin*>(pin);
    // Only a sink that cannot take the chosen type directly goes through a converter. An existing
    // converter is shared; otherwise a new one of the found class is made, and its target type is
    // looked up from the registrations.
    if (sink && !pin->QueryPeerInterface(type) && (converterClass || existing)) {
      // The sink is reached through a converter that the group keeps: its input is the member's
      // connection, its output feeds the sink.
      std::unique_ptr<TLkFormatConverter, TComponentDeleter> made;
      TGUID to;
      if (!existing) {
        made.reset(converterClass());
        // The first registration, counting from the last, with this class and this source type
        // gives `to`.
        ForEachFormatConverterFromLast([&](const TGUID& from, const TGUID& candidate, TLkFormatConverterClass c) {
          if (c != converterClass || from != type) return false;
          to = candidate;
          return true;
        });
      }
      TLkFormatConverter& converter = existing ? *existing : *made;
      if (!sink->JoinGroupThrough(*group, converter, std::move(made), type, to, afterPin)) return false;
    } else if (!pin->JoinGroupAfter(group, afterPin)) {
      return false;
    }
  } else if (TLkStateDispatcher* theirs = pin->Dispatcher_) {
    if (!JoinGroupAfter(theirs, nullptr)) return false;
    changed = this;
  } else {
    // When neither pin is grouped, a new group is made under this pin's root: this pin joins first
    // and the peer after afterPin. If the peer is refused, this pin leaves, which empties the
    // group so that it deletes itself.
    TLkStateDispatcher* created = TLkStateDispatcher::Create(GetRoot(), IsDesigning());
    if (!JoinGroup(created)) {
      created->FreeIfEmpty();
      return false;
    }
    if (!pin->JoinGroupAfter(created, afterPin)) {
      LeaveGroup();
      return false;
    }
  }
  // For a sink, LinksChanged resyncs the group through ResyncGroup.
  changed->LinksChanged();
  return true;
}

// Joins the group with this name, making it when missing; a group made here is freed again if the
// join is refused.
bool TLkBasicPin::JoinStateByName(const std::string& name) {
  bool created = false;
  TLkStateDispatcher* group = TLkStateDispatcher::FindOrCreateNamed(name, IsDesigning(), created);
  if (!JoinGroup(group)) {
    if (created) group->FreeIfEmpty();
    return false;
  }
  LinksChanged();
  return true;
}

bool TLkSinkPin::JoinGroupThrough(TLkStateDispatcher& group, TLkFormatConverter& converter,
                                  std::unique_ptr<TLkFormatConverter, TComponentDeleter> made, const TGUID& from,
                                  const TGUID& to, TLkBasicPin* afterPin) {
  // Leaves any current group and drops the current source, then takes the converter's output as
  // its source, so the sink is fed before it becomes a member.
  LeaveGroup();
  DropLink();
  LinkFrom(converter.Output());
  // The converter's input is the member's connection: sends to the group reach the converter,
  // which delivers to the sink.
  if (!group.AddMemberAfter(&converter.Input(), this, afterPin)) {
    DropLink();  // a converter made for the sink goes with `made`
    return false;
  }
  // Only a converter made for this join is kept; an existing one is already kept by the group. On
  // refusal, `made` is destroyed when the function returns.
  if (made) group.KeepConverter(std::move(made), from, to);
  return true;
}

// Watchers hear PinUnlinked before the membership ends and PinChanged after it.
void TLkBasicPin::LeaveGroup() {
  TLkStateDispatcher* group = Dispatcher_;
  if (!group) return;
  LkWatchers::Tell([this, group](ILkWatcher& watcher) { watcher.PinUnlinked(this, group); });
  // A member reached through a converter is fed by it: that link goes with the membership.
  if (auto* sink = dynamic_cast<TLkSinkPin*>(this); sink && group->ConverterOf(this)) sink->DropLink();
  const int left = group->RemoveMember(this);
  // The last member's LeaveGroup takes the count to zero, so the group deletes itself there. When
  // `left` is zero, the group is already gone and is not touched.
  if (left == 1) {
    // A group of one is no group: the last member leaves too, and the group frees itself.
    if (TLkBasicPin* last = group->GetMember(0)) last->LeaveGroup();
  }
  LkWatchers::Tell([this](ILkWatcher& watcher) { watcher.PinChanged(this); });
}

// Sends `operation` to each other member's connection, or only to onlyPin's, in member order,
// through this pin's handler for the type it shares with that connection. Always answers 0, also
// when nothing is sent.
uint8_t TLkBasicPin::SendToGroup(TLkNotifyOperation& operation, uint8_t flags, TLkBasicPin* onlyPin) {
  TLkStateDispatcher* group = Dispatcher_;
  if (!group) return 0;
  const std::optional<std::vector<TLkStateDispatcher::TMember>> stopped = group->MembersUnlessStopped();
  if (!stopped) return 0;  // a stop is pending on the group: nothing is sent
  const std::vector<TLkStateDispatcher::TMember>& members = *stopped;
  const size_t count = members.size();
  for (size_t i = 0; i < count; ++i) {
    const TLkStateDispatcher::TMember& member = members[i];
    if ((onlyPin && member.Member != onlyPin) || member.Member == this) continue;
    uint8_t memberFlags = flags;
    // lkLast marks the final recipient. With members A, B and this pin, B at index 1 gets it,
    // because the last member, this pin, is skipped.
    if (onlyPin || i + 1 == count || (i + 2 == count && members[count - 1].Member == this)) memberFlags |= lkLast;
    // The type is looked up against the connection, which for a converter-fed sink is the
    // converter's input.
    const TGUID type = FindStateType(member.Connection);
    auto* self = dynamic_cast<TLkPin*>(this);
    // A pin that is not a TLkPin has no handler, so every member is skipped.
    const TLkHandler handler = self ? self->HandlerFor(type) : TLkHandler{};
    if (!handler) continue;
    // The member is skipped when DestroyLock refuses entry; otherwise the section is held across
    // the handler call.
    TLkDestroySection using_ = DestroyLock().Enter();
    if (!using_) continue;
    handler(member.Connection, type, memberFlags, operation);
  }
  return 0;
}

// Has the group's source, or when there is none its non-sink members, send a notice so this pin
// catches up. A notice from another pin goes only to this pin.
void TLkBasicPin::ResyncGroup() {
  TLkStateDispatcher* group = Dispatcher_;
  if (!group) return;
  auto tell = [this](TLkBasicPin* holder) {
    const TRef<TLkNotifyOperation> notice = MakeRef<TLkNotifyOperation>();
    holder->SendToGroup(*notice, lkNotice, holder == this ? nullptr : this);
  };
  // This pin is a source: as holder it sends to every other member.
  if (GetKind() == TLkPinKind::Source) return tell(this);
  const std::optional<std::vector<TLkStateDispatcher::TMember>> stopped = group->MembersUnlessStopped();
  if (!stopped) return;  // a stop is pending on the group: the notices are sends, refused as well
  const std::vector<TLkStateDispatcher::TMember>& members = *stopped;
  const auto source = std::find_if(members.begin(), members.end(),
                                   [](const auto& m) { return m.Member->GetKind() == TLkPinKind::Source; });
  if (source != members.end()) return tell(source->Member);
  // Without a source, each non-sink member sends: this pin, when it is not a sink, to all the
  // others, and every other pin only to this pin.
  for (const TLkStateDispatcher::TMember& member : members)
    if (member.Member->GetKind() != TLkPinKind::Sink) tell(member.Member);
}

// The state pin ---------------------------------------------------------------------------

const TClassInfo& TLkStatePin::StaticClassInfo() { return DefineClass<TLkStatePin, TLkPin>("TLkStatePin"); }

TLkStatePin::TLkStatePin(TComponent* owner, ILkLock* componentLock) : TLkPin(owner, componentLock, nullptr) {}

TLkStatePin::~TLkStatePin() { BeforeDestruction(); }

// A null pin means unlink, and leaving never fails. A placeholder makes the link itself once this
// pin's check passes.
bool TLkStatePin::ConnectAfter(TLkBasicPin* pin, TLkBasicPin* afterPin) {
  if (!pin) {
    LeaveGroup();
    return true;
  }
  if (pin->IsPlaceholder()) return CanLinkTo(pin) && pin->ConnectAfter(this, afterPin);
  return JoinStateAfter(pin, afterPin);
}

// Linkable when either side finds a state type: this pin through its offered types or converters,
// or the peer toward this pin.
bool TLkStatePin::CanLinkTo(TLkBasicPin* peer) {
  if (!peer || peer == this || !ModesAllowLink(*this, *peer)) return false;
  if (peer->IsPlaceholder()) return true;
  TLkFormatConverterClass converter = nullptr;
  return !FindStateType(peer, &converter).IsNull() || !peer->FindStateType(this).IsNull();
}

// The type shared with the first other member's connection; null outside a group or when this pin
// is its only member.
TGUID TLkStatePin::GetCurrentType() {
  TLkStateDispatcher* group = Dispatcher();
  if (!group) return {};
  for (const TLkStateDispatcher::TMember& member : group->Members())
    if (member.Member != this) return FindStateType(member.Connection);
  return {};
}

// The layout properties State and StateConverter --------------------------------------------

bool TLkBasicPin::StoresState() {
  // A sink fed through a kept converter is stored by StateConverter instead, so each grouped pin
  // stores exactly one of the two properties.
  return Dispatcher_ && !(GetKind() == TLkPinKind::Sink && Dispatcher_->ConverterOf(this));
}

bool TLkBasicPin::StoresStateConverter() {
  return Dispatcher_ && GetKind() == TLkPinKind::Sink && Dispatcher_->ConverterOf(this);
}

void TLkBasicPin::ReadState(TLayoutReader& reader) { JoinStateAsStored(ReadStateValue(reader)); }

// Expects a group. Writes the group name alone, or a list of the name and references to the
// members under other roots; the list is written by the first member saved under each root.
// SavedRoots and SavedCount reset after as many writes as the group has members. Example: with A
// and B under R1 and C under R2, A writes (name, C), B writes the name, C writes (name, A, B), and
// then both reset.
void TLkBasicPin::WriteState(TLayoutWriter& writer) {
  TLkStateDispatcher* group = Dispatcher_;
  const std::vector<TLkStateDispatcher::TMember> members = group->Members();
  TComponent* root = GetRoot();
  std::vector<TLkBasicPin*> others;
  for (const auto& member : members)
    // A member that a layout cannot name is left out: the reader skips these names anyway.
    if (RootOf(member.Member) != root && LkPaths::Nameable(*member.Member)) others.push_back(member.Member);
  auto& saved = group->SavedRoots;
  if (others.empty() || std::find(saved.begin(), saved.end(), root) != saved.end()) {
    writer.WriteString(group->Name());
  } else {
    // The first member written under each root names the members under the others.
    saved.push_back(root);
    writer.WriteListBegin();
    writer.WriteString(group->Name());
    for (TLkBasicPin* other : others) WriteSinkRef(writer, *other, nullptr);
    writer.WriteListEnd();
  }
  if (++group->SavedCount >= static_cast<int>(members.size())) {
    saved.clear();
    group->SavedCount = 0;
  }
}

// Reads a list of the group name and the converter's source and target types; the list is consumed
// even when no such converter is registered.
void TLkBasicPin::ReadStateConverter(TLayoutReader& reader) {
  auto* sink = dynamic_cast<TLkSinkPin*>(this);
  if (!sink) reader.Error("only a sink is reached through a converter");
  reader.ReadListBegin();
  const std::string name = ReadStateValue(reader);
  TGUID from, to;
  try {
    from = TGUID::Parse(reader.ReadString());
    to = TGUID::Parse(reader.ReadString());
  } catch (const std::invalid_argument&) {
    reader.Error("expected a type GUID");
  }
  reader.ReadListEnd();
  const TLkFormatConverterClass converterClass = FindFormatConverter(from, to);
  if (!converterClass) return;  // no such converter registered: the sink stays out of the group
  bool created = false;
  TLkStateDispatcher* group = TLkStateDispatcher::FindOrCreateNamed(name, IsDesigning(), created);
  // A new converter is always made: JoinGroupThrough hands it to the group on success, and it is
  // freed on refusal.
  std::unique_ptr<TLkFormatConverter, TComponentDeleter> made(converterClass());
  TLkFormatConverter& converter = *made;
  if (!sink->JoinGroupThrough(*group, converter, std::move(made), from, to, nullptr)) {
    if (created) group->FreeIfEmpty();  // refused under a pending stop, like a join by name
    return;
  }
  LinksChanged();
}

// Mirrors ReadStateConverter: the state value as WriteState writes it, which may itself be a list,
// then the converter's two types as strings.
void TLkBasicPin::WriteStateConverter(TLayoutWriter& writer) {
  TLkStateDispatcher* group = Dispatcher_;
  const auto [from, to] = group->ConverterTypes(group->ConverterOf(this));
  writer.WriteListBegin();
  WriteState(writer);
  writer.WriteString(from.ToString());
  writer.WriteString(to.ToString());
  writer.WriteListEnd();
}
