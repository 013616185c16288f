/*
 * Tests the editor's property tree built from published class tables: which rows an object offers,
 * how sub-objects and collection items become child rows, what an edit typed as text does, and how
 * defaults and collection changes behave. Two local classes supply cases the shared layout classes
 * lack: one whose table hides it from editors, and one whose setters clamp or ignore values. The
 * helpers find rows by caption and read item titles, so each test compares plain string lists.
 * Each test builds its own object, so no state passes between tests.
 */
#include "LayoutTestClasses.h"

#include "platform/PropertyTree.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TThingPtr = std::unique_ptr<TTestThing, TComponentDeleter>;

// A part that is stored but kept by other means than editing.
class THiddenPart : public TPersistent {
public:
  PUBLISHED_CLASS_INFO
  int Count() const { return Count_; }
  void SetCount(int count) { Count_ = count; }

private:
  int Count_ = 0;
};

// The table hides the class from editors, so a field of this type is published yet gets no row, as
// the settings test checks for Part.
const TClassInfo& THiddenPart::StaticClassInfo() {
  return DefineClass<THiddenPart, TPersistent>("THiddenPart", [](TPublished<THiddenPart>& p) {
    p.HideFromEditors().Integer("Count", &THiddenPart::Count, &THiddenPart::SetCount);
  });
}

// Setters that do what real ones do with a value they do not like: clamp it, or keep the old one.
class TGuardedSettings : public TPersistent {
public:
  PUBLISHED_CLASS_INFO

  int Percent() const { return Percent_; }
  // Clamping makes 500 come back as 100, which EditText reports as Adjusted with both numbers.
  void SetPercent(int percent) { Percent_ = std::clamp(percent, 0, 100); }
  int Odd() const { return Odd_; }
  void SetOdd(int odd) {
    // An even value is dropped without a word and the old one stays, which EditText reports as
    // Refused.
    if (odd % 2 != 0) Odd_ = odd;
  }

private:
  int Percent_ = 50;
  int Odd_ = 1;
  THiddenPart Part_;
};

const TClassInfo& TGuardedSettings::StaticClassInfo() {
  return DefineClass<TGuardedSettings, TPersistent>("TGuardedSettings", [](TPublished<TGuardedSettings>& p) {
    // The declared defaults 50 and 1 match the field initialisers, so a new object holds its
    // defaults.
    p.Integer("Percent", &TGuardedSettings::Percent, &TGuardedSettings::SetPercent, 50)
        .Integer("Odd", &TGuardedSettings::Odd, &TGuardedSettings::SetOdd, 1)
        .Object("Part", &TGuardedSettings::Part_);
  });
}

std::vector<std::string> Captions(const std::vector<TPropertyRow>& rows) {
  std::vector<std::string> captions;
  for (const TPropertyRow& row : rows) captions.push_back(row.Caption());
  return captions;
}

// Searches only the top-level rows, by caption; throwing instead of returning an empty row makes a
// wrong name fail the test at once.
TPropertyRow Row(TPersistent& object, const std::string& name) {
  for (const TPropertyRow& row : PropertyRows(object))
    if (row.Caption() == name) return row;
  throw std::logic_error("no row " + name);
}

std::vector<std::string> Titles(TTestThing& thing) {
  std::vector<std::string> titles;
  // Items(i) gives the base item type; the cast relies on every item here being a TTestItem, as
  // AddItem creates them.
  for (int i = 0; i < thing.Items()->Count(); ++i)
    titles.push_back(static_cast<TTestItem&>(thing.Items()->Items(i)).Title());
  return titles;
}

TEST(PropertyTree, RowsFollowTheTablesThroughSubObjectsAndCollectionItems) {
  TThingPtr thing(new TTestThing(nullptr));
  const std::vector<TPropertyRow> rows = PropertyRows(*thing);
  // The component reference and the event are not edited here.
  EXPECT_EQ(Captions(rows), (std::vector<std::string>{"Size", "Mask", "Active", "Gain", "Shape", "Flags", "Text",
                                                      "Tint", "Settings", "Items"}));
  const TPropertyRow settings = Row(*thing, "Settings");
  EXPECT_EQ(settings.SubObject(), thing->Settings());
  // A sub-object row's children come from the sub-object's own table, in its declared order.
  EXPECT_EQ(Captions(ChildRows(settings)), (std::vector<std::string>{"Level", "Count"}));

  const TPropertyRow items = Row(*thing, "Items");
  EXPECT_TRUE(ChildRows(items).empty());
  // AddItem returns the new item's row, whose Object is the collection item itself; item captions
  // are the class name plus the item's index.
  const TPropertyRow added = AddItem(items);
  AddItem(items);
  EXPECT_EQ(Captions(ChildRows(items)), (std::vector<std::string>{"TTestItem 0", "TTestItem 1"}));
  EXPECT_EQ(added.Object, &thing->Items()->Items(0));
  EXPECT_EQ(Captions(ChildRows(added)), (std::vector<std::string>{"Title", "Weight"}));
  EXPECT_TRUE(ChildRows(Row(*thing, "Size")).empty());
}

