/*
 * Tests the value properties of the layout test class directly through its class table, and the
 * text an editor shows and reads for each kind of value. One test walks every value property and
 * sets a different value from the walk helper. The others feed values of the wrong kind or range
 * and unreadable text, and expect EPropertyError with an exact message and the old value kept. The
 * ValueProperty helper finds a property by name and requires it to be a value property. Each test
 * makes its own TTestThing.
 */
#include "LayoutTestClasses.h"

#include "platform/ClassInfo.h"
#include "platform/Colors.h"
#include "platform/PropertyText.h"
#include "tests/PropertyWalk.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using TThingPtr = std::unique_ptr<TTestThing, TComponentDeleter>;

// The dynamic_cast makes a property that is not a value property (reference, event, collection)
// count as missing, so it throws logic_error like an unknown name.
const TValuePropertyInfo& ValueProperty(const TPersistent& object, const std::string& name) {
  const auto* property = dynamic_cast<const TValuePropertyInfo*>(object.ClassInfo().FindProperty(name));
  if (!property) throw std::logic_error("no value property " + name);
  return *property;
}

TEST(PropertyValue, EveryValuePropertyOfATableTakesANewValueThroughItsSetterAndIsThenStored) {
  TThingPtr thing(new TTestThing(nullptr));
  int walked = 0;
  // Every property of the table is visited; those that are not value properties are skipped by the
  // cast, and the count at the end checks that eight were handled.
  thing->ClassInfo().ForEachProperty([&](const TPropertyInfo& info) {
    const auto* property = dynamic_cast<const TValuePropertyInfo*>(&info);
    if (!property) return;
    SCOPED_TRACE(info.Name());
    const TPropertyValue before = property->Value(*thing);
    // An ASSERT inside the lambda returns only from the lambda, so a missing default skips that
    // property and leaves the count short as well.
    ASSERT_TRUE(property->Default());
    EXPECT_EQ(before, *property->Default()) << "a new object holds the declared default";
    // IsStored is false while the declared default is held and true once the value changes.
    EXPECT_FALSE(property->IsStored(*thing));
    const TPropertyValue after = AnotherValue(*property, before);
    property->SetValue(*thing, after);
    EXPECT_EQ(property->Value(*thing), after);
    EXPECT_TRUE(property->IsStored(*thing));
    ++walked;
  });
  EXPECT_EQ(walked, 8);  // Size, Mask, Active, Gain, Shape, Flags, Text, Tint
}

TEST(PropertyValue, AValueOfAnotherKindOrBeyondTheKindIsRefusedAndTheOldValueStays) {
  struct TCase {
    const char* Property;
    TPropertyValue Value;
    const char* Message;
  };
  // Ranges follow each property's width: Size is signed 32-bit, Mask unsigned 32-bit, and Tint
  // accepts the union of both, so 1 << 32 is just past its top. Since fgRed is 1, 8 | fgRed leaves
  // bit 8 with no named member.
  const TCase cases[] = {
      {"Size", std::string("12"), "Size takes a whole number"},
      {"Size", int64_t{1} << 40, "Size takes whole numbers from -2147483648 to 2147483647, not 1099511627776"},
      {"Mask", int64_t{-1}, "Mask takes whole numbers from 0 to 4294967295, not -1"},
      {"Active", int64_t{1}, "Active takes a truth value"},
      {"Gain", std::string("0.5"), "Gain takes a number"},
      {"Shape", int64_t{7}, "Shape has no value 7"},
      {"Shape", 1.0, "Shape takes one of its named values"},
      {"Flags", int64_t{8 | fgRed}, "Flags has no member for the bits 8"},
      {"Text", false, "Text takes a text"},
      {"Tint", int64_t{1} << 32, "Tint takes whole numbers from -2147483648 to 4294967295, not 4294967296"},
  };
  TThingPtr thing(new TTestThing(nullptr));
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Message);
    const TValuePropertyInfo& property = ValueProperty(*thing, each.Property);
    const TPropertyValue before = property.Value(*thing);
    try {
      property.SetValue(*thing, each.Value);
      // SetValue must throw for every case; reaching this line means the value was accepted.
      ADD_FAILURE() << "taken";
    } catch (const EPropertyError& error) {
      EXPECT_STREQ(error.what(), each.Message);
    }
    // Compares with the value read before the call, so a refusal must leave the property exactly
    // as it was.
    EXPECT_EQ(property.Value(*thing), before);
  }
}

