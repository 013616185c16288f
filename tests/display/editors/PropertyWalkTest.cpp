// Every stored setting of the scope and the waterfall, set through the property editor's model: a
// new value reaches the object.
#include "display/scope/KvScope.h"
#include "display/waterfall/KvWaterfall.h"
#include "platform/PropertyTree.h"
#include "tests/PropertyWalk.h"
#include "tests/display/DisplayTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PropertyWalk, EveryStoredSettingOfTheScopeTakesANewValueThroughTheEditor) {
  TPtr<TKvScope> scope(new TKvScope(nullptr));
  const TPropertyWalk walk = WalkAndEdit(*scope);
  EXPECT_GT(walk.Rows, 300u) << "the walk reached the nested settings";
  EXPECT_EQ(walk.Missed, std::vector<std::string>());
  // The pin lists are stored for their links, which the editor does not make.
  for (const TPropertyRow& row : PropertyRows(*scope)) EXPECT_NE(row.Caption(), "InputPins");
}

TEST(PropertyWalk, EveryStoredSettingOfTheWaterfallTakesANewValueThroughTheEditor) {
  TPtr<TKvWaterfall> waterfall(new TKvWaterfall(nullptr));
  const TPropertyWalk walk = WalkAndEdit(*waterfall);
  EXPECT_GT(walk.Rows, 150u) << "the walk reached the nested settings";
  EXPECT_EQ(walk.Missed, std::vector<std::string>());
}

}  // namespace
