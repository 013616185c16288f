#pragma once

#include "display/legend/KvLegendView.h"

// The waterfall's legend: one group, listing its marker groups.
class TKvWaterfallLegendView : public TKvLegendView {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvWaterfallLegendView(TKvDataDisplay& display);

  TKvLegendGroup* MarkerGroups() { return &MarkerGroups_; }
  const TKvLegendGroup* MarkerGroups() const { return &MarkerGroups_; }

private:
  TKvLegendGroup MarkerGroups_;
};
