#pragma once

// Walks over property tables for tests: every value row of an object, set to a new value through
// the property editor's model.

#include "platform/ClassInfo.h"
#include "platform/Collection.h"
#include "platform/PropertyTree.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

// What a walk found: how many value rows it set, and those that took none of their new values,
// each with its dotted path and what the editor said.
struct TPropertyWalk {
  size_t Rows = 0;
  std::vector<std::string> Missed;
};

// Every value row under `object` (each collection given one item first) set to a new value: for
// an enumeration each of its other values in turn until one is taken (a Y axis sits left or right,
// never at the top), else AnotherValue. Rows that `skip` names by path are left alone.
inline TPropertyWalk WalkAndEdit(TPersistent& object, const std::function<bool(const std::string&)>& skip = {}) {
  std::vector<std::pair<std::string, TPropertyRow>> values;
  const std::function<void(const std::vector<TPropertyRow>&, const std::string&)> collect =
      [&](const std::vector<TPropertyRow>& rows, const std::string& prefix) {
        for (const TPropertyRow& row : rows) {
          const std::string path = prefix + row.Caption();
          if (skip && skip(path)) continue;
          if (row.ValueProperty()) {
            values.emplace_back(path, row);
            continue;
          }
          if (row.Collection() && row.Collection()->Count() == 0) AddItem(row);
          collect(ChildRows(row), path + ".");
        }
      };
  collect(PropertyRows(object), "");

  TPropertyWalk walk;
  walk.Rows = values.size();
  for (const auto& [path, row] : values) {
    const TValuePropertyInfo& property = *row.ValueProperty();
    const TPropertyValue now = property.Value(*row.Object);
    std::vector<TPropertyValue> candidates;
    if (property.Kind() == TPropertyKind::Enumeration) {
      for (const auto& [each, name] : property.Names())
        if (TPropertyValue(each) != now) candidates.emplace_back(each);
    } else {
      candidates.push_back(AnotherValue(property, now));
    }
    std::string said;
    bool taken = false;
    for (const TPropertyValue& asked : candidates) {
      const TEditOutcome outcome = EditValue(row, asked);
      if ((taken = outcome.Kind == TEditOutcome::TKind::Taken)) break;
      said = outcome.Message;
    }
    if (!taken) walk.Missed.push_back(path + ": " + said);
  }
  return walk;
}
