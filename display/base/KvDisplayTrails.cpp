/*
 * Publishes the colour and font of cursor trails; a change to either goes through the settings'
 * Changed, which calls a bound OnChange or else asks for a redraw.
 */
#include "display/base/KvDisplayTrails.h"

#include "display/base/KvViewSettings.h"
#include "platform/Published.h"

const TClassInfo& TKvDisplayTrails::StaticClassInfo() {
  return DefineClass<TKvDisplayTrails, TKvDisplaySettings>("TKvDisplayTrails", [](TPublished<TKvDisplayTrails>& p) {
    p.Colour("Color", &TKvDisplayTrails::Color, &TKvDisplayTrails::SetColor, clWhite)
        .Object("Font", &TKvDisplayTrails::Font_);
  });
}

TKvDisplayTrails::TKvDisplayTrails(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {
  Font_.OnChange = [this](TObject*) { Changed(); };
}
