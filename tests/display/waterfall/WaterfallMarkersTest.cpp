// The waterfall's marker groups: where a marker lies, how following markers keep to their rows
// whether the picture scrolled or was drawn whole while fixed ones stay, clipping to the data view,
// hover of what is drawn, deleting hovered items, and storage.
#include "buffers/KvSimpleDataBuffer.h"
#include "display/toolbar/KvDisplayToolBar.h"
#include "display/waterfall/KvWaterfall.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "tests/display/DisplayTestKit.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// One case for PixelOf: the marker's row X and bin value Y, the layout flags, whether a pixel is
// expected, and where it should be.
struct TPixelCase {
  const char* Name;
  bool Vertical, Reversed;
  int32_t X;
  double Y;
  bool Drawn;
  int PixelX, PixelY;
};

// Plain case traced: 16 rows over 64 pixels gives 4 per row, so row 10 starts at 10 + 40 and its
// middle is 52. 8 bins over 40 pixels gives 5 per bin, so value 4 lies 20 above the bottom at 45,
// which is 25. A NaN value gives no pixel.
TEST(WaterfallMarkers, LieInTheMiddleOfTheirRowAtTheirBinValue) {
  // 64 × 40 from (10, 5), rows 0 … 16, bins 0 … 8: a row is 4 pixels wide (2.5 high when vertical).
  const std::vector<TPixelCase> cases = {
      {"plain", false, false, 10, 4, true, 10 + 40 + 2, 5 + 40 - 20},
      {"oldest row", false, false, 0, 0, true, 10 + 2, 5 + 40},
      {"reversed", false, true, 10, 4, true, 10 + 20 + 2, 5 + 20},
      {"vertical", true, false, 10, 4, true, 10 + 32, 5 + 25 + 1},
      {"vertical reversed", true, true, 10, 2, true, 10 + 16, 5 + 12 + 1},
      {"no value", false, false, 10, NAN, false, 0, 0},
  };
  for (const TPixelCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TKvWaterfallMarkerView view{{10, 5, 74, 45}, 0, 16, 0, 8, c.Vertical, c.Reversed};
    QPoint at;
    // ASSERT stops the case before the expected point is compared when PixelOf disagrees about
    // drawing.
    ASSERT_EQ(view.PixelOf(c.X, c.Y, at), c.Drawn);
    if (c.Drawn) {
      EXPECT_EQ(at, QPoint(c.PixelX, c.PixelY));
    }
  }
}

// Rows and values far outside the view's ranges, infinities included, must still give a pixel, and
// that pixel must lie within KvPixelLimit plus a margin of 100 on both axes.
TEST(WaterfallMarkers, FarValuesAreClampedNotOverflowed) {
  const TKvWaterfallMarkerView view{{10, 5, 74, 45}, 0, 16, 0, 8, false, false};
  for (const double y : {1e300, -1e300, double(INFINITY), -double(INFINITY)}) {
    for (const int32_t x : {INT32_MIN, INT32_MAX}) {
      QPoint at;
      ASSERT_TRUE(view.PixelOf(x, y, at));
      EXPECT_LE(std::abs(at.x()), int(KvPixelLimit) + 100);
      EXPECT_LE(std::abs(at.y()), int(KvPixelLimit) + 100);
    }
  }
}

// A waterfall of nothing but its data view, 64 × 40, keeping 16 rows of 8 bins, full.
class WaterfallMarker : public testing::Test {
protected:
  // Every optional view is hidden so the data view takes the whole 64 × 40 bounds. Samples is set
  // to 16 and 16 rows are appended, so the history is full and each further row pushes out the
  // oldest. The first Expose paints the whole picture, so later paints can scroll it.
  WaterfallMarker() {
    Display->SetBounds(0, 0, 64, 40);
    for (TKvOptionalView* view : std::initializer_list<TKvOptionalView*>{
             Display->Title(), Display->Legend(), Display->XAxis(), Display->YAxis(), Display->Levels()})
      view->SetVisible(false);
    Display->XAxis()->SetSamples(16);
    Append(16);
    Expose(*Display);
  }
  // Every appended row holds 8 values of 1.0. The refresh runs inside the data lock's write
  // section, and the assert checks that the section was obtained. Append(0) still refreshes.
  void Append(int rows) {
    for (int i = 0; i < rows; ++i) {
      const std::vector<double> values(8, 1.0);
      Display->AppendRow(MakeRef<TKvRealBuffer>(values.data(), uint32_t(values.size())));
    }
    {
      const TLkLockSection section = Display->DataLock().WriteLock();
      ASSERT_TRUE(section);
      Display->Refresh();
    }
  }
  TKvWaterfallMarker& Mark(TKvWaterfallMarkerGroup& group, int32_t x, double y) {
    return group.Markers()->AddMarker(x, y);
  }
  // A button-less mouse move sent straight to the display is how these tests drive hover.
  void Move(int x, int y) {
    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Display.get(), &event);
  }

  class TTestWaterfall : public TKvWaterfall {
  public:
    using TKvWaterfall::TKvWaterfall;
    // Redraw runs only when RefreshData returns true.
    void Refresh() {
      if (RefreshData()) Redraw();
    }
  };
  TPtr<TTestWaterfall> Display{new TTestWaterfall(nullptr)};
  // Groups is a reference into Display, so it must stay declared after Display: members are
  // initialised in declaration order.
  TKvWaterfallMarkerGroups& Groups = *Display->MarkerGroups();
};

