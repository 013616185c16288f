/*
 * Keeps collection items as raw pointers in the collection's Items_ vector; an item reaches its
 * collection through Collection_ and finds its position by linear search. Each way in or out
 * (Insert, Delete, Remove, Extract) calls Notify, after adding or before erasing, and clears
 * Collection_ on the way out, which is what stops an item's destructor from removing it a second
 * time. TLkExtCollection routes Notify to keyed listeners, and TLkExtCollectionItem nulls every
 * reference attached to it when it dies.
 */
#include "platform/Collection.h"

#include "platform/ErrorHook.h"
#include "platform/Published.h"

#include <algorithm>

const TClassInfo& TCollectionItem::StaticClassInfo() {
  return DefineClass<TCollectionItem, TPersistent>("TCollectionItem");
}

TCollectionItem::~TCollectionItem() {
  // Index() is -1 when Delete or Extract already detached the item, so only an item deleted
  // directly removes itself here.
  if (Index() >= 0) Collection_->Remove(*this);
}

int TCollectionItem::Index() const {
  if (!Collection_) return -1;
  const auto& items = Collection_->Items_;
  const auto found = std::find(items.begin(), items.end(), this);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void TCollectionItem::SetIndex(int index) {
  const int from = Index();
  if (from < 0) return;
  auto& items = Collection_->Items_;
  Collection_->Items(index);  // raises for an index outside the collection
  if (index == from) return;
  const auto at = items.begin();
  // For items A B C D, moving D from 3 to 1 rotates [1,4) to A D B C; moving B from 1 to 3 rotates
  // [1,4) to A C D B.
  if (index < from) std::rotate(at + index, at + from, at + from + 1);
  else std::rotate(at + from, at + from + 1, at + index + 1);
  Collection_->ItemMoved(*this, from);
}

TPersistent* TCollectionItem::GetOwner() const { return Collection_; }

const TClassInfo& TCollection::StaticClassInfo() { return DefineClass<TCollection, TPersistent>("TCollection"); }

TCollection::TCollection(TPersistent* owner, TItemFactory factory) : Owner_(owner), Factory(std::move(factory)) {}

TCollection::~TCollection() { Clear(); }

TCollectionItem& TCollection::Add() {
  // The unique_ptr deletes the new item if Insert throws; once it returns, Items_ owns it.
  std::unique_ptr<TCollectionItem> item(Factory(*this));
  Insert(*item);
  return *item.release();
}

TCollectionItem& TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return *Items_[static_cast<size_t>(index)];
}

void TCollection::Delete(int index) {
  TCollectionItem& item = Items(index);
  // Listeners hear of the deletion while the item is still in the list and alive.
  Notify(item, TCollectionNotification::cnDeleting);
  Items_.erase(Items_.begin() + index);
  // Cleared before delete so the destructor sees no collection and does not call Remove.
  item.Collection_ = nullptr;
  delete &item;
}

std::unique_ptr<TCollectionItem> TCollection::Extract(TCollectionItem& item) {
  if (item.Collection_ != this) throw EListError("The item is not in this collection");
  Notify(item, TCollectionNotification::cnExtracting);
  Items_.erase(std::find(Items_.begin(), Items_.end(), &item));
  item.Collection_ = nullptr;
  // The caller takes ownership; the item no longer belongs to any collection.
  return std::unique_ptr<TCollectionItem>(&item);
}

void TCollection::Clear() {
  while (!Items_.empty()) Delete(Count() - 1);
}

void TCollection::Insert(TCollectionItem& item) {
  Items_.push_back(&item);
  Notify(item, TCollectionNotification::cnAdded);
}

void TCollection::Remove(TCollectionItem& item) {
  Notify(item, TCollectionNotification::cnDeleting);
  Items_.erase(std::find(Items_.begin(), Items_.end(), &item));
  item.Collection_ = nullptr;
}

void TCollection::Notify(TCollectionItem&, TCollectionNotification) {}

const TClassInfo& TLkExtCollectionItem::StaticClassInfo() {
  return DefineClass<TLkExtCollectionItem, TCollectionItem>("TLkExtCollectionItem");
}

TLkExtCollectionItem::~TLkExtCollectionItem() {
  if (ClearReference) ClearReference();
  // Each reference is nulled so none keeps pointing at the destroyed item.
  for (TLkItemReferenceBase* reference : References) reference->Item_ = nullptr;
}

void TLkItemReferenceBase::Attach(TLkExtCollectionItem* item) {
  // Reattaching to the same item returns early, so a reference is never listed twice.
  if (item == Item_) return;
  if (Item_) std::erase(Item_->References, this);
  Item_ = item;
  if (Item_) Item_->References.push_back(this);
}

const TClassInfo& TLkExtCollection::StaticClassInfo() {
  return DefineClass<TLkExtCollection, TCollection>("TLkExtCollection");
}

int TLkExtCollection::AddListener(TListener listener) {
  Listeners.emplace_back(NextKey, std::move(listener));
  // Keys count up from NextKey, so RemoveListener drops only the listener its key was given to.
  return NextKey++;
}

void TLkExtCollection::RemoveListener(int key) {
  Listeners.erase(
      std::remove_if(Listeners.begin(), Listeners.end(), [key](const auto& entry) { return entry.first == key; }),
      Listeners.end());
}

void TLkExtCollection::Notify(TCollectionItem& item, TCollectionNotification action) {
  // ItemAdded runs before any listener hears of the addition.
  if (action == TCollectionNotification::cnAdded) ItemAdded(item);
  // Listeners added during the loop are not called this round, and one removed by an earlier
  // listener still is.
  const auto listeners = Listeners;  // a listener may remove itself
  for (const auto& [key, listener] : listeners) {
    try {
      listener(*this, item, action);
    } catch (...) {
      // A failing listener must not keep the others from hearing.
      PassErrorToHook("a collection listener");
    }
  }
}
