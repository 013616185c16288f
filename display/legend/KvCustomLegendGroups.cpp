/*
 * Publishes and builds the legend's custom groups: a collection of group items, each holding a
 * group and the collection of entries it lists. Entries and group items reach the display through
 * the collection that creates them, so each kind may only be created inside its own collection
 * type. Each group is bound to its entries once both exist.
 */
#include "display/legend/KvCustomLegendGroups.h"

#include "display/base/KvDataDisplay.h"

#include <string>

const TClassInfo& TKvCustomLegendItem::StaticClassInfo() {
  return DefineClass<TKvCustomLegendItem, TKvDisplayCollectionItem>(
      "TKvCustomLegendItem", [](TPublished<TKvCustomLegendItem>& p) {
        // Pen and brush publish as nested objects, so the sample's look is stored with the entry.
        p.Object("Pen", &TKvCustomLegendItem::Pen_).Object("Brush", &TKvCustomLegendItem::Brush_);
      });
}

// The cast needs the collection to be a TKvCustomLegendItems, from which the item takes its
// display.
TKvCustomLegendItem::TKvCustomLegendItem(TCollection& collection)
    : TKvDisplayCollectionItem(collection, static_cast<TKvCustomLegendItems&>(collection).Display()) {
  // Counted with itself, which joins the collection once made.
  SetName("Item" + std::to_string(collection.Count() + 1));
  // Edits of the pen or brush count as changes of the item.
  Pen_.OnChange = [this](TObject*) { Changed(); };
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvCustomLegendItems::StaticClassInfo() {
  // No published properties of its own.
  return DefineClass<TKvCustomLegendItems, TLkExtCollection>("TKvCustomLegendItems",
                                                             [](TPublished<TKvCustomLegendItems>&) {});
}

// Keeps the display for the entries it creates to take.
TKvCustomLegendItems::TKvCustomLegendItems(TKvDataDisplay& display, TPersistent* owner)
    : TLkExtCollection(owner, ItemsOf<TKvCustomLegendItem>()), Display_(display) {}

const TClassInfo& TKvCustomLegendGroup::StaticClassInfo() {
  // Adds no published properties to the group it derives from.
  return DefineClass<TKvCustomLegendGroup, TKvLegendGroup>("TKvCustomLegendGroup",
                                                           [](TPublished<TKvCustomLegendGroup>&) {});
}

const TClassInfo& TKvLegendGroupCollectionItem::StaticClassInfo() {
  return DefineClass<TKvLegendGroupCollectionItem, TLkExtCollectionItem>(
      "TKvLegendGroupCollectionItem", [](TPublished<TKvLegendGroupCollectionItem>& p) {
        // The group and its entries publish together under one collection item.
        p.Object("LegendGroup", &TKvLegendGroupCollectionItem::Group_)
            .Collection("Items", &TKvLegendGroupCollectionItem::Items_);
      });
}

// Items_ is built first, as it is declared first, so it exists when the group is made and bound.
TKvLegendGroupCollectionItem::TKvLegendGroupCollectionItem(TCollection& collection)
    : TLkExtCollectionItem(collection),
      Items_(static_cast<TKvLegendGroupCollection&>(collection).Display(), this),
      Group_(static_cast<TKvLegendGroupCollection&>(collection).Display(), this) {
  // Binding waits until both members are built.
  Group_.Bind(&Items_);
}

const TClassInfo& TKvLegendGroupCollection::StaticClassInfo() {
  return DefineClass<TKvLegendGroupCollection, TLkExtCollection>("TKvLegendGroupCollection",
                                                                 [](TPublished<TKvLegendGroupCollection>&) {});
}

// Keeps the display for the group items it creates to take.
TKvLegendGroupCollection::TKvLegendGroupCollection(TKvDataDisplay& display, TPersistent* owner)
    : TLkExtCollection(owner, ItemsOf<TKvLegendGroupCollectionItem>()), Display_(display) {}
