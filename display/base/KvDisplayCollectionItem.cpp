/*
 * Gives a display's collection items a published name and passes their changes on to the display.
 * A new name asks for a relayout and any other change asks for a redraw. The legend hooks default
 * to drawing no sample of their own and to no highlight.
 */
#include "display/base/KvDisplayCollectionItem.h"

#include "display/base/KvDataDisplay.h"

const TClassInfo& TKvDisplayCollectionItem::StaticClassInfo() {
  return DefineClass<TKvDisplayCollectionItem, TLkExtCollectionItem>(
      "TKvDisplayCollectionItem", [](TPublished<TKvDisplayCollectionItem>& p) {
        p.String("Name", &TKvDisplayCollectionItem::Name, &TKvDisplayCollectionItem::SetName);
      });
}

TKvDisplayCollectionItem::TKvDisplayCollectionItem(TCollection& collection, TKvDataDisplay& display)
    : TLkExtCollectionItem(collection), Display_(display) {}

void TKvDisplayCollectionItem::SetName(const std::string& name) {
  // An unchanged name returns here, so no relayout is asked for.
  if (name == Name_) return;
  Name_ = name;
  // The legend's width follows the longest name.
  Display_.Relayout();
}

bool TKvDisplayCollectionItem::DrawLegendSample(TKvCanvas& /*canvas*/, int /*x*/, int /*y*/) const { return false; }

void TKvDisplayCollectionItem::SetLegendHighlight(bool /*on*/) {}

void TKvDisplayCollectionItem::Changed() { Display_.Redraw(); }