TEST(PropertyValue, NamesAndTheWiderWholeNumbersAreTheLayoutsOwn) {
  TThingPtr thing(new TTestThing(nullptr));
  EXPECT_EQ(ValueProperty(*thing, "Shape").Names(),
            (TPropertyNames{{0, "shCircle"}, {1, "shSquare"}, {2, "shTriangle"}}));
  EXPECT_EQ(ValueProperty(*thing, "Flags").Names(), (TPropertyNames{{1, "fgRed"}, {2, "fgGreen"}, {4, "fgBlue"}}));
  EXPECT_TRUE(ValueProperty(*thing, "Size").Names().empty());

  // A system colour given as the unsigned number of its bits, as layouts may write it.
  ValueProperty(*thing, "Tint").SetValue(*thing, int64_t{0x80000005});
  // 0x80000005 is above the int32 maximum, so it is kept as the int32 with the same bits, a
  // negative number.
  EXPECT_EQ(thing->Tint(), static_cast<int32_t>(0x80000005u));
  // A floating-point property takes a whole number as the number it names.
  ValueProperty(*thing, "Gain").SetValue(*thing, int64_t{3});
  EXPECT_EQ(thing->Gain(), 3.0);
  // 4000000000 is above the int32 maximum but fits the unsigned 32-bit range Mask declares.
  ValueProperty(*thing, "Mask").SetValue(*thing, int64_t{4000000000});
  EXPECT_EQ(thing->Mask(), 4000000000u);
}

// A line as an editor shows it, and what a user may type for the same value.
TEST(PropertyText, EachKindShowsItsValueAndReadsWhatAUserTypes) {
  struct TCase {
    const char* Property;
    TPropertyValue Value;
    const char* Shown;
    const char* Typed;  // another form of the same value
  };
  // Shown must parse back to Value exactly, while Typed only has to equal Value once SetValue has
  // taken it. Name matching is case-insensitive ("SHTRIANGLE", "fgblue"), numbers may be hex, and
  // a tint with no colour name is shown as eight hex digits, so 0x123456 shows as 0x00123456 and
  // types as 1193046.
  const TCase cases[] = {
      {"Size", int64_t{-42}, "-42", " -42 "},
      {"Mask", int64_t{4000000000}, "4000000000", "0xEE6B2800"},
      {"Active", true, "True", "true"},
      {"Gain", 0.1, "0.1", "1e-1"},
      {"Gain", -2.0, "-2", "-2.000"},
      {"Shape", int64_t{2}, "shTriangle", "SHTRIANGLE"},
      {"Flags", int64_t{fgRed | fgBlue}, "[fgRed, fgBlue]", "fgblue,fgRed"},
      {"Flags", int64_t{0}, "[]", "0"},
      {"Text", std::string(" It's Фа "), " It's Фа ", " It's Фа "},
      {"Tint", int64_t{clLime}, "clLime", "lime"},
      {"Tint", int64_t{clBtnFace}, "clBtnFace", "0x8000000F"},
      {"Tint", int64_t{0x123456}, "0x00123456", "1193046"},
  };
  TThingPtr thing(new TTestThing(nullptr));
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Shown);
    const TValuePropertyInfo& property = ValueProperty(*thing, each.Property);
    EXPECT_EQ(PropertyText(property, each.Value), each.Shown);
    // Round trip: the shown text must read back as the same variant, kind included.
    EXPECT_EQ(ParsePropertyText(property, each.Shown), each.Value);
    // A system colour typed as its unsigned bits reads as that number; SetValue makes it the colour.
    const TPropertyValue typed = ParsePropertyText(property, each.Typed);
    property.SetValue(*thing, typed);
    EXPECT_EQ(property.Value(*thing), each.Value);
  }
}

TEST(PropertyText, TextThatIsNoneOfThePropertysValuesIsRefusedByName) {
  struct TCase {
    const char* Property;
    const char* Text;
    const char* Message;
  };
  // Each message names the property, quotes the text and lists the allowed names in table order;
  // "nan" and "1e999" are refused even though they parse as doubles.
  const TCase cases[] = {
      {"Size", "12abc", "Size: '12abc' is not a whole number"},
      {"Size", "", "Size: '' is not a whole number"},
      {"Size", "1.5", "Size: '1.5' is not a whole number"},
      {"Gain", "fast", "Gain: 'fast' is not a number"},
      {"Gain", "nan", "Gain: 'nan' is not a number"},
      {"Gain", "1e999", "Gain: '1e999' is not a number"},
      {"Active", "yes", "Active: 'yes' is not True or False"},
      {"Shape", "shHexagon", "Shape: 'shHexagon' is not one of shCircle, shSquare, shTriangle"},
      {"Flags", "[fgRed, fgPink]", "Flags: '[fgRed, fgPink]' is not a list of fgRed, fgGreen, fgBlue"},
      {"Flags", "[fgRed,,fgBlue]", "Flags: '[fgRed,,fgBlue]' is not a list of fgRed, fgGreen, fgBlue"},
      {"Tint", "mauve", "Tint: 'mauve' is not a colour name or number"},
  };
  TThingPtr thing(new TTestThing(nullptr));
  for (const TCase& each : cases) {
    try {
      // Only parsing runs here, so the refusal must come from ParsePropertyText itself, before any
      // setter is reached.
      ParsePropertyText(ValueProperty(*thing, each.Property), each.Text);
      ADD_FAILURE() << each.Text << " taken";
    } catch (const EPropertyError& error) {
      EXPECT_STREQ(error.what(), each.Message);
    }
  }
}

}  // namespace
