#pragma once

// Values for tests that walk property tables.

#include "platform/ClassInfo.h"

#include <variant>

// A value of the same kind that differs from `value`: the other truth value, a number one and a
// half up, a longer text, another named value, a set with its last member flipped, a whole
// number one up.
inline TPropertyValue AnotherValue(const TValuePropertyInfo& property, const TPropertyValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return !*flag;
  if (const auto* number = std::get_if<double>(&value)) return *number + 1.5;
  if (const auto* text = std::get_if<std::string>(&value)) return *text + "x";
  const int64_t whole = std::get<int64_t>(value);
  const TPropertyNames names = property.Names();
  if (names.empty()) return whole + 1;
  if (property.Kind() == TPropertyKind::Set) return whole ^ names.back().first;
  return names.front().first == whole ? names.back().first : names.front().first;
}
