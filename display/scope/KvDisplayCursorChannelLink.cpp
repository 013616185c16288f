/*
 * Implements a cursor's links to channels and their collection. A link keeps a reference to a
 * channel and exposes it as an index, with -1 for none. The label, pen and brush all report
 * changes through `Changed`, as do the setters, and each change asks the scope to redraw.
 */
#include "display/scope/KvDisplayCursorChannelLink.h"

#include "display/scope/KvDisplayCursor.h"
#include "display/scope/KvScope.h"

#include <algorithm>

const TClassInfo& TKvDisplayCursorChannelLink::StaticClassInfo() {
  return DefineClass<TKvDisplayCursorChannelLink, TLkExtCollectionItem>(
      "TKvDisplayCursorChannelLink", [](TPublished<TKvDisplayCursorChannelLink>& p) {
        using C = TKvDisplayCursorChannelLink;
        p.Integer("Channel", &C::ChannelIndex, &C::SetChannelIndex, -1)
            .Object("ChannelLabel", &C::ChannelLabel_)
            .Boolean("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor, true)
            .Integer("Size", &C::Size, &C::SetSize, 3)
            .Enumeration("Shape", MarkerShapeNames(), &C::Shape, &C::SetShape, TKvDisplayMarkerShape::msCircle)
            .Object("Pen", &C::Pen_)
            .Object("Brush", &C::Brush_);
      });
}

// The label is created against the scope reached through the owning cursor, so the collection must
// be a `TKvDisplayCursorChannelLinks`.
TKvDisplayCursorChannelLink::TKvDisplayCursorChannelLink(TCollection& collection)
    : TLkExtCollectionItem(collection),
      ChannelLabel_(static_cast<TKvDisplayCursorChannelLinks&>(collection).Cursor().Scope(), this, "", KvFont8pt, 0) {
  ChannelLabel_.OnChange = [this](TObject*) { Changed(); };
  Pen_.OnChange = [this](TObject*) { Changed(); };
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

TKvScope& TKvDisplayCursorChannelLink::Scope() const {
  return static_cast<TKvDisplayCursorChannelLinks*>(Collection())->Cursor().Scope();
}

void TKvDisplayCursorChannelLink::Changed() { Scope().Redraw(); }

void TKvDisplayCursorChannelLink::SetChannel(TKvScopeChannel* channel) {
  if (Channel_ == channel) return;
  Channel_ = channel;
  Changed();
}

// Read from the held reference, so it follows the channel when other channels are deleted.
int32_t TKvDisplayCursorChannelLink::ChannelIndex() const { return Channel_ ? Channel_->Index() : -1; }

// Accepts -1 through Count-1: with 3 channels, -1 clears the link, 2 takes the last channel, and 3
// or -2 is ignored.
void TKvDisplayCursorChannelLink::SetChannelIndex(int32_t index) {
  const TKvScopeChannels& channels = *Scope().Channels();
  if (index < -1 || index >= channels.Count()) return;
  SetChannel(index < 0 ? nullptr : &channels.Channel(index));
}

void TKvDisplayCursorChannelLink::SetUseChannelColor(bool use) {
  if (use == UseChannelColor_) return;
  UseChannelColor_ = use;
  Changed();
}

// Negative sizes are raised to 0: -2 is stored as 0.
void TKvDisplayCursorChannelLink::SetSize(int32_t size) {
  size = std::max(size, 0);
  if (size == Size_) return;
  Size_ = size;
  Changed();
}

void TKvDisplayCursorChannelLink::SetShape(TKvDisplayMarkerShape shape) {
  if (shape == Shape_) return;
  Shape_ = shape;
  Changed();
}

const TClassInfo& TKvDisplayCursorChannelLinks::StaticClassInfo() {
  return DefineClass<TKvDisplayCursorChannelLinks, TLkExtCollection>("TKvDisplayCursorChannelLinks");
}

TKvDisplayCursorChannelLinks::TKvDisplayCursorChannelLinks(TKvDisplayCursor& cursor)
    : TLkExtCollection(&cursor, ItemsOf<TKvDisplayCursorChannelLink>()), Cursor_(cursor) {}