struct TScrollCase {
  const char* Name;
  TKvWaterfallMarkerMode Mode;
  // Rows appended, each followed by a paint that scrolls the picture or draws it whole.
  std::vector<std::pair<int, bool>> Steps;
  // The marker's row afterwards; -1 when it went with its row.
  int32_t Row;
};

TEST_F(WaterfallMarker, FollowTheirRowsWhetherThePictureScrolledOrWasDrawnWhole) {
  // The marker starts at row 10 of 16. Following markers move down by each appended row: 10 - 3 =
  // 7, and 10 - 3 - 2 = 5. 10 rows bring it to 0. 5 then 6 rows give -1, and 20 rows pass it, so
  // it goes. The fixed marker stays at 10 whatever is appended.
  const std::vector<TScrollCase> cases = {
      {"scrolled", TKvWaterfallMarkerMode::mmRelative, {{3, false}}, 7},
      {"scrolled twice", TKvWaterfallMarkerMode::mmRelative, {{3, false}, {2, false}}, 5},
      {"drawn whole", TKvWaterfallMarkerMode::mmRelative, {{3, true}}, 7},
      {"drawn whole, then nothing new", TKvWaterfallMarkerMode::mmRelative, {{3, true}, {0, true}, {0, false}}, 7},
      {"more rows than the picture", TKvWaterfallMarkerMode::mmRelative, {{20, false}}, -1},
      {"to the oldest row", TKvWaterfallMarkerMode::mmRelative, {{10, true}}, 0},
      {"past the oldest row", TKvWaterfallMarkerMode::mmRelative, {{5, false}, {6, true}}, -1},
      {"fixed", TKvWaterfallMarkerMode::mmAbsolute, {{3, false}, {4, true}}, 10},
  };
  for (const TScrollCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts with no groups, so the single group is always index 0.
    Groups.Clear();
    TKvWaterfallMarkerGroup& group = Groups.AddGroup();
    group.SetMode(c.Mode);
    Mark(group, 10, 4);
    // The marker is painted once before any rows arrive, so the first step's paint sees a marker
    // that was already placed.
    Expose(*Display);
    for (const auto& [rows, whole] : c.Steps) {
      Append(rows);
      // Invalidating makes the next paint draw the picture whole rather than scroll it, and the
      // marker must land on the same row either way.
      if (whole) Display->DataView()->Picture().Invalidate();
      Expose(*Display);
    }
    ASSERT_EQ(group.Markers()->Count(), c.Row < 0 ? 0 : 1);
    if (c.Row >= 0) {
      EXPECT_EQ(group.Markers()->Marker(0).Position()->X(), c.Row);
    }
  }
}

// The square has size 2, so its top-left corner lies 2 pixels left of and above its centre.
// Showing the Y axis pushes the data view's left edge past 3. That leaves room to check that the
// marker at row -1, half outside, is drawn only from the view's left edge onwards.
TEST_F(WaterfallMarker, IsDrawnAfterThePictureAndClippedToTheDataView) {
  TKvWaterfallMarkerGroup& group = Groups.AddGroup();
  group.SetMode(TKvWaterfallMarkerMode::mmAbsolute);
  group.SetShape(TKvDisplayMarkerShape::msSquare);
  group.SetSize(2);
  group.Pen()->SetColor(clYellow);
  Mark(group, 8, 4);
  // Half of this one lies left of the oldest row.
  Mark(group, -1, 4);
  Display->YAxis()->SetVisible(true);
  const QImage image = Expose(*Display);
  const TKvWaterfallMarkerView view = Display->MarkerView();
  ASSERT_GT(view.Rect.Left, 3);
  QPoint at;
  ASSERT_TRUE(view.PixelOf(8, 4, at));
  EXPECT_EQ(Rgb(image, at.x() - 2, at.y() - 2), 0xFFFF00u);
  ASSERT_TRUE(view.PixelOf(-1, 4, at));
  ASSERT_LT(at.x() - 2, view.Rect.Left);
  EXPECT_EQ(Rgb(image, view.Rect.Left, at.y() - 2), 0xFFFF00u);
  // Every pixel between the square's left edge and the view's left edge must be left undrawn.
  for (int x = at.x() - 2; x < view.Rect.Left; ++x) EXPECT_NE(Rgb(image, x, at.y() - 2), 0xFFFF00u) << x;
}

