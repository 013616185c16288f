#pragma once

#include "display/base/KvDisplayHighlighting.h"
#include "display/base/KvDisplaySettings.h"
#include "display/base/KvMouseHitPoint.h"
#include "platform/Published.h"

// The waterfall's highlighting: the point under the mouse, drawn in the colour of its value, and
// the marker groups under the mouse or hovered in the legend.
class TKvWaterfallHighlighting : public TKvDisplaySettings {
public:
  PUBLISHED_CLASS_INFO

  TKvWaterfallHighlighting(TKvDataDisplay& display, TPersistent* owner)
      : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw),
        MouseHitPoint_(display, this),
        Markers_(display, this, true) {}

  TKvMouseHitPoint* MouseHitPoint() { return &MouseHitPoint_; }
  const TKvMouseHitPoint* MouseHitPoint() const { return &MouseHitPoint_; }
  TKvDisplayItemHighlighting* Markers() { return &Markers_; }
  const TKvDisplayItemHighlighting* Markers() const { return &Markers_; }

private:
  TKvMouseHitPoint MouseHitPoint_;
  TKvDisplayItemHighlighting Markers_;
};
