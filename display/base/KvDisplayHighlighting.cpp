/*
 * Publishes the highlighting settings of each item kind: whether the legend button is marked,
 * whether hovering a legend entry or the mouse in the data view highlights the item, and in which
 * colour. TKvDisplayHighlighting holds one such set per kind plus the mouse hit point, and every
 * set reports its changes as a redraw.
 */
#include "display/base/KvDisplayHighlighting.h"

const TClassInfo& TKvDisplayItemHighlighting::StaticClassInfo() {
  return DefineClass<TKvDisplayItemHighlighting, TKvDisplaySettings>(
      "TKvDisplayItemHighlighting", [](TPublished<TKvDisplayItemHighlighting>& p) {
        using C = TKvDisplayItemHighlighting;
        p.Boolean("HiglightLegendButton", &C::HiglightLegendButton, &C::SetHiglightLegendButton, true)
            .Boolean("HiglightFromLegend", &C::HiglightFromLegend, &C::SetHiglightFromLegend, true)
            .Boolean("HiglightFromMouse", &C::HiglightFromMouse, &C::SetHiglightFromMouse, {},
                     [](const C& item) { return item.FromMouse != item.DefaultFromMouse; })
            .Colour("Color", &C::Color, &C::SetColor, clLime);
      });
}

// DefaultFromMouse keeps the constructor's value for that test; e.g. a channel set is made with
// false, so HiglightFromMouse is written only once it is true.
TKvDisplayItemHighlighting::TKvDisplayItemHighlighting(TKvDataDisplay& display, TPersistent* owner, bool fromMouse)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw), FromMouse(fromMouse), DefaultFromMouse(fromMouse) {}

const TClassInfo& TKvChannelItemHighlighting::StaticClassInfo() {
  return DefineClass<TKvChannelItemHighlighting, TKvDisplayItemHighlighting>(
      "TKvChannelItemHighlighting", [](TPublished<TKvChannelItemHighlighting>&) {});
}

const TClassInfo& TKvDisplayHighlighting::StaticClassInfo() {
  return DefineClass<TKvDisplayHighlighting, TKvDisplaySettings>("TKvDisplayHighlighting",
                                                                 [](TPublished<TKvDisplayHighlighting>& p) {
                                                                   using C = TKvDisplayHighlighting;
                                                                   // Each kind is published as a nested object under
                                                                   // its own name, so its settings are stored inside
                                                                   // it.
                                                                   p.Object("Channels", &C::Channels_)
                                                                       .Object("ChannelLinks", &C::ChannelLinks_)
                                                                       .Object("Markers", &C::Markers_)
                                                                       .Object("Zones", &C::Zones_)
                                                                       .Object("Ellipses", &C::Ellipses_)
                                                                       .Object("Cursors", &C::Cursors_)
                                                                       .Object("CursorLinks", &C::CursorLinks_)
                                                                       .Object("MouseHitPoint", &C::MouseHitPoint_);
                                                                 });
}

// Cursors, cursor links, markers, zones and ellipses start highlighted from the mouse; channels
// and channel links start without it, because their class passes false.
TKvDisplayHighlighting::TKvDisplayHighlighting(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw),
      Channels_(display, this),
      Cursors_(display, this, true),
      CursorLinks_(display, this, true),
      ChannelLinks_(display, this),
      Markers_(display, this, true),
      Zones_(display, this, true),
      Ellipses_(display, this, true),
      MouseHitPoint_(display, this) {}
