#pragma once

#include "platform/Event.h"
#include "platform/Persistent.h"

#include <functional>

// A persistent sub-object of a component (a format, an axis setting): it knows its owner, changes
// only under its owner's component lock, and keeps its zero floating-point values in the layout
// through _Floats.
class TEzLockedPersistent : public TPersistent {
public:
  PUBLISHED_CLASS_INFO

  // Runs a change inside a setting section of the owner's component lock (the rule is written at
  // TLkLock::SettingLock: on the window thread it waits out a pending stop); false, without
  // running it, when the section is refused. The owner hands it in, since the component lock
  // belongs to the pin layer above this one.
  using TWriteLock = std::function<bool(const std::function<void()>& change)>;

  explicit TEzLockedPersistent(TPersistent* owner) : Owner_(owner) {}

  TPersistent* GetOwner() const override { return Owner_; }
  void DefineProperties(TFiler& filer) override;
  void SetWriteLock(TWriteLock lock) { WriteLock = std::move(lock); }

protected:
  // Runs `change` under the owner's lock, or at once without one; false when it was refused.
  bool Locked(const std::function<void()>& change) const {
    if (WriteLock) return WriteLock(change);
    change();
    return true;
  }

private:
  TPersistent* Owner_;
  TWriteLock WriteLock;
};

// A sub-object that tells its owner about every change through one callback.
class TEzLockedPersistentNotify : public TEzLockedPersistent {
public:
  PUBLISHED_CLASS_INFO

  using TEzLockedPersistent::TEzLockedPersistent;

  TEvent<TNotifyEvent> OnChange;

protected:
  void Changed() { OnChange(this); }
};
