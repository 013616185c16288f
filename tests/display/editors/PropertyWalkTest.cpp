// Every stored setting of the scope and the waterfall, set through the property editor's model: a
// new value reaches the object, and the setters that adjust or keep a value say so.
#include "display/scope/KvScope.h"
#include "display/waterfall/KvWaterfall.h"
#include "platform/PropertyText.h"
#include "platform/PropertyTree.h"
#include "tests/PropertyValues.h"
#include "tests/display/DisplayTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every value row under `rows`, each collection given one item first, with its dotted path.
void Walk(const std::vector<TPropertyRow>& rows, const std::string& prefix,
          std::vector<std::pair<std::string, TPropertyRow>>& values) {
  for (const TPropertyRow& row : rows) {
    const std::string path = prefix + row.Caption();
    if (row.ValueProperty()) {
      values.emplace_back(path, row);
    } else {
      if (row.Collection() && row.Collection()->Count() == 0) AddItem(row);
      Walk(ChildRows(row), path + ".", values);
    }
  }
}

// The values to try on a row: every other named value of an enumeration (a Y axis sits left or
// right, never at the top), else one new value.
std::vector<TPropertyValue> Candidates(const TValuePropertyInfo& property, const TPropertyValue& value) {
  if (property.Kind() != TPropertyKind::Enumeration) return {AnotherValue(property, value)};
  std::vector<TPropertyValue> others;
  for (const auto& [each, name] : property.Names())
    if (TPropertyValue(each) != value) others.emplace_back(each);
  return others;
}

// The rows under `display` that take none of their new values, each with what the editor said.
std::vector<std::string> RowsThatTakeNoNewValue(TPersistent& display) {
  std::vector<std::pair<std::string, TPropertyRow>> values;
  Walk(PropertyRows(display), "", values);
  std::vector<std::string> missed;
  for (const auto& [path, row] : values) {
    const TValuePropertyInfo& property = *row.ValueProperty();
    std::string said;
    bool taken = false;
    for (const TPropertyValue& asked : Candidates(property, property.Value(*row.Object))) {
      const TEditOutcome outcome = EditValue(row, asked);
      if ((taken = outcome.Kind == TEditOutcome::TKind::Taken)) break;
      said = outcome.Message;
    }
    if (!taken) missed.push_back(path + ": " + said);
  }
  EXPECT_GT(values.size(), 100u) << "the walk reached the nested settings";
  return missed;
}

TEST(PropertyWalk, EveryStoredSettingOfTheScopeTakesANewValueThroughTheEditor) {
  TPtr<TKvScope> scope(new TKvScope(nullptr));
  EXPECT_EQ(RowsThatTakeNoNewValue(*scope), std::vector<std::string>());
  // The pin lists are stored for their links, which the editor does not make.
  for (const TPropertyRow& row : PropertyRows(*scope)) EXPECT_NE(row.Caption(), "InputPins");
}

TEST(PropertyWalk, EveryStoredSettingOfTheWaterfallTakesANewValueThroughTheEditor) {
  TPtr<TKvWaterfall> waterfall(new TKvWaterfall(nullptr));
  EXPECT_EQ(RowsThatTakeNoNewValue(*waterfall), std::vector<std::string>());
}

}  // namespace
