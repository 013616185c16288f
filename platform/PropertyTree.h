#pragma once

// The model under a property editor: an object's published properties as a tree of rows, and the
// edits a user makes through it. Every edit goes through the property's own setter (or the
// collection's own add, delete and move), on the caller's thread, so the object reacts to it as
// to any other caller.

#include "platform/ClassInfo.h"

#include <string>
#include <vector>

class TCollection;
class TPersistent;

// A row of the tree: a property of an object, or an item of a collection (no property).
struct TPropertyRow {
  TPersistent* Object = nullptr;  // whose property the row is; the item itself for an item row
  const TPropertyInfo* Property = nullptr;

  bool IsItem() const { return Property == nullptr; }
  // The value property, sub-object or collection the row stands for; none for other rows.
  const TValuePropertyInfo* ValueProperty() const;
  TPersistent* SubObject() const;
  TCollection* Collection() const;
  // The property's name; for an item its Name, if it publishes a non-empty one, else its class and
  // index ("TTestItem 2").
  std::string Caption() const;
};

// The rows of `object`: its value properties, sub-objects and collections in table order.
// References to components, events and objects of classes hidden from editors are not edited
// here.
std::vector<TPropertyRow> PropertyRows(TPersistent& object);
// A sub-object's rows, a collection's items, an item's rows; none for a value row.
std::vector<TPropertyRow> ChildRows(const TPropertyRow& row);

// What became of an edit. Taken: the property holds what was asked. Adjusted: the setter made it
// another value (a limit, a rounding). Refused: the value was not the property's kind, or the
// setter kept the old value; the property is as it was. The message says which, for the user.
struct TEditOutcome {
  enum class TKind { Taken, Adjusted, Refused };
  TKind Kind = TKind::Taken;
  std::string Message;
};

TEditOutcome EditValue(const TPropertyRow& row, const TPropertyValue& value);
// The line read as ParsePropertyText reads it.
TEditOutcome EditText(const TPropertyRow& row, const std::string& text);
// Whether a value row holds its declared default (false for rows that declare none), and for a
// sub-object whether every value row under it does. Editors show the others in bold.
bool HoldsDefault(const TPropertyRow& row);
// A value row back to its declared default; a sub-object's value rows, nested ones included.
// Collections are left as they are: their default, no items, is not a reset a user expects.
void ResetToDefault(const TPropertyRow& row);

// A new item at the end of a collection row's collection; its row.
TPropertyRow AddItem(const TPropertyRow& collection);
void DeleteItem(const TPropertyRow& item);
// The item one place up (-1) or down (+1); false at the collection's end.
bool MoveItem(const TPropertyRow& item, int step);
