/*
 * Builds the scope's legend from seven fixed groups, added in order at construction, and a
 * collection of custom groups. A listener on that collection adds each custom group to the legend
 * when its item is added and removes it on any other notification. The fixed groups are published
 * as object properties, and the custom groups are stored only when there are any.
 */
#include "display/scope/KvScopeLegendView.h"

const TClassInfo& TKvScopeLegendView::StaticClassInfo() {
  return DefineClass<TKvScopeLegendView, TKvLegendView>("TKvScopeLegendView", [](TPublished<TKvScopeLegendView>& p) {
    using C = TKvScopeLegendView;
    p.Object("Channels", [](auto& c) { return c.Channels(); })
        .Object("ChannelLinks", [](auto& c) { return c.ChannelLinks(); })
        .Object("MarkerGroups", [](auto& c) { return c.MarkerGroups(); })
        .Object("Zones", [](auto& c) { return c.Zones(); })
        .Object("Ellipses", [](auto& c) { return c.Ellipses(); })
        .Object("Cursors", [](auto& c) { return c.Cursors(); })
        .Object("CursorLinks", [](auto& c) { return c.CursorLinks(); })
        .Collection("CustomGroups", &C::CustomGroups_, [](const C& c) { return c.CustomGroups()->Count() > 0; });
  });
}

TKvScopeLegendView::TKvScopeLegendView(TKvDataDisplay& display)
    : TKvLegendView(display),
      Groups_{{{display, this, "Channels"},
               {display, this, "Channel Links"},
               {display, this, "Marker Groups"},
               {display, this, "Zones"},
               {display, this, "Ellipses"},
               {display, this, "Cursors"},
               {display, this, "Cursor Links"}}},
      CustomGroups_(display, this) {
  for (TKvLegendGroup& group : Groups_) AddGroup(group);
  CustomGroups_.AddListener([this](TLkExtCollection&, TCollectionItem& item, TCollectionNotification action) {
    TKvCustomLegendGroup& group = *static_cast<TKvLegendGroupCollectionItem&>(item).LegendGroup();
    // Every notification other than cnAdded removes the group, not only deletion.
    if (action == TCollectionNotification::cnAdded) AddGroup(group);
    else RemoveGroup(group);
  });
}

// Each custom group leaves the list of groups before it goes.
TKvScopeLegendView::~TKvScopeLegendView() { CustomGroups_.Clear(); }
