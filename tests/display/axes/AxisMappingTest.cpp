// Values to pixels and back: the ends of the range, reversal, a range of zero, and values that
// no picture can hold.
#include "display/axes/KvAxisMapping.h"
#include "display/base/KvDisplayLayout.h"
#include "display/base/KvTickSteps.h"
#include "tests/display/DisplayTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A data view from (10, 20) to (210, 220): a Y axis spreads over 198 pixels upwards from 219, an X
// axis over 199 pixels from 10.
TKvAxisMapping YMapping(double min, double max, bool reversed = false) {
  // Reversed, the Y axis starts at pixel 21 and runs downwards (direction 1); otherwise it starts
  // at 219 and runs upwards (direction -1).
  return reversed ? TKvAxisMapping::Make(min, max, 21, 198, 1, true, false)
                  : TKvAxisMapping::Make(min, max, 219, 198, -1, true, false);
}
// Value 1024 lands on 10 + 199 = 209, the last column of the view.
TKvAxisMapping XMapping(double min, double max) { return TKvAxisMapping::Make(min, max, 10, 199, 1, false, false); }

TEST(AxisMapping, PutsTheEndsOfTheRangeOnTheEndsOfTheView) {
  const TKvAxisMapping y = YMapping(-1000, 1000);
  EXPECT_EQ(y.ToPixel(-1000), 219);
  EXPECT_EQ(y.ToPixel(1000), 21);
  // Zero lies halfway: 219 - 198 × (0 - (-1000)) / 2000 = 219 - 99 = 120.
  EXPECT_EQ(y.ToPixel(0), 120);
  EXPECT_EQ(y.TickPixel(0), 120);
  EXPECT_EQ(y.TickPixel(1000), 21);
  const TKvAxisMapping x = XMapping(0, 1024);
  EXPECT_EQ(x.ToPixel(0), 10);
  EXPECT_EQ(x.ToPixel(1024), 209);
  const TKvAxisMapping reversed = YMapping(-1000, 1000, true);
  EXPECT_EQ(reversed.ToPixel(-1000), 21);
  EXPECT_EQ(reversed.ToPixel(1000), 219);
}

TEST(AxisMapping, TurnsEveryPixelIntoAValueThatTurnsBackIntoIt) {
  for (const TKvAxisMapping& mapping :
       {YMapping(-1000, 1000), YMapping(-3.7, 12.9, true), XMapping(0, 1024), XMapping(1e-9, 3e-9),
        TKvAxisMapping::Make(LogScale(1), LogScale(1e5), 219, 198, -1, true, true)}) {
    // Every pixel from 21 to 219 must survive the round trip, including a range of only 2e-9 and a
    // mapping built from LogScale values.
    for (int pixel = 21; pixel <= 219; ++pixel) ASSERT_EQ(mapping.ToPixel(mapping.ToValue(pixel)), pixel) << pixel;
  }
  // The value at an end of the view is that end of the range.
  EXPECT_DOUBLE_EQ(XMapping(0, 1024).ToValue(209), 1024);
  EXPECT_DOUBLE_EQ(XMapping(0, 1024).ToValue(10), 0);
}

TEST(AxisMapping, PutsARangeOfZeroInTheMiddleWithoutDividing) {
  const TKvAxisMapping y = YMapping(5, 5);
  // With no span to divide, the scale is 1 and every value sits at the view's middle, 219 - 198 /
  // 2 = 120.
  EXPECT_EQ(y.Scale(), 1);
  EXPECT_EQ(y.ToPixel(5), 120);
  EXPECT_EQ(y.ToValue(120), 5);
  // No pixels, or a range that is not finite, likewise.
  EXPECT_EQ(TKvAxisMapping::Make(0, 10, 50, 0, 1, false, false).ToPixel(0), 50);
  const TKvAxisMapping endless = TKvAxisMapping::Make(-INFINITY, INFINITY, 219, 198, -1, true, false);
  EXPECT_EQ(endless.ToPixel(0), 120);
}

TEST(AxisMapping, ClampsValuesNoPictureCanHold) {
  const TKvAxisMapping y = YMapping(-1000, 1000);
  const int limit = static_cast<int>(KvPixelLimit);
  for (double value : {1e300, std::numeric_limits<double>::max(), double(INFINITY)}) {
    // Values too large for any picture clamp to ±KvPixelLimit; on this upward Y axis a large value
    // is a negative pixel, above the view.
    EXPECT_EQ(y.ToPixel(value), -limit);
    EXPECT_EQ(y.ToPixel(-value), limit);
    EXPECT_EQ(y.TickPixel(value), -limit);
    EXPECT_EQ(y.TickPixel(-value), limit);
  }
  // NaN takes the positive limit, the same as negative infinity.
  EXPECT_EQ(y.ToPixel(NAN), limit);
  EXPECT_EQ(y.TickPixel(NAN), limit);
  // RoundPixel rounds halves to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2.
  EXPECT_EQ(RoundPixel(2.5), 2);
  EXPECT_EQ(RoundPixel(3.5), 4);
  EXPECT_EQ(RoundPixel(-2.5), -2);
}

TEST(AxisMapping, TheChartsAxesSpanItsDataView) {
  TChartPtr chart(new TTestChart(nullptr));
  // The layout must run first; until then the data view has no rectangle for the axes to span.
  LayoutViews(chart->Views(), chart->Width(), chart->Height());
  const TKvRect view = chart->DataView()->GetRect();
  const TKvBasicScopeYAxis& y = *chart->YAxis();
  // The Y range ends one pixel inside the view's bottom and top, while X runs from Left to Right -
  // 1.
  EXPECT_EQ(y.GetMapping().ToPixel(y.GetVisibleUnitMin()), view.Bottom - 1);
  EXPECT_EQ(y.GetMapping().ToPixel(y.GetVisibleUnitMax()), view.Top + 1);
  const TKvBasicScopeXAxis& x = *chart->XAxis();
  EXPECT_EQ(x.GetMapping().ToPixel(x.GetVisibleUnitMin()), view.Left);
  EXPECT_EQ(x.GetMapping().ToPixel(x.GetVisibleUnitMax()), view.Right - 1);
  chart->YAxis()->SetReversed(true);
  // Reversing takes effect in the next GetMapping call, without another layout.
  EXPECT_EQ(y.GetMapping().ToPixel(y.GetVisibleUnitMin()), view.Top + 1);
}

}  // namespace
