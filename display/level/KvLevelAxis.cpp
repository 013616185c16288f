/*
 * Registers the level axis's published properties, with defaults that match its field
 * initialisers, and formats its labels. Every setting, including a font edit, goes through
 * Changed.
 */
#include "display/level/KvLevelAxis.h"

#include "display/axes/KvAxisFormat.h"
#include "platform/Published.h"

const TClassInfo& TKvBasicLevelAxis::StaticClassInfo() {
  return DefineClass<TKvBasicLevelAxis, TKvDisplaySettings>("TKvBasicLevelAxis", [](TPublished<TKvBasicLevelAxis>& p) {
    using C = TKvBasicLevelAxis;
    p.Colour("Color", &C::Color, &C::SetColor, clWhite)
        .Object("Font", &C::Font_)
        .Integer("Precision", &C::Precision, &C::SetPrecision, 3)
        .Boolean("FixedPrecision", &C::FixedPrecision, &C::SetFixedPrecision, false)
        .Boolean("Visible", &C::Visible, &C::SetVisible, true)
        .Enumeration("ScaleMode", ScaleModeNames(), &C::ScaleMode, &C::SetScaleMode, TKvScaleMode::smLinear)
        .Boolean("Autoscale", &C::Autoscale, &C::SetAutoscale, true)
        .Integer("Min", &C::Min, &C::SetMin, 0)
        .Integer("Max", &C::Max, &C::SetMax, 1000)
        .Event("OnCustomLabel", &C::OnCustomLabel);
  });
}

const TClassInfo& TKvLevelAxis::StaticClassInfo() {
  // The derived axis adds no properties; it publishes only what the base registers.
  return DefineClass<TKvLevelAxis, TKvBasicLevelAxis>("TKvLevelAxis");
}

TKvBasicLevelAxis::TKvBasicLevelAxis(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout) {
  // A font edit reaches Changed like any setter, so new label widths relayout the display.
  Font_.OnChange = [this](TObject*) { Changed(); };
}

std::string TKvBasicLevelAxis::ValueText(double value, double min, double max) const {
  // The digits of an axis label in the general format, but none over an empty range.
  const int decimals = !FixedPrecision_ && min == max ? 0 : LabelDecimals(Precision_, FixedPrecision_, min, max);
  // With min and max both 5 and precision not fixed, decimals is 0 and the value is printed with
  // no fractional digits.
  return FormatFixed(value, decimals);
}
