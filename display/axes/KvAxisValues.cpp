/*
 * Registers the published properties of axis settings objects and builds their nested settings.
 * Each composite object hooks the OnChange of its parts to its own Changed, so a change in a
 * limit, range, tick or spacing reaches the object that owns it; all of them are created with the
 * relayout change need. TKvDisplayValueRange also keeps its low value at or below its high one.
 */
#include "display/axes/KvAxisValues.h"

const TClassInfo& TKvDisplayOptionalValue::StaticClassInfo() {
  return DefineClass<TKvDisplayOptionalValue, TKvDisplaySettings>(
      "TKvDisplayOptionalValue", [](TPublished<TKvDisplayOptionalValue>& p) {
        using C = TKvDisplayOptionalValue;
        // The value goes into the axis's list of limits.
        p.Float("Value", &C::Value, &C::SetValue, {}, [](const C&) {
           // Value is never stored with these settings; Enabled is stored only when it differs
           // from the flag given at construction.
           return false;
         }).Boolean("Enabled", &C::Enabled, &C::SetEnabled, {}, [](const C& c) {
          return c.Enabled() != c.DefaultEnabled;
        });
      });
}

// DefaultEnabled keeps the constructor's enabled flag as the reference for whether Enabled is
// stored.
TKvDisplayOptionalValue::TKvDisplayOptionalValue(TKvDataDisplay& display, TPersistent* owner, double value,
                                                 bool enabled, bool nonNegative)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      Value_(value),
      Enabled_(enabled),
      DefaultEnabled(enabled),
      NonNegative(nonNegative) {}

const TClassInfo& TKvDisplayValueRange::StaticClassInfo() {
  return DefineClass<TKvDisplayValueRange, TKvDisplaySettings>(
      "TKvDisplayValueRange", [](TPublished<TKvDisplayValueRange>& p) {
        p.Object("Low", &TKvDisplayValueRange::Low_).Object("High", &TKvDisplayValueRange::High_);
      });
}

// Both limits are owned by this range and share its non-negative flag.
TKvDisplayValueRange::TKvDisplayValueRange(TKvDataDisplay& display, TPersistent* owner, double low, bool lowEnabled,
                                           double high, bool highEnabled, bool nonNegative)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      Low_(display, this, low, lowEnabled, nonNegative),
      High_(display, this, high, highEnabled, nonNegative) {
  // Raising Low above High pulls High up to it, and lowering High below Low pulls Low down:
  // setting Low to 5 with High at 3 leaves both at 5. Either way the range then reports its own
  // change.
  Low_.OnChange = [this](TObject*) {
    if (Low_.Value() > High_.Value()) High_.SetValue(Low_.Value());
    Changed();
  };
  High_.OnChange = [this](TObject*) {
    if (High_.Value() < Low_.Value()) Low_.SetValue(High_.Value());
    Changed();
  };
}

const TClassInfo& TKvBasicAxisValue::StaticClassInfo() {
  return DefineClass<TKvBasicAxisValue, TKvDisplaySettings>("TKvBasicAxisValue", [](TPublished<TKvBasicAxisValue>& p) {
    using C = TKvBasicAxisValue;
    p.Float("Value", &C::Value, &C::SetValue, {}, [](const C& c) {
       // Value is stored only when StoresValue allows it and it differs from the value given at
       // construction; AutoScale is published with default true.
       return c.StoresValue() && c.Value() != c.DefaultValue;
     }).Boolean("AutoScale", &C::AutoScale, &C::SetAutoScale, true);
  });
}

TKvBasicAxisValue::TKvBasicAxisValue(TKvDataDisplay& display, TPersistent* owner, double value)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout), Value_(value), DefaultValue(value) {}

const TClassInfo& TKvBasicScopeAxisValue::StaticClassInfo() {
  return DefineClass<TKvBasicScopeAxisValue, TKvBasicAxisValue>(
      "TKvBasicScopeAxisValue",
      [](TPublished<TKvBasicScopeAxisValue>& p) { p.Object("Range", &TKvBasicScopeAxisValue::Range_); });
}

