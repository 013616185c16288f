// The layout pass: which rectangle every view gets for its size, edge and visibility.
#include "display/base/KvDisplayLayout.h"
#include "display/base/KvTextMetrics.h"
#include "tests/display/DisplayTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The views of a chart, laid out for its size.
void Layout(TTestChart& chart) { LayoutViews(chart.Views(), chart.Width(), chart.Height()); }

// The height of one line in the title's font; the cases expect an auto-sized title to take this
// plus 16.
int TitleLine(TTestChart& chart) { return TKvTextMetrics(*chart.Title()->Font()).Height(); }

// Name also becomes the generated test name, so it must be a valid gtest name. Arrange runs before
// the layout pass and Check after it.
struct TLayoutCase {
  std::string Name;
  int Width, Height;
  std::function<void(TTestChart&)> Arrange;
  // What to expect, given the arranged chart.
  std::function<void(TTestChart&)> Check;
};

class ViewLayout : public testing::TestWithParam<TLayoutCase> {};

// Order matters: set the bounds, arrange the views, lay them out, then check. Checking before
// Layout would see the previous rectangles.
TEST_P(ViewLayout, GivesEveryViewItsRectangle) {
  const TLayoutCase& c = GetParam();
  TChartPtr chart(new TTestChart(nullptr));
  chart->SetBounds(0, 0, c.Width, c.Height);
  c.Arrange(*chart);
  Layout(*chart);
  c.Check(*chart);
}

const TLayoutCase Cases[] = {
    {"AllOptionalViewsHidden", 300, 200, [](TTestChart& chart) { HideViews(chart); },
     [](TTestChart& chart) {
       // With every optional view hidden, the data view gets the whole 300 × 200, a hidden title
       // gets an empty rectangle, and the Y axis is inactive.
       EXPECT_EQ(chart.DataView()->GetRect(), (TKvRect{0, 0, 300, 200}));
       EXPECT_EQ(chart.Title()->GetRect(), TKvRect{});
       EXPECT_FALSE(chart.YAxis()->IsActive());
     }},
    {"TwoViewsOnOneEdgeStackInListOrder", 300, 200,
     [](TTestChart& chart) {
       // Only the title and a fixed-size X axis of 30 are shown, both on the top edge.
       HideViews(chart);
       chart.Title()->SetVisible(true);
       chart.XAxis()->SetAlign(TKvViewAlign::vaTop);
       chart.XAxis()->SetVisible(true);
       chart.XAxis()->ViewSize()->SetAutoSize(false);
       chart.XAxis()->ViewSize()->SetSize(30);
     },
     [](TTestChart& chart) {
       // The title was made first: it is at the edge, the axis below it.
       const int title = TitleLine(chart) + 16;
       EXPECT_EQ(chart.Title()->GetRect(), (TKvRect{0, 0, 300, title}));
       EXPECT_EQ(chart.XAxis()->GetRect(), (TKvRect{0, title, 300, title + 30}));
       // The axis's half labels keep the data view off the sides.
       const TKvRect data = chart.DataView()->GetRect();
       EXPECT_EQ(data.Top, title + 30);
       EXPECT_EQ(data.Left, chart.XAxis()->GetLeadingMargin());
       EXPECT_EQ(data.Right, 300 - chart.XAxis()->GetTrailingMargin());
       EXPECT_EQ(data.Bottom, 200);
     }},
    {"FixedSizesTakeExactlyTheirSize", 300, 200,
     [](TTestChart& chart) {
       // Worked layout: the title takes rows 0..25 and the X axis 200 - 40 = 160..200. The Y axis
       // is 50 wide and spans only between them, 25..160. The data view fills what is left, short
       // of the X axis's trailing margin on the right.
       chart.Legend()->SetVisible(false);
       for (TKvCustomSizeDisplayView* view :
            std::initializer_list<TKvCustomSizeDisplayView*>{chart.Title(), chart.XAxis(), chart.YAxis()}) {
         view->ViewSize()->SetAutoSize(false);
       }
       chart.Title()->ViewSize()->SetSize(25);
       chart.XAxis()->ViewSize()->SetSize(40);
       chart.YAxis()->ViewSize()->SetSize(50);
     },
     [](TTestChart& chart) {
       EXPECT_EQ(chart.Title()->GetRect(), (TKvRect{0, 0, 300, 25}));
       EXPECT_EQ(chart.XAxis()->GetRect(), (TKvRect{0, 160, 300, 200}));
       EXPECT_EQ(chart.YAxis()->GetRect(), (TKvRect{0, 25, 50, 160}));
       // The left side needs no margin subtraction: the Y axis already ends at 50, where the data
       // view starts.
       EXPECT_EQ(chart.DataView()->GetRect(), (TKvRect{50, 25, 300 - chart.XAxis()->GetTrailingMargin(), 160}));
     }},
    {"AutoSizedTitleTakesALineAndSixteen", 300, 200, [](TTestChart&) {},
     [](TTestChart& chart) { EXPECT_EQ(chart.Title()->GetRect().Height(), TitleLine(chart) + 16); }},
    {"TitleOnTheLeftTurnsItsSize", 300, 200,
     [](TTestChart& chart) {
       HideViews(chart);
       chart.Title()->SetVisible(true);
       // On the left edge the title's size becomes a width, so it spans the full height and the
       // data view starts at its right.
       chart.Title()->SetAlign(TKvViewAlign::vaLeft);
     },
     [](TTestChart& chart) {
       const int title = TitleLine(chart) + 16;
       EXPECT_EQ(chart.Title()->GetRect(), (TKvRect{0, 0, title, 200}));
       EXPECT_EQ(chart.DataView()->GetRect(), (TKvRect{title, 0, 300, 200}));
     }},
    {"ControlTooSmallLeavesTheDataViewEmpty", 60, 40, [](TTestChart&) {},
     [](TTestChart& chart) {
       // At 60 × 40 the default views leave nothing for the data view, which then has an empty
       // rectangle and is inactive.
       EXPECT_TRUE(chart.DataView()->GetRect().IsEmpty());
       EXPECT_FALSE(chart.DataView()->IsActive());
     }},
    {"ALegendWithNothingToListTakesNoRoom", 300, 200,
     [](TTestChart& chart) {
       HideViews(chart);
       // A visible legend with nothing to list takes no room, so the data view keeps the whole
       // control.
       chart.Legend()->SetVisible(true);
     },
     [](TTestChart& chart) {
       EXPECT_EQ(chart.DataView()->GetRect(), (TKvRect{0, 0, 300, 200}));
     }},
};

