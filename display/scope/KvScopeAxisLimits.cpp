/*
 * Keeps a scope axis's zoom window within the ranges allowed for its two ends and within its
 * narrowest and widest span, and tells whether the visible range may still narrow or widen. Limit
 * moves the whole window first, keeping its span where the end limits allow, and only then resizes
 * the span about its centre. DefineLimitList binds one stored list of reals to getters and setters
 * of the ends and limits. DefineLegacyAxisProperties reads properties of older layouts, and their
 * writers do nothing.
 */
#include "display/scope/KvScopeAxisLimits.h"

#include "display/axes/KvAxisFormat.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

#include <algorithm>
#include <vector>

namespace {

void Shift(double& min, double& max, double by) {
  min += by;
  max += by;
}

void SetSpanAboutCentre(double& min, double& max, double span) {
  const double centre = (min + max) / 2;
  min = centre - span / 2;
  max = centre + span / 2;
}

}  // namespace

void TKvScopeAxisLimits::Limit(double& min, double& max) const {
  const TKvDisplayOptionalValue& minLow = *Min.Range()->Low();
  const TKvDisplayOptionalValue& minHigh = *Min.Range()->High();
  const TKvDisplayOptionalValue& maxLow = *Max.Range()->Low();
  const TKvDisplayOptionalValue& maxHigh = *Max.Range()->High();
  // A minimum above its highest allowed value shifts the whole window down. For example, with
  // minHigh 10 the window [15, 25] shifts by -5 to [10, 20].
  if (minHigh.Enabled() && min > minHigh.Value()) Shift(min, max, minHigh.Value() - min);
  if (minLow.Enabled() && min < minLow.Value()) {
    Shift(min, max, minLow.Value() - min);
    // After min is pushed up to its floor, max is clipped rather than shifted, so min stays put
    // and the window narrows. For example, with minLow 0 and maxHigh 8, the window [-5, 10] shifts
    // to [0, 15], then max is clipped to give [0, 8].
    if (maxHigh.Enabled() && max > maxHigh.Value()) max = maxHigh.Value();
  }
  // The max end's rules run after the min end's, so where both conflict the max end has the last
  // say on position.
  if (maxHigh.Enabled() && max > maxHigh.Value()) Shift(min, max, maxHigh.Value() - max);
  if (maxLow.Enabled() && max < maxLow.Value()) {
    Shift(min, max, maxLow.Value() - max);
    if (minHigh.Enabled() && min > minHigh.Value()) min = minHigh.Value();
  }
  const TKvDisplayOptionalValue& narrowest = *Zooming.Range()->Low();
  const TKvDisplayOptionalValue& widest = *Zooming.Range()->High();
  // Span limits come last and resize about the centre, which may move an end back past its limit.
  // For example, with narrowest 4, the window [10, 12] has centre 11 and becomes [9, 13]. Widest
  // is checked after narrowest, so it wins if narrowest exceeds it.
  if (narrowest.Enabled() && max - min < narrowest.Value()) SetSpanAboutCentre(min, max, narrowest.Value());
  if (widest.Enabled() && max - min > widest.Value()) SetSpanAboutCentre(min, max, widest.Value());
}

bool TKvScopeAxisLimits::CanZoomIn(double min, double max) const {
  const TKvDisplayOptionalValue& narrowest = *Zooming.Range()->Low();
  if (narrowest.Enabled() && max - min <= narrowest.Value()) return false;
  const TKvDisplayOptionalValue& maxLow = *Max.Range()->Low();
  const TKvDisplayOptionalValue& minHigh = *Min.Range()->High();
  // Zooming in is also refused when max already sits at or below its lowest allowed value and min
  // at or above its highest, since neither end may move inward.
  return !(maxLow.Enabled() && minHigh.Enabled() && max <= maxLow.Value() && min >= minHigh.Value());
}

bool TKvScopeAxisLimits::CanZoomOut(double min, double max) const {
  const TKvDisplayOptionalValue& widest = *Zooming.Range()->High();
  if (widest.Enabled() && max - min >= widest.Value()) return false;
  const TKvDisplayOptionalValue& maxHigh = *Max.Range()->High();
  const TKvDisplayOptionalValue& minLow = *Min.Range()->Low();
  // Zooming out is refused when both ends already sit at or beyond their outer limits.
  return !(maxHigh.Enabled() && minLow.Enabled() && max >= maxHigh.Value() && min <= minLow.Value());
}

void DefineLimitList(TFiler& filer, const char* name, std::initializer_list<TKvDisplayOptionalValue*> values,
                     std::initializer_list<TKvBasicAxisValue*> ends, std::initializer_list<size_t> accepted) {
  // The ends' values come first, then the limits.
  std::vector<std::function<double()>> getters;
  std::vector<std::function<void(double)>> setters;
  for (TKvBasicAxisValue* end : ends) {
    getters.emplace_back([end] { return end->Value(); });
    setters.emplace_back([end](double value) { end->SetValue(value); });
  }
  for (TKvDisplayOptionalValue* value : values) {
    getters.emplace_back([value] { return value->Value(); });
    setters.emplace_back([value](double v) { value->SetValue(v); });
  }
  // These locals are captured by reference in the reader and writer lambdas, so those lambdas are
  // valid only while this call runs.
  const std::vector<size_t> lengths(accepted);
  filer.DefineProperty(
      name,
      [&setters, &lengths, name](TLayoutReader& reader) {
        std::vector<double> read;
        // Reading stops once there are as many values as setters.
        reader.ReadListBegin();
        while (!reader.EndOfList() && read.size() < setters.size()) read.push_back(reader.ReadFloat());
        reader.ReadListEnd();
        // A count that is not among `accepted` is reported through the reader, naming the list and
        // the count read.
        if (std::find(lengths.begin(), lengths.end(), read.size()) == lengths.end())
          reader.Error(std::string(name) + " holds " + std::to_string(read.size()) + " values");
        // A shorter list sets the leading entries only. For example, with two ends and six limits,
        // a list of 6 values sets both ends and the first four limits.
        for (size_t i = 0; i < read.size(); ++i) setters[i](read[i]);
      },
      [&getters](TLayoutWriter& writer) {
        writer.WriteListBegin();
        for (const auto& get : getters) writer.WriteFloat(get());
        writer.WriteListEnd();
      },
      true);
}

void DefineLegacyAxisProperties(TFiler& filer, const TKvLegacyAxisTarget& target) {
  // The legacy properties get a writer that does nothing, so they are only ever read.
  const auto never = [](TLayoutWriter&) {};
  filer.DefineProperty(
      "MinMaxScale",
      [&target](TLayoutReader& reader) {
        reader.ReadListBegin();
        const double min = reader.ReadFloat();
        const double max = reader.ReadFloat();
        reader.ReadListEnd();
        target.Min.SetValue(min);
        target.Max.SetValue(max);
      },
      never, false);
  filer.DefineProperty(
      "Logarithmic", [&target](TLayoutReader& reader) { target.SetLogarithmic(reader.ReadBoolean()); }, never, false);
  filer.DefineProperty(
      "FixedPrecision", [&target](TLayoutReader& reader) { target.Format.SetFixedPrecision(reader.ReadBoolean()); },
      never, false);
  filer.DefineProperty(
      "Precision",
      [&target](TLayoutReader& reader) {
        // Reads the full 32-bit range and narrows it to int.
        target.Format.SetPrecision(static_cast<int>(reader.ReadInteger(INT32_MIN, INT32_MAX)));
      },
      never, false);
}
