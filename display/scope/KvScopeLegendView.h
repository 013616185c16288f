#pragma once

#include "display/legend/KvCustomLegendGroups.h"
#include "display/legend/KvLegendView.h"

#include <array>

// The scope's legend: a group for each kind of the scope's items (channels, channel links, marker
// groups, zones, ellipses, cursors, cursor links) in this order, then the custom groups.
class TKvScopeLegendView : public TKvLegendView {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvScopeLegendView(TKvDataDisplay& display);
  ~TKvScopeLegendView() override;

  TKvLegendGroup* Channels() { return &Groups_[0]; }
  const TKvLegendGroup* Channels() const { return &Groups_[0]; }
  TKvLegendGroup* ChannelLinks() { return &Groups_[1]; }
  const TKvLegendGroup* ChannelLinks() const { return &Groups_[1]; }
  TKvLegendGroup* MarkerGroups() { return &Groups_[2]; }
  const TKvLegendGroup* MarkerGroups() const { return &Groups_[2]; }
  TKvLegendGroup* Zones() { return &Groups_[3]; }
  const TKvLegendGroup* Zones() const { return &Groups_[3]; }
  TKvLegendGroup* Ellipses() { return &Groups_[4]; }
  const TKvLegendGroup* Ellipses() const { return &Groups_[4]; }
  TKvLegendGroup* Cursors() { return &Groups_[5]; }
  const TKvLegendGroup* Cursors() const { return &Groups_[5]; }
  TKvLegendGroup* CursorLinks() { return &Groups_[6]; }
  const TKvLegendGroup* CursorLinks() const { return &Groups_[6]; }
  TKvLegendGroupCollection* CustomGroups() { return &CustomGroups_; }
  const TKvLegendGroupCollection* CustomGroups() const { return &CustomGroups_; }

private:
  std::array<TKvLegendGroup, 7> Groups_;
  TKvLegendGroupCollection CustomGroups_;
};