// The scope range starts at -1000 to 1000 with both limits off, and its changes count as changes
// of this value.
TKvBasicScopeAxisValue::TKvBasicScopeAxisValue(TKvDataDisplay& display, TPersistent* owner, double value)
    : TKvBasicAxisValue(display, owner, value), Range_(display, this, -1000, false, 1000, false) {
  Range_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvScopeAxisValue::StaticClassInfo() {
  return DefineClass<TKvScopeAxisValue, TKvBasicScopeAxisValue>(
      "TKvScopeAxisValue", [](TPublished<TKvScopeAxisValue>& p) { p.Object("Tick", &TKvScopeAxisValue::Tick_); });
}

// The tick setting's changes are passed on as changes of this value too.
TKvScopeAxisValue::TKvScopeAxisValue(TKvDataDisplay& display, TPersistent* owner, double value, double tick)
    : TKvBasicScopeAxisValue(display, owner, value), Tick_(display, this, tick) {
  Tick_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvMaxScopeAxisValue::StaticClassInfo() {
  // Mode is published by name, with mamValue as its default.
  static const TEnumNames<TKvMaxAxisMode> modes = {{TKvMaxAxisMode::mamValue, "mamValue"},
                                                   {TKvMaxAxisMode::mamOffset, "mamOffset"}};
  return DefineClass<TKvMaxScopeAxisValue, TKvScopeAxisValue>(
      "TKvMaxScopeAxisValue", [](TPublished<TKvMaxScopeAxisValue>& p) {
        p.Enumeration("Mode", modes, &TKvMaxScopeAxisValue::Mode, &TKvMaxScopeAxisValue::SetMode,
                      TKvMaxAxisMode::mamValue);
      });
}

const TClassInfo& TKvScopeMaxSample::StaticClassInfo() {
  // Autosize is published with default true and Value with 1024.
  return DefineClass<TKvScopeMaxSample, TKvDisplaySettings>("TKvScopeMaxSample", [](TPublished<TKvScopeMaxSample>& p) {
    using C = TKvScopeMaxSample;
    p.Boolean("Autosize", &C::Autosize, &C::SetAutosize, true).Unsigned("Value", &C::Value, &C::SetValue, 1024u);
  });
}

const TClassInfo& TKvDisplayAxisZoom::StaticClassInfo() {
  return DefineClass<TKvDisplayAxisZoom, TKvDisplaySettings>(
      "TKvDisplayAxisZoom", [](TPublished<TKvDisplayAxisZoom>& p) { p.Object("Range", &TKvDisplayAxisZoom::Range_); });
}

// The zoom range allows from 1e-07, enabled, to 1e8, disabled, with non-negative limits; a change
// to it is a change of the zoom settings.
TKvDisplayAxisZoom::TKvDisplayAxisZoom(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      Range_(display, this, 1e-07, true, 1e8, false, true) {
  Range_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvScopeAutoScalingSpace::StaticClassInfo() {
  return DefineClass<TKvScopeAutoScalingSpace, TKvDisplaySettings>(
      "TKvScopeAutoScalingSpace", [](TPublished<TKvScopeAutoScalingSpace>& p) {
        using C = TKvScopeAutoScalingSpace;
        // Space is published with default 20 and Threshold with 10.
        p.Unsigned("Space", &C::Space, &C::SetSpace, 20u).Unsigned("Threshold", &C::Threshold, &C::SetThreshold, 10u);
      });
}

const TClassInfo& TKvScopeAutoScaling::StaticClassInfo() {
  return DefineClass<TKvScopeAutoScaling, TKvDisplaySettings>(
      "TKvScopeAutoScaling", [](TPublished<TKvScopeAutoScaling>& p) {
        using C = TKvScopeAutoScaling;
        // Autoscaling is on by default, with spacing objects above and below and a history of 20.
        p.Boolean("Enabled", &C::Enabled, &C::SetEnabled, true)
            .Object("SpaceAbove", &C::SpaceAbove_)
            .Object("SpaceBelow", &C::SpaceBelow_)
            .Unsigned("MaxHistory", &C::MaxHistory, &C::SetMaxHistory, 20u);
      });
}

TKvScopeAutoScaling::TKvScopeAutoScaling(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Relayout),
      SpaceAbove_(display, this),
      SpaceBelow_(display, this) {
  // One handler serves both spacing objects, so a change to either counts as a change of the
  // autoscaling.
  SpaceAbove_.OnChange = SpaceBelow_.OnChange = [this](TObject*) { Changed(); };
}

const TClassInfo& TKvScopeXAxisUnitScale::StaticClassInfo() {
  return DefineClass<TKvScopeXAxisUnitScale, TKvDisplaySettings>(
      "TKvScopeXAxisUnitScale", [](TPublished<TKvScopeXAxisUnitScale>& p) {
        using C = TKvScopeXAxisUnitScale;
        // AutoScale on and Exponent 0 by default.
        p.Boolean("AutoScale", &C::AutoScale, &C::SetAutoScale, true)
            .Integer("Exponent", &C::Exponent, &C::SetExponent, 0);
      });
}

const TClassInfo& TKvDisplayAxisCursorSettings::StaticClassInfo() {
  return DefineClass<TKvDisplayAxisCursorSettings, TKvDisplaySettings>(
      "TKvDisplayAxisCursorSettings", [](TPublished<TKvDisplayAxisCursorSettings>& p) {
        // Snapping the cursor to samples is off by default.
        p.Boolean("SnapToSample", &TKvDisplayAxisCursorSettings::SnapToSample,
                  &TKvDisplayAxisCursorSettings::SetSnapToSample, false);
      });
}
