/*
 * Publishes the label's text, visibility and font, with empty text and hidden as the defaults.
 * Each font change is passed on as a change of the label itself.
 */
#include "display/axes/KvOptionalLabel.h"

const TClassInfo& TKvOptionalLabel::StaticClassInfo() {
  return DefineClass<TKvOptionalLabel, TKvDisplaySettings>("TKvOptionalLabel", [](TPublished<TKvOptionalLabel>& p) {
    using C = TKvOptionalLabel;
    p.String("Text", &C::Text, &C::SetText, std::string())
        .Boolean("Visible", &C::Visible, &C::SetVisible, false)
        .Object("Font", &C::Font_);
  });
}

TKvOptionalLabel::TKvOptionalLabel(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {
  Font_.OnChange = [this](TObject*) { Changed(); };
}
