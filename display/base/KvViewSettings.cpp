/*
 * Publishes the display's view settings and wires the pens and fonts nested in them. Each
 * published default matches the field's initialiser in the header, and an edit of a nested pen or
 * font is passed to Changed of the setting that holds it, so it counts as a change of that
 * setting.
 */
#include "display/base/KvViewSettings.h"

#include "platform/Published.h"

const TClassInfo& TKvDisplayViewBackground::StaticClassInfo() {
  return DefineClass<TKvDisplayViewBackground, TKvDisplaySettings>(
      "TKvDisplayViewBackground", [](TPublished<TKvDisplayViewBackground>& p) {
        using C = TKvDisplayViewBackground;
        // A colour of its own, and whether the display's colour is used instead.
        p.Colour("Color", &C::Color, &C::SetColor, clBlack)
            .Boolean("UseControlColor", &C::UseControlColor, &C::SetUseControlColor, true);
      });
}

const TClassInfo& TKvDisplayViewSize::StaticClassInfo() {
  return DefineClass<TKvDisplayViewSize, TKvDisplaySettings>(
      "TKvDisplayViewSize", [](TPublished<TKvDisplayViewSize>& p) {
        using C = TKvDisplayViewSize;
        // AutoSize on, and 100 as the fixed size.
        p.Boolean("AutoSize", &C::AutoSize, &C::SetAutoSize, true).Unsigned("Size", &C::Size, &C::SetSize, 100u);
      });
}

const TClassInfo& TKvDisplayGridLineSettings::StaticClassInfo() {
  return DefineClass<TKvDisplayGridLineSettings, TKvDisplaySettings>(
      "TKvDisplayGridLineSettings", [](TPublished<TKvDisplayGridLineSettings>& p) {
        using C = TKvDisplayGridLineSettings;
        // The pen is published as a nested object, not as a value.
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true).Object("Pen", &C::Pen_);
      });
}

// The pen starts in the colour given for this kind of line.
TKvDisplayGridLineSettings::TKvDisplayGridLineSettings(TKvDataDisplay& display, TPersistent* owner, TColor color)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw), Pen_(color) {
  // Turns an edit of the pen into a change of this setting.
  Pen_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvDisplayGridDirectionalLinesSettings::StaticClassInfo() {
  return DefineClass<TKvDisplayGridDirectionalLinesSettings, TKvDisplaySettings>(
      "TKvDisplayGridDirectionalLinesSettings", [](TPublished<TKvDisplayGridDirectionalLinesSettings>& p) {
        using C = TKvDisplayGridDirectionalLinesSettings;
        // Both kinds of line publish as nested objects.
        p.Object("Lines", &C::Lines_).Object("ZeroLine", &C::ZeroLine_);
      });
}

// Both sub-settings belong to this one on the same display, each in its own colour.
TKvDisplayGridDirectionalLinesSettings::TKvDisplayGridDirectionalLinesSettings(TKvDataDisplay& display,
                                                                               TPersistent* owner, TColor lines,
                                                                               TColor zero)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw),
      Lines_(display, this, lines),
      ZeroLine_(display, this, zero) {}

const TClassInfo& TKvDisplayLabel::StaticClassInfo() {
  return DefineClass<TKvDisplayLabel, TKvDisplaySettings>("TKvDisplayLabel", [](TPublished<TKvDisplayLabel>& p) {
    using C = TKvDisplayLabel;
    // Text is stored only when it differs from the text the label was built with: a label built
    // with an empty text stores only a non-empty one.
    p.String("Text", &C::Text, &C::SetText, {}, [](const C& c) { return c.Text() != c.DefaultText; })
        .Boolean("Visible", &C::Visible, &C::SetVisible, true)
        .Object("Font", &C::Font_);
  });
}

// Relayout, since a new text or font can change the room the label takes; the font is Arial in
// white at the given height and style.
TKvDisplayLabel::TKvDisplayLabel(TKvDataDisplay& display, TPersistent* owner, const std::string& text, int fontHeight,
                                 uint32_t fontStyle)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      Text_(text),
      DefaultText(text),
      Font_(KvFontName, fontHeight, fontStyle, clWhite) {
  // Turns an edit of the font into a change of the label.
  Font_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvViewButtonSettings::StaticClassInfo() {
  return DefineClass<TKvViewButtonSettings, TKvDisplaySettings>(
      "TKvViewButtonSettings", [](TPublished<TKvViewButtonSettings>& p) {
        using C = TKvViewButtonSettings;
        // Enabled, a hand cursor, and lime, green, yellow and olive for the mouse-over and
        // mouse-down states.
        p.Boolean("Enabled", &C::Enabled, &C::SetEnabled, true)
            .Enumeration("Cursor", CursorNames(), &C::Cursor, &C::SetCursor, TCursor::crHandPoint)
            .Colour("MouseOverBorderColor", &C::MouseOverBorderColor, &C::SetMouseOverBorderColor, clLime)
            .Colour("MouseOverColor", &C::MouseOverColor, &C::SetMouseOverColor, clGreen)
            .Colour("MouseDownBorderColor", &C::MouseDownBorderColor, &C::SetMouseDownBorderColor, clYellow)
            .Colour("MouseDownColor", &C::MouseDownColor, &C::SetMouseDownColor, clOlive);
      });
}