// Both groups are fixed. The second has markers at rows 2 and 12 joined by a visible line. The
// first has one marker at row 12 on the same value, so at that point the two groups overlap.
TEST_F(WaterfallMarker, HoverFindsTheLowestGroupOnAMarkerOrNearItsLineAndOnlyWhatIsDrawn) {
  TKvWaterfallMarkerGroup& first = Groups.AddGroup();
  TKvWaterfallMarkerGroup& second = Groups.AddGroup();
  for (TKvWaterfallMarkerGroup* group : {&first, &second}) group->SetMode(TKvWaterfallMarkerMode::mmAbsolute);
  second.Line()->SetVisible(true);
  TKvWaterfallMarker& a = Mark(second, 2, 4);
  Mark(second, 12, 4);
  TKvWaterfallMarker& b = Mark(first, 12, 4);
  Expose(*Display);
  const TKvWaterfallMarkerView view = Display->MarkerView();
  QPoint atA, atB;
  view.PixelOf(2, 4, atA);
  view.PixelOf(12, 4, atB);
  Move(atA.x(), atA.y());
  EXPECT_EQ(Groups.Hovered.Get(), &second);
  EXPECT_EQ(Groups.HoveredMarker.Get(), &a);
  EXPECT_TRUE(second.IsHighlighted());
  // On the line only.
  Move((atA.x() + atB.x()) / 2, atA.y() + 2);
  EXPECT_EQ(Groups.Hovered.Get(), &second);
  EXPECT_FALSE(Groups.HoveredMarker);
  // Both groups have a marker here: the lower index wins.
  Move(atB.x(), atB.y());
  EXPECT_EQ(Groups.Hovered.Get(), &first);
  EXPECT_EQ(Groups.HoveredMarker.Get(), &b);
  // Without its line the second group is not found beside it.
  second.Line()->SetVisible(false);
  Move((atA.x() + atB.x()) / 2, atA.y() + 2);
  EXPECT_FALSE(Groups.Hovered);
  // A marker's box beyond the view is not drawn there and not found there.
  Mark(first, -1, 4);
  Display->YAxis()->SetVisible(true);
  Expose(*Display);
  const TKvWaterfallMarkerView shifted = Display->MarkerView();
  QPoint outside;
  shifted.PixelOf(-1, 4, outside);
  Move(shifted.Rect.Left - 1, outside.y());
  EXPECT_FALSE(Groups.Hovered);
  Move(shifted.Rect.Left, outside.y());
  EXPECT_EQ(Groups.Hovered.Get(), &first);
}

