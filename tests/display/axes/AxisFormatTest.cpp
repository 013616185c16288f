// Axis labels: as many decimals as the visible range needs, scientific notation, and the limits
// of the precision.
#include "display/axes/KvAxisFormat.h"
#include "tests/display/DisplayTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the table: the precision, whether it is fixed, the visible range passed to
// LabelDecimals, and the number of decimals expected back.
struct TDecimalsCase {
  int Precision;
  bool Fixed;
  double Min, Max;
  int Decimals;
};

class LabelDecimalsTable : public testing::TestWithParam<TDecimalsCase> {};

TEST_P(LabelDecimalsTable, FollowTheRangeUnlessFixed) {
  const TDecimalsCase& c = GetParam();
  EXPECT_EQ(LabelDecimals(c.Precision, c.Fixed, c.Min, c.Max), c.Decimals) << c.Min << " … " << c.Max;
}

// Worked rows: at precision 3, a range of 0 … 10 gives 1 decimal, 0 … 0.5 gives 3, and ±1000 or 0
// … 2000 give 0. A range of zero (7 … 7) still gives 1, and an infinite end gives 0. Precision 0
// gives 0 whatever the range, and a fixed precision of 4 wins over a range of 1e6.
INSTANTIATE_TEST_SUITE_P(Table, LabelDecimalsTable,
                         testing::Values(TDecimalsCase{3, false, -1000, 1000, 0}, TDecimalsCase{3, false, 0, 10, 1},
                                         TDecimalsCase{3, false, 0, 0.5, 3}, TDecimalsCase{3, false, 0, 2000, 0},
                                         TDecimalsCase{5, false, 0, 23.2, 3}, TDecimalsCase{0, false, 0, 0.5, 0},
                                         TDecimalsCase{3, false, 7, 7, 1}, TDecimalsCase{3, false, 0, INFINITY, 0},
                                         TDecimalsCase{4, true, 0, 1e6, 4}));

class AxisFormat : public testing::Test {
protected:
  TChartPtr Chart{new TTestChart(nullptr)};
  // Refers into the chart's Y axis, so it must be declared after Chart, which members initialise
  // first.
  TKvAxisFormat& Format = *Chart->YAxis()->Format();
};

TEST_F(AxisFormat, WritesFixedPointWithThePointAndNoNegativeZero) {
  EXPECT_EQ(Format.FormatValue(-750, -1000, 1000), "-750");
  EXPECT_EQ(Format.FormatValue(2.5, 0, 10), "2.5");
  EXPECT_EQ(Format.FormatValue(0.125, 0, 0.5), "0.125");
  // A tiny negative value in a ±1000 range rounds to no decimals and is written without its minus
  // sign; -0.0 in 0 … 10 gets that range's one decimal, also unsigned.
  EXPECT_EQ(Format.FormatValue(-1e-9, -1000, 1000), "0");
  EXPECT_EQ(Format.FormatValue(-0.0, 0, 10), "0.0");
}

TEST_F(AxisFormat, WritesScientificNotationWithThreeExponentDigits) {
  Format.SetPrecisionMode(TKvPrecisionMode::dpmScientific);
  // Without a fixed precision the mantissa carries 14 decimals; with it, the precision set on the
  // format decides, 3 decimals here.
  EXPECT_EQ(Format.FormatValue(1500, 0, 2000), "1.50000000000000E+003");
  Format.SetFixedPrecision(true);
  EXPECT_EQ(Format.FormatValue(1500, 0, 2000), "1.500E+003");
  EXPECT_EQ(Format.FormatValue(-2.5e-7, 0, 1), "-2.500E-007");
}

TEST_F(AxisFormat, WritesHugeFixedValuesScientificallyCutToThePrecision) {
  EXPECT_EQ(Format.FormatValue(1e20, 0, 1e20), "1.00000000000000E+020");
  Format.SetFixedPrecision(true);
  Format.SetPrecision(2);
  // Too large for fixed point, 1e20 falls back to scientific notation, but with two exponent
  // digits, unlike the scientific mode's three.
  EXPECT_EQ(Format.FormatValue(1e20, 0, 1e20), "1.00E+20");
  EXPECT_EQ(Format.FormatValue(12.346, 0, 100), "12.35");
}

TEST_F(AxisFormat, KeepsThePrecisionWithinZeroToEighteen) {
  Format.SetPrecision(25);
  EXPECT_EQ(Format.Precision(), 18);
  Format.SetPrecision(-1);
  EXPECT_EQ(Format.Precision(), 0);
}

TEST_F(AxisFormat, LetsTheApplicationReplaceALabel) {
  TKvScopeYAxis& axis = *Chart->YAxis();
  // The handler receives the text already formatted and may overwrite it; leaving it alone keeps
  // the default, as 250 shows.
  axis.OnCustomLabel = [](const TObject*, std::string& text, double value) {
    if (value == 0) text = "zero";
  };
  EXPECT_EQ(axis.LabelOf(0), "zero");
  EXPECT_EQ(axis.LabelOf(250), "250");
}

TEST_F(AxisFormat, LabelTemplatesTakeTheAxesValues) {
  struct TCase {
    const char* Pattern;
    const char* Text;
  };
  // An empty pattern falls back to the default "%X : %Y"; %x works as %X, %D inserts the unit text
  // and %% a percent sign, while the unknown %Q and a lone trailing % vanish.
  for (const TCase& c :
       {TCase{"", "512 : -250"}, {"x=%x y=%Y", "x=512 y=-250"}, {"%D%%", "1.5 V%"}, {"a%Qb%", "ab"}, {"%", ""}})
    EXPECT_EQ(Chart->FormatLabel(c.Pattern, "%X : %Y", "1.5 V", 512, -250), c.Text) << c.Pattern;
}

}  // namespace