TEST(PropertyTree, AnEditIsTakenAdjustedByTheSetterOrRefusedWithTheOldValueKept) {
  struct TCase {
    const char* Property;
    const char* Text;
    TEditOutcome::TKind Kind;
    const char* Message;
    int Holds;  // the property's value afterwards
  };
  using K = TEditOutcome::TKind;
  // The cases run in order on one object, so each Holds depends on those before it: the refused
  // "4x" keeps the 100 left by the clamped "500", and "Odd stays 7" relies on the earlier "7".
  const TCase cases[] = {
      {"Percent", "42", K::Taken, "", 42},
      {"Percent", "500", K::Adjusted, "Percent is 100, not 500", 100},
      {"Percent", "4x", K::Refused, "Percent: '4x' is not a whole number", 100},
      {"Percent", "99999999999", K::Refused,
       "Percent takes whole numbers from -2147483648 to 2147483647, not 99999999999", 100},
      {"Odd", "7", K::Taken, "", 7},
      {"Odd", "8", K::Refused, "Odd stays 7: 8 was not taken", 7},
  };
  TGuardedSettings settings;
  // Its hidden part is not offered.
  EXPECT_EQ(Captions(PropertyRows(settings)), (std::vector<std::string>{"Percent", "Odd"}));
  for (const TCase& each : cases) {
    SCOPED_TRACE(std::string(each.Property) + " = " + each.Text);
    const TPropertyRow row = Row(settings, each.Property);
    const TEditOutcome outcome = EditText(row, each.Text);
    EXPECT_EQ(outcome.Kind, each.Kind);
    EXPECT_EQ(outcome.Message, each.Message);
    // Integer properties hold int64_t in the value variant; std::get throws if the property held
    // another kind.
    EXPECT_EQ(std::get<int64_t>(row.ValueProperty()->Value(settings)), each.Holds);
  }
}

TEST(PropertyTree, DefaultsAreSeenAndRestoredPerValueAndPerSubObject) {
  TThingPtr thing(new TTestThing(nullptr));
  const TPropertyRow settings = Row(*thing, "Settings"), size = Row(*thing, "Size");
  EXPECT_TRUE(HoldsDefault(settings));
  EXPECT_TRUE(HoldsDefault(size));
  EXPECT_FALSE(HoldsDefault(Row(*thing, "Items")));  // declares no default

  // Edits both children of Settings (Level, then Count) and Size, so both a sub-object row and a
  // plain value row leave their defaults.
  EditText(ChildRows(settings)[0], "2.5");
  EditText(ChildRows(settings)[1], "3");
  EditText(size, "7");
  EXPECT_FALSE(HoldsDefault(settings));
  EXPECT_FALSE(HoldsDefault(size));

  // Resetting a sub-object row resets each of its child values to its declared default, here Level
  // 100 and Count 0.
  ResetToDefault(settings);
  EXPECT_EQ(thing->Settings()->Level(), 100);
  EXPECT_EQ(thing->Settings()->Count(), 0);
  EXPECT_TRUE(HoldsDefault(settings));
  EXPECT_EQ(thing->Size(), 7);  // only what was reset
  ResetToDefault(size);
  EXPECT_EQ(thing->Size(), 10);
}

TEST(PropertyTree, ItemsAreAddedMovedAndDeletedThroughTheirCollection) {
  TThingPtr thing(new TTestThing(nullptr));
  const TPropertyRow items = Row(*thing, "Items");
  // Each new item's first child row is Title, so this names the items a, b, c in order.
  for (const char* title : {"a", "b", "c"}) EditText(ChildRows(AddItem(items))[0], title);
  EXPECT_EQ(Titles(*thing), (std::vector<std::string>{"a", "b", "c"}));

  // The rows are taken once, before any move, and keep referring to the same items, so rows[2]
  // stays "c" and rows[1] stays "b" after the swap.
  std::vector<TPropertyRow> rows = ChildRows(items);
  // Moves "c" up one place; a move past either end returns false and changes nothing.
  EXPECT_TRUE(MoveItem(rows[2], -1));
  EXPECT_EQ(Titles(*thing), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_FALSE(MoveItem(rows[0], -1));
  EXPECT_FALSE(MoveItem(rows[1], +1));  // "b", now last
  EXPECT_EQ(Titles(*thing), (std::vector<std::string>{"a", "c", "b"}));

  DeleteItem(rows[2]);  // "c", wherever it is now
  EXPECT_EQ(Titles(*thing), (std::vector<std::string>{"a", "b"}));
  // A row that is not a collection item cannot be deleted and throws EPropertyError.
  EXPECT_THROW(DeleteItem(Row(*thing, "Size")), EPropertyError);
}

}  // namespace