// Fuchsia 3 pixels left of a centre means the highlight outline was drawn one pixel past the
// size-2 square.
TEST_F(WaterfallMarker, TheMarkerHighlightingSettingsDecideWhatIsDrawnLarger) {
  // Neither the tool bar nor the hit point's mark may cover the pixels looked at.
  Display->ToolBar()->SetVisible(false);
  Display->Highlighting()->MouseHitPoint()->SetEnabled(false);
  TKvDisplayItemHighlighting& settings = *Display->Highlighting()->Markers();
  settings.SetColor(clFuchsia);
  TKvWaterfallMarkerGroup& group = Groups.AddGroup();
  group.SetMode(TKvWaterfallMarkerMode::mmAbsolute);
  group.SetShape(TKvDisplayMarkerShape::msSquare);
  group.SetSize(2);
  Mark(group, 2, 4);
  Mark(group, 12, 4);
  Expose(*Display);
  QPoint a, b;
  Display->MarkerView().PixelOf(2, 4, a);
  Display->MarkerView().PixelOf(12, 4, b);
  // A highlighted marker is first drawn a pixel larger in the highlight colour: its left edge
  // lies a pixel beyond the marker's own.
  const auto larger = [&](QPoint at) { return Rgb(Expose(*Display), at.x() - 3, at.y()) == 0xFF00FFu; };
  EXPECT_FALSE(larger(a));
  // A legend highlight enlarges every marker of the group. With HiglightFromLegend off it enlarges
  // none.
  group.SetLegendHighlight(true);
  EXPECT_TRUE(larger(a));
  EXPECT_TRUE(larger(b));
  group.SetLegendHighlight(false);
  settings.SetHiglightFromLegend(false);
  group.SetLegendHighlight(true);
  EXPECT_FALSE(larger(a));
  group.SetLegendHighlight(false);
  // Under the mouse, only the marker hit grows; the legend marks the group only when asked to.
  Move(a.x(), a.y());
  EXPECT_TRUE(larger(a));
  EXPECT_FALSE(larger(b));
  EXPECT_TRUE(group.IsHighlighted());
  // With mouse highlighting and the legend button off, the group is still reported as hovered but
  // is neither enlarged nor highlighted.
  settings.SetHiglightFromMouse(false);
  settings.SetHiglightLegendButton(false);
  EXPECT_FALSE(larger(a));
  EXPECT_EQ(Groups.Hovered.Get(), &group);
  EXPECT_FALSE(group.IsHighlighted());
}

// For a single marker, the group stays hovered and legend-highlighted while HoveredMarker is
// cleared. Deleting the whole group clears all three. The final paint and mouse move then run on
// the state left by the deletion.
TEST_F(WaterfallMarker, DeletingAHoveredOrHighlightedMarkerOrGroupLeavesNoReference) {
  for (const bool wholeGroup : {false, true}) {
    SCOPED_TRACE(wholeGroup ? "group" : "marker");
    Groups.Clear();
    TKvWaterfallMarkerGroup& group = Groups.AddGroup();
    group.SetMode(TKvWaterfallMarkerMode::mmAbsolute);
    Mark(group, 8, 4);
    Expose(*Display);
    QPoint at;
    Display->MarkerView().PixelOf(8, 4, at);
    Move(at.x(), at.y());
    ASSERT_TRUE(Groups.HoveredMarker);
    group.SetLegendHighlight(true);
    if (wholeGroup) Groups.Delete(0);
    else group.Markers()->Delete(0);
    EXPECT_FALSE(Groups.HoveredMarker);
    EXPECT_EQ(bool(Groups.Hovered), !wholeGroup);
    EXPECT_EQ(bool(Groups.LegendHighlighted), !wholeGroup);
    Expose(*Display);
    Move(at.x() + 1, at.y());
  }
}

// The group is set away from its defaults: name, fixed mode, visible line with its own colour and
// width, shape, and two markers, one at a negative value. After reading, writing again must give
// identical text.
TEST(WaterfallMarkerStorage, ReadAndWrittenBackUnchanged) {
  TPtr<TKvWaterfall> written(new TKvWaterfall(nullptr));
  TKvWaterfallMarkerGroup& group = written->MarkerGroups()->AddGroup();
  group.SetName("Peaks");
  group.SetMode(TKvWaterfallMarkerMode::mmAbsolute);
  group.Line()->SetVisible(true);
  group.Line()->SetUsePointsColor(false);
  group.Line()->SetColor(clAqua);
  group.Line()->SetWidth(2);
  group.SetShape(TKvDisplayMarkerShape::msTriangleDown);
  group.Markers()->AddMarker(5, 2.5);
  group.Markers()->AddMarker(7, -1);
  const std::string text = TLayoutWriter::WriteRoot(*written);
  EXPECT_NE(text.find("MarkerGroups = <"), std::string::npos);
  TPtr<TKvWaterfall> read(new TKvWaterfall(nullptr));
  TLayoutReader::ReadRoot(*read, text);
  ASSERT_EQ(read->MarkerGroups()->Count(), 1);
  const TKvWaterfallMarkerGroup& back = read->MarkerGroups()->Group(0);
  EXPECT_EQ(back.Mode(), TKvWaterfallMarkerMode::mmAbsolute);
  EXPECT_EQ(back.Line()->Color(), clAqua);
  ASSERT_EQ(back.Markers()->Count(), 2);
  EXPECT_EQ(back.Markers()->Marker(1).Position()->X(), 7);
  EXPECT_EQ(back.Markers()->Marker(1).Position()->Y(), -1);
  EXPECT_EQ(TLayoutWriter::WriteRoot(*read), text);
}

}  // namespace