// The generator uses each case's Name as its test name.
INSTANTIATE_TEST_SUITE_P(Cases, ViewLayout, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TLayoutCase>& info) { return info.param.Name; });

// Each added Y axis lies further out than the ones before it. The newest ends up at the left edge
// (0), then the older one, then the main axis, and the data view starts at the main axis's right
// edge.
TEST(ViewLayout, EachAdditionalAxisLiesFurtherOutThanTheOnesBefore) {
  TChartPtr chart = BareChart(400, 200);
  chart->YAxis()->SetVisible(true);
  TKvAdditionalYAxes& more = *chart->YAxis()->AdditionalAxes();
  more.Add();
  more.Add();
  // Added axes are captioned "Y Axis " followed by their number, starting at 1.
  EXPECT_EQ(more.AxisAt(0).AxisLabel()->Text(), "Y Axis 1");
  EXPECT_EQ(more.AxisAt(1).AxisLabel()->Text(), "Y Axis 2");
  Layout(*chart);
  const int outer = more.AxisAt(1).GetRect().Left, middle = more.AxisAt(0).GetRect().Left;
  EXPECT_EQ(outer, 0);
  EXPECT_LT(outer, middle);
  EXPECT_LT(middle, chart->YAxis()->GetRect().Left);
  EXPECT_EQ(chart->DataView()->GetRect().Left, chart->YAxis()->GetRect().Right);

  // Deleting an axis takes it out of the layout at once.
  more.Delete(0);
  // Deleting an axis marks the layout dirty at once; the rectangles change only on the next layout
  // pass.
  EXPECT_TRUE(chart->LayoutDirty());
  Layout(*chart);
  // The remaining added axis moves out to the edge and now ends where the main axis begins.
  EXPECT_EQ(more.AxisAt(0).GetRect().Left, 0);
  EXPECT_EQ(more.AxisAt(0).GetRect().Right, chart->YAxis()->GetRect().Left);
  // Axis indices used by the chart: the main Y axis is 1 and the remaining added axis is 2.
  EXPECT_EQ(chart->GetAxisIndex(&more.AxisAt(0)), 2);
  EXPECT_EQ(chart->GetAxisIndex(chart->YAxis()), 1);
}

}  // namespace
