/*
 * Publishes the hit point's four settings, each scalar one with the same default its field starts
 * with.
 */
#include "display/base/KvMouseHitPoint.h"

const TClassInfo& TKvMouseHitPoint::StaticClassInfo() {
  return DefineClass<TKvMouseHitPoint, TKvDisplaySettings>("TKvMouseHitPoint", [](TPublished<TKvMouseHitPoint>& p) {
    using C = TKvMouseHitPoint;
    p.Boolean("Enabled", &C::Enabled, &C::SetEnabled, true)
        .Boolean("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor, true)
        .Colour("Color", &C::Color, &C::SetColor, clLime)
        .Object("Label", &C::Label_);
  });
}

// The empty text becomes the label's default, so its Text is stored only once set; the font is 8
// point with style 0.
TKvMouseHitPoint::TKvMouseHitPoint(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw), Label_(display, this, "", KvFont8pt, 0) {}
