/*
 * Builds the waterfall's legend as one published group that lists the marker groups.
 */
#include "display/waterfall/KvWaterfallLegendView.h"

const TClassInfo& TKvWaterfallLegendView::StaticClassInfo() {
  return DefineClass<TKvWaterfallLegendView, TKvLegendView>(
      "TKvWaterfallLegendView",
      [](TPublished<TKvWaterfallLegendView>& p) { p.Object("MarkerGroups", &TKvWaterfallLegendView::MarkerGroups_); });
}

TKvWaterfallLegendView::TKvWaterfallLegendView(TKvDataDisplay& display)
    : TKvLegendView(display), MarkerGroups_(display, this, "Marker Groups") {
  // Registering the group is what makes the legend show the marker groups.
  AddGroup(MarkerGroups_);
}
