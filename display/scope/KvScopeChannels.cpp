/*
 * Keeps the scope's channel collection in step with the scope. It picks colours for new channels,
 * relayouts the scope after adding, and moves the matching input-pin entries when a channel moves.
 * It also finds the visible trace nearest a point.
 */
#include "display/scope/KvScopeChannels.h"

#include "display/base/KvPalette.h"
#include "display/scope/KvScope.h"

#include <algorithm>

const TClassInfo& TKvScopeChannels::StaticClassInfo() {
  return DefineClass<TKvScopeChannels, TLkExtCollection>("TKvScopeChannels");
}

TKvScopeChannels::TKvScopeChannels(TKvScope& scope)
    : TLkExtCollection(&scope, ItemsOf<TKvScopeChannel>()), Scope_(scope) {}

TColor TKvScopeChannels::NextColor() const {
  // Each channel's colour is read through the lambda, so LeastUsedColor counts the palette's uses
  // over the current channels.
  return LeastUsedColor(Palette, Count(), [this](int i) { return Channel(i).Color(); });
}

void TKvScopeChannels::ItemAdded(TCollectionItem&) { Scope_.Relayout(); }

namespace {

// Moves the pin's entry, with its name, to `index` by swapping it along with its neighbours.
void MoveEntry(TLkPinList& list, TLkBasicPin* pin, int index) {
  int at = list.IndexOf(pin);
  if (at < 0) return;
  // Clamped to the last entry, so an index past the list's end moves the pin to the end.
  index = std::min(index, list.GetCount() - 1);
  for (; at < index; ++at) list.Exchange(at, at + 1);
  for (; at > index; --at) list.Exchange(at, at - 1);
}

}  // namespace

void TKvScopeChannels::ItemMoved(TCollectionItem& item, int) {
  TKvScopeChannel& channel = static_cast<TKvScopeChannel&>(item);
  // Both the Y and the X input pin lists follow the channel's new index.
  MoveEntry(*Scope_.InputPins(), channel.InputPin(), channel.Index());
  MoveEntry(*Scope_.XInputPins(), channel.XInputPin(), channel.Index());
  Scope_.Relayout();
}

int TKvScopeChannels::HitTest(int x, int y, TKvTraceHit* hit) const {
  int found = -1;
  TKvTraceHit best;
  // Later channels are asked first and replaced only by a strictly smaller distance, so the later
  // channel wins a tie.
  for (int i = Count() - 1; i >= 0; --i) {
    if (!Channel(i).Visible()) continue;
    const TKvTraceHit each = Channel(i).HitTest(x, y);
    if (each.Distance < best.Distance) best = each, found = i;
  }
  // Only a distance below the tolerance counts as a hit; `hit` is left untouched otherwise.
  if (best.Distance >= KvHitTolerance) return -1;
  if (hit) *hit = best;
  return found;
}
