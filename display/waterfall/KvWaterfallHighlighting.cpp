/*
 * Publishes the settings for the hit point under the mouse and for marker highlighting as objects.
 */
#include "display/waterfall/KvWaterfallHighlighting.h"

const TClassInfo& TKvWaterfallHighlighting::StaticClassInfo() {
  return DefineClass<TKvWaterfallHighlighting, TKvDisplaySettings>(
      "TKvWaterfallHighlighting", [](TPublished<TKvWaterfallHighlighting>& p) {
        p.Object("MouseHitPoint", &TKvWaterfallHighlighting::MouseHitPoint_)
            .Object("Markers", &TKvWaterfallHighlighting::Markers_);
      });
}
