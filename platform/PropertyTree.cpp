/*
 * Builds editor rows from an object's class information and carries out edits through the same
 * property infos a layout uses. PropertyRows and ChildRows expand the tree one level at a time. A
 * row is either a property of an object or, with no property, a collection item. The other
 * functions take such rows and act through the property's setter or the item's collection.
 * EditValue reads the value before and after setting it to tell the user whether the edit was
 * taken, adjusted or refused.
 */
#include "platform/PropertyTree.h"

#include "platform/Collection.h"
#include "platform/PropertyText.h"

namespace {

TCollectionItem& ItemOf(const TPropertyRow& row) {
  // Requires both an item row and membership in a collection, since the operations below go
  // through the item's collection and index.
  auto* item = row.IsItem() ? dynamic_cast<TCollectionItem*>(row.Object) : nullptr;
  if (!item || !item->Collection()) throw EPropertyError("not an item of a collection");
  return *item;
}

}  // namespace

const TValuePropertyInfo* TPropertyRow::ValueProperty() const {
  return dynamic_cast<const TValuePropertyInfo*>(Property);
}

TPersistent* TPropertyRow::SubObject() const {
  if (!Property || Property->Kind() != TPropertyKind::Object) return nullptr;
  // The kind alone decides the cast, so an Object or Collection kind implies a
  // TObjectPropertyInfo.
  return static_cast<const TObjectPropertyInfo*>(Property)->Object(*Object);
}

TCollection* TPropertyRow::Collection() const {
  if (!Property || Property->Kind() != TPropertyKind::Collection) return nullptr;
  return static_cast<TCollection*>(static_cast<const TObjectPropertyInfo*>(Property)->Object(*Object));
}

std::string TPropertyRow::Caption() const {
  if (!IsItem()) return Property->Name();
  // Any published string Name is used, provided it is not empty.
  const auto* name = dynamic_cast<const TValuePropertyInfo*>(Object->ClassInfo().FindProperty("Name"));
  if (name && name->Kind() == TPropertyKind::String)
    if (std::string text = std::get<std::string>(name->Value(*Object)); !text.empty()) return text;
  return Object->ClassName() + " " + std::to_string(ItemOf(*this).Index());
}

std::vector<TPropertyRow> PropertyRows(TPersistent& object) {
  std::vector<TPropertyRow> rows;
  object.ClassInfo().ForEachProperty([&](const TPropertyInfo& property) {
    // Component references and events are skipped; a null sub-object or collection is still
    // listed, and only objects of hidden classes are dropped.
    if (property.Kind() == TPropertyKind::Component || property.Kind() == TPropertyKind::Event) return;
    const TPropertyRow row{&object, &property};
    const TPersistent* held = row.SubObject();
    if (!held) held = row.Collection();
    if (!held || !held->ClassInfo().HiddenFromEditors()) rows.push_back(row);
  });
  return rows;
}

std::vector<TPropertyRow> ChildRows(const TPropertyRow& row) {
  if (row.IsItem()) return PropertyRows(*row.Object);
  if (TPersistent* sub = row.SubObject()) return PropertyRows(*sub);
  std::vector<TPropertyRow> items;
  // Item rows carry no property, which is what IsItem tests.
  if (const TCollection* collection = row.Collection())
    for (int i = 0; i < collection->Count(); ++i) items.push_back({&collection->Items(i), nullptr});
  return items;
}

TEditOutcome EditValue(const TPropertyRow& row, const TPropertyValue& value) {
  const TValuePropertyInfo* property = row.ValueProperty();
  if (!property) return {TEditOutcome::TKind::Refused, row.Caption() + " holds no single value"};
  // The value from before the setter ran is what tells Refused from Adjusted below.
  const TPropertyValue before = property->Value(*row.Object);
  try {
    property->SetValue(*row.Object, value);
  } catch (const EPropertyError& error) {
    return {TEditOutcome::TKind::Refused, error.what()};
  }
  const TPropertyValue now = property->Value(*row.Object);
  // Compared after the setter: with a limit of 0 to 100 and 40 held, asking 150 and getting 100 is
  // Adjusted, getting 40 is Refused, and getting 150 is Taken.
  if (now == value) return {};
  const std::string asked = PropertyText(*property, value);
  if (now == before)
    return {TEditOutcome::TKind::Refused,
            property->Name() + " stays " + PropertyText(*property, now) + ": " + asked + " was not taken"};
  return {TEditOutcome::TKind::Adjusted, property->Name() + " is " + PropertyText(*property, now) + ", not " + asked};
}

TEditOutcome EditText(const TPropertyRow& row, const std::string& text) {
  const TValuePropertyInfo* property = row.ValueProperty();
  if (!property) return {TEditOutcome::TKind::Refused, row.Caption() + " holds no single value"};
  try {
    // Parse errors and setter refusals share one outcome; the message names the property either
    // way.
    return EditValue(row, ParsePropertyText(*property, text));
  } catch (const EPropertyError& error) {
    return {TEditOutcome::TKind::Refused, error.what()};
  }
}

bool HoldsDefault(const TPropertyRow& row) {
  if (const TValuePropertyInfo* property = row.ValueProperty()) {
    const auto declared = property->Default();
    // A row with no declared default never counts as holding it, which also makes any sub-object
    // containing such a row not default.
    return declared && property->Value(*row.Object) == *declared;
  }
  if (!row.SubObject()) return false;
  // Collection rows among the children are not looked at, so items never make a sub-object
  // non-default.
  for (const TPropertyRow& child : ChildRows(row))
    if ((child.ValueProperty() || child.SubObject()) && !HoldsDefault(child)) return false;
  return true;
}

void ResetToDefault(const TPropertyRow& row) {
  if (const TValuePropertyInfo* property = row.ValueProperty()) {
    // A setter error reaches the caller; rows without a declared default are left as they are.
    if (const auto declared = property->Default()) property->SetValue(*row.Object, *declared);
    return;
  }
  if (row.SubObject())
    for (const TPropertyRow& child : ChildRows(row)) ResetToDefault(child);
}

TPropertyRow AddItem(const TPropertyRow& collection) {
  TCollection* items = collection.Collection();
  if (!items) throw EPropertyError(collection.Caption() + " is not a collection");
  return {&items->Add(), nullptr};
}

void DeleteItem(const TPropertyRow& item) {
  TCollectionItem& doomed = ItemOf(item);
  // Deletion goes through the collection's own Delete by the item's current index.
  doomed.Collection()->Delete(doomed.Index());
}

bool MoveItem(const TPropertyRow& item, int step) {
  TCollectionItem& moved = ItemOf(item);
  const int target = moved.Index() + step;
  // At index 0 a step of -1 gives -1, and nothing moves.
  if (target < 0 || target >= moved.Collection()->Count()) return false;
  moved.SetIndex(target);
  return true;
}
