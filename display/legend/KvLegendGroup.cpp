/*
 * Keeps a legend group's caption, visibility, hover cursor and click event, and answers every
 * per-entry question by forwarding the index to the display item that `Item` returns. The basic
 * group tracks a hovered and a pressed index, each -1 for none, and caches caption metrics until
 * the caption changes. TKvLegendGroup takes its entries from a bound collection. Binding first
 * detaches the listener from any former collection, then forgets the hovered and pressed entries.
 * It then listens to the new collection so that each notification relayouts the display.
 * Destruction detaches the listener again.
 */
#include "display/legend/KvLegendGroup.h"

#include "display/base/KvDataDisplay.h"
#include "display/base/KvDisplayCollectionItem.h"
#include "platform/Collection.h"

const TClassInfo& TKvBasicLegendGroup::StaticClassInfo() {
  return DefineClass<TKvBasicLegendGroup, TKvDisplaySettings>(
      "TKvBasicLegendGroup", [](TPublished<TKvBasicLegendGroup>& p) {
        using C = TKvBasicLegendGroup;
        // The defaults given here, true and crHandPoint, match the fields' initial values in the
        // header, so an unstreamed group and a freshly made one agree.
        p.Object("Caption", &C::Caption_)
            .Boolean("Visible", &C::Visible, &C::SetVisible, true)
            .Enumeration("Cursor", CursorNames(), &C::Cursor, &C::SetCursor, TCursor::crHandPoint)
            .Event("OnItemClick", &C::OnItemClick);
      });
}

TKvBasicLegendGroup::TKvBasicLegendGroup(TKvDataDisplay& display, TPersistent* owner, std::string defaultCaption)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      Caption_(display, this, "", KvFont10pt, fsBold),
      DefaultCaption(std::move(defaultCaption)) {
  // Dropping the cached metrics makes the next CaptionMetrics call measure the caption's new font;
  // Changed then reports through the settings base, built with the Relayout need.
  Caption_.OnChange = [this](TObject*) {
    CaptionMetrics_.reset();
    Changed();
  };
}

const std::string& TKvBasicLegendGroup::CaptionText() const {
  // Returns a reference to whichever string applies, so the result stays valid only while the
  // group and its caption text are unchanged.
  return Caption_.Text().empty() ? DefaultCaption : Caption_.Text();
}

const TKvTextMetrics& TKvBasicLegendGroup::CaptionMetrics() const {
  // Filled on first use from the caption's font and kept in a mutable field, so const layout code
  // can fill it; the caption's OnChange empties it.
  if (!CaptionMetrics_) CaptionMetrics_.emplace(*Caption_.Font());
  return *CaptionMetrics_;
}

void TKvBasicLegendGroup::SetHovered(int index) {
  Hovered = index;
  // For -1, item 0 alone is told false, and only when there is an item 0 to reach.
  if (index >= 0) SetItemHighlight(index, true);
  else if (GetItemCount() > 0) SetItemHighlight(0, false);
}

void TKvBasicLegendGroup::ForgetEntries() {
  // The cursor is restored only when an entry was hovered, because the legend view switches to the
  // group's cursor only then.
  if (Hovered >= 0) {
    Display().RestoreCursor();
    SetHovered(-1);
  }
  Pressed = -1;
}

// These forwarders all require 0 <= index < GetItemCount().
const std::string& TKvBasicLegendGroup::GetItemText(int index) const { return Item(index).Name(); }
bool TKvBasicLegendGroup::IsItemVisible(int index) const { return Item(index).IsLegendVisible(); }
void TKvBasicLegendGroup::SetItemHighlight(int index, bool on) const { Item(index).SetLegendHighlight(on); }
bool TKvBasicLegendGroup::IsItemHighlighted(int index) const { return Item(index).IsHighlighted(); }
bool TKvBasicLegendGroup::IsItemSelected(int index) const { return Item(index).IsSelected(); }
bool TKvBasicLegendGroup::DrawItemSample(int index, TKvCanvas& canvas, int x, int y) const {
  return Item(index).DrawLegendSample(canvas, x, y);
}
TColor TKvBasicLegendGroup::GetItemColor(int index) const { return Item(index).GetLegendColor(); }
bool TKvBasicLegendGroup::ItemHasPen(int index) const { return Item(index).HasLegendPen(); }
const TPen* TKvBasicLegendGroup::GetItemPen(int index) const { return Item(index).GetLegendPen(); }
bool TKvBasicLegendGroup::ItemHasBrush(int index) const { return Item(index).HasLegendBrush(); }
const TKvBrush* TKvBasicLegendGroup::GetItemBrush(int index) const { return Item(index).GetLegendBrush(); }

const TClassInfo& TKvLegendGroup::StaticClassInfo() {
  return DefineClass<TKvLegendGroup, TKvBasicLegendGroup>("TKvLegendGroup", [](TPublished<TKvLegendGroup>&) {});
}

TKvLegendGroup::~TKvLegendGroup() {
  // Detaching keeps the collection from calling a lambda that captures this destroyed group.
  if (Items_) Items_->RemoveListener(ListenerKey);
}

void TKvLegendGroup::Bind(TLkExtCollection* items) {
  // The old listener goes first so that the old collection never reaches this group after the
  // switch, and ForgetEntries drops indices that pointed into it.
  if (Items_) Items_->RemoveListener(ListenerKey);
  ForgetEntries();
  Items_ = items;
  if (items) {
    // The key is kept so that the destructor or the next Bind can detach exactly this listener.
    ListenerKey = items->AddListener([this](TLkExtCollection&, TCollectionItem&, TCollectionNotification action) {
      // Indices of the entries after a deleted one move down, and the deleted one may be hovered.
      if (action != TCollectionNotification::cnAdded) ForgetEntries();
      // Every notification, additions included, changes what the legend lists, so the display
      // relayouts each time.
      Display().Relayout();
    });
  }
  // Also runs when unbinding with null, so the group's room is given up at once.
  Display().Relayout();
}

// An unbound group counts as empty, which keeps IsListed false and keeps Item from being reached.
int TKvLegendGroup::GetItemCount() const { return Items_ ? Items_->Count() : 0; }

TKvDisplayCollectionItem& TKvLegendGroup::Item(int index) const {
  // Requires a bound collection whose items are TKvDisplayCollectionItem, because the cast is
  // unchecked.
  return static_cast<TKvDisplayCollectionItem&>(Items_->Items(index));
}
