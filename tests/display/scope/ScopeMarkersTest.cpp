// The scope's channel markers and marker groups: a marker always has a group, is drawn at its
// sample in the group's style and highlighted under the mouse or from the legend, takes a press
// before its channel does (and the channel before zooming), may delete itself or its group from
// its click handler, and is stored with its group's index.
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "tests/display/scope/ScopeItemsKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Pixel values compared against what Rgb reads from an exposed image; Background is what a pixel
// shows when nothing is drawn on it, because ItemScope hides the grid, border and tool bar.
constexpr uint32_t Yellow = 0xFFFF00;
constexpr uint32_t Lime = 0x00FF00;
constexpr uint32_t Background = 0;

// Channel 0's marker list. The fixture and most tests put their markers here.
TKvScopeChannelMarkers& MarkersOf(TKvScope& scope) { return *scope.Channels()->Channel(0).Markers(); }

// The first AddMarker on a scope with no groups creates group 0 and places the marker in it. Both
// are named from 0.
TEST(ScopeMarkers, AMarkerWithoutAGroupMakesOneAndLaterMarkersJoinTheLastGroup) {
  TItemScopePtr scope = ItemScope();
  ASSERT_EQ(scope->MarkerGroups()->Count(), 0);
  TKvScopeChannelMarker& first = MarkersOf(*scope).AddMarker();
  ASSERT_EQ(scope->MarkerGroups()->Count(), 1);
  EXPECT_EQ(first.MarkerGroup(), &scope->MarkerGroups()->Group(0));
  EXPECT_EQ(first.Name(), "Marker0");
  EXPECT_EQ(scope->MarkerGroups()->Group(0).Name(), "MarkerGroup0");
  TKvScopeMarkerGroup& second = scope->MarkerGroups()->AddGroup();
  // A marker added after AddGroup joins that group, the last one, not group 0.
  EXPECT_EQ(MarkersOf(*scope).AddMarker().MarkerGroup(), &second);
  // Each new group takes the palette colour the fewest use.
  EXPECT_EQ(scope->MarkerGroups()->Group(0).Pen()->Color(), TColor(0xFFFFFF));
  // The second group's pen and brush take one and the same colour, and it differs from the first
  // group's.
  EXPECT_EQ(second.Pen()->Color(), TColor(0xC0C0C0));
  EXPECT_EQ(second.Brush()->Color(), TColor(0xC0C0C0));
}

// A flat trace at 50 over samples 0 … 10 with a square marker of half size 2 at sample 5 drawn in
// yellow without fill.
class ScopeMarker : public testing::Test {
protected:
  // ShowValues runs before SetPosition so that the trace holds sample 5. The final Expose renders
  // once, so the hit tests and mouse events in the tests already find the marker laid out.
  ScopeMarker() {
    ShowValues(*Scope, 0, std::vector<double>(11, 50));
    Marker.SetPosition(5);
    Group.SetShape(TKvDisplayMarkerShape::msSquare);
    Group.SetSize(2);
    Group.Pen()->SetColor(clYellow);
    Group.Brush()->SetStyle(TKvBrushStyle::bsClear);
    Expose(*Scope);
  }
  // The pixel of sample 5 at value 50, which is the square's centre. With half size 2 the square
  // covers X() − 2 … X() + 2 and Y() − 2 … Y() + 2.
  int X() const { return XAt(*Scope, 5); }
  int Y() const { return YAt(*Scope, 50); }

  // Declaration order matters. Members are initialised in this order before the constructor body
  // runs: Marker is made from Scope, and Group from Marker.
  TItemScopePtr Scope = ItemScope();
  TKvScopeChannelMarker& Marker = MarkersOf(*Scope).AddMarker();
  TKvScopeMarkerGroup& Group = *Marker.MarkerGroup();
};

// The corners at ±2 lie on the square's outline, and the pixel at −3 lies just outside it. Hiding
// the group removes the whole drawing.
TEST_F(ScopeMarker, IsDrawnAtItsSampleInTheGroupsStyle) {
  const QImage image = Expose(*Scope);
  EXPECT_EQ(Rgb(image, X() - 2, Y() - 2), Yellow);
  EXPECT_EQ(Rgb(image, X() + 2, Y() + 2), Yellow);
  EXPECT_EQ(Rgb(image, X() - 3, Y() - 3), Background);
  Group.SetVisible(false);
  EXPECT_EQ(Rgb(Expose(*Scope), X() - 2, Y() - 2), Background);
}

// The seven-sample trace has NaN at index 5 and a last index of 6. Positions 5, −1, 7, a huge
// value and both int extremes therefore all miss a drawable sample. Each pass scans the whole row
// Y() − 2, where the top edge of a square would lie at any X.
TEST_F(ScopeMarker, SamplesOutsideTheDataOrWithoutAValueDrawNothingAndAreNotHit) {
  ShowValues(*Scope, 0, {50, 50, 50, 50, 50, NAN, 50});
  for (const int position : {5, -1, 7, 1000000, INT32_MIN, INT32_MAX}) {
    Marker.SetPosition(position);
    const QImage image = Expose(*Scope);
    for (int x = 0; x < image.width(); ++x) EXPECT_NE(Rgb(image, x, Y() - 2), Yellow) << position << " at " << x;
    EXPECT_EQ(HitChannelMarker(*Scope->Channels(), X(), Y()), nullptr);
  }
}

// highlighted() reads the pixel one step beyond the normal square's corner. A highlighted marker
// is drawn one larger, and Lime is expected there. The mouse at (X() + 2, Y() − 2) is on the
// corner and hits; (X() + 5, Y() + 5) misses.
TEST_F(ScopeMarker, IsHighlightedOneLargerUnderTheMouseAndFromTheLegend) {
  const auto highlighted = [&] { return Rgb(Expose(*Scope), X() - 3, Y() - 3) == Lime; };
  EXPECT_FALSE(highlighted());
  SendMouse(*Scope, QEvent::MouseMove, X() + 2, Y() - 2);
  EXPECT_EQ(Scope->MarkerGroups()->Hovered.Get(), &Marker);
  EXPECT_TRUE(Group.IsHighlighted());
  EXPECT_TRUE(highlighted());
  SendMouse(*Scope, QEvent::MouseMove, X() + 5, Y() + 5);
  EXPECT_FALSE(Group.IsHighlighted());
  EXPECT_FALSE(highlighted());
  Group.SetLegendHighlight(true);
  EXPECT_TRUE(highlighted());
  Group.SetLegendHighlight(false);
  EXPECT_FALSE(highlighted());
  // With highlighting from the legend switched off, SetLegendHighlight no longer enlarges the
  // marker.
  Scope->Highlighting()->Markers()->SetHiglightFromLegend(false);
  Group.SetLegendHighlight(true);
  EXPECT_FALSE(highlighted());
}

// A line shape of size 6 in a vertical scope is drawn along Y: at.y() + 5 is yellow but at.x() + 5
// is not. Its hit box reaches 6 pixels along the line and 3 across it, so +7 along and +4 across
// both miss.
TEST_F(ScopeMarker, AVerticalScopeTurnsTheLineShapesAndTheirHitBoxes) {
  Scope->SetVertical(true);
  Group.SetShape(TKvDisplayMarkerShape::msHLine);
  Group.SetSize(6);
  Expose(*Scope);
  QPoint at;
  ASSERT_TRUE(MarkerPixel(Scope->Channels()->Channel(0), Marker, at));
  // Samples run down the view and values across it; the line mark lies along the samples.
  EXPECT_EQ(at, QPoint(YAt(*Scope, 50), XAt(*Scope, 5)));
  const QImage image = Expose(*Scope);
  EXPECT_EQ(Rgb(image, at.x(), at.y() + 5), Yellow);
  EXPECT_NE(Rgb(image, at.x() + 5, at.y()), Yellow);
  const TKvScopeChannels& channels = *Scope->Channels();
  EXPECT_EQ(HitChannelMarker(channels, at.x() + 3, at.y() + 6), &Marker);
  EXPECT_EQ(HitChannelMarker(channels, at.x() + 4, at.y()), nullptr);
  EXPECT_EQ(HitChannelMarker(channels, at.x(), at.y() + 7), nullptr);
}

// labelled() looks only above the square's top row and to the right of it. Any non-background
// pixel there counts as label text.
TEST_F(ScopeMarker, ShowsItsLabelOnlyWhenAsked) {
  const auto labelled = [&] {
    const QImage image = Expose(*Scope);
    for (int y = 0; y < Y() - 3; ++y)
      for (int x = X() + 4; x < image.width(); ++x)
        if (Rgb(image, x, y) != Background) return true;
    return false;
  };
  EXPECT_FALSE(labelled());
  Group.Labels()->SetVisible(true);
  Group.Labels()->SetText("M");
  EXPECT_TRUE(labelled());
}

// The press at (X() + 2, Y() + 2) lands on the square's corner. OnClick fires once with channel 0,
// marker 0 and the marker's value, and the drag that follows does not zoom.
TEST_F(ScopeMarker, APressOnItIsItsClickAndStartsNoZoom) {
  int clicks = 0;
  Scope->MarkerGroups()->OnClick = [&](TObject* sender, int channel, int marker, TKvRealPoint value, bool&) {
    ++clicks;
    EXPECT_EQ(sender, Scope.get());
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(marker, 0);
    // In the axes' label units.
    EXPECT_EQ(value, (TKvRealPoint{Scope->XAxis()->ToLabelUnits(5), Scope->YAxis()->ToLabelUnits(50)}));
  };
  DragMouse(*Scope, {X() + 2, Y() + 2}, {X() + 30, Y() + 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Scope->IsZoomed());
  // The same drag beside the marker zooms.
  DragMouse(*Scope, {X() + 4, Y() + 4}, {X() + 30, Y() + 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Scope->IsZoomed());
}

// onTrace is one pixel below the flat trace and far from the marker. beside is five pixels below,
// which misses the trace as well. The handler's `handled` decides whether the press is consumed;
// the recorded order shows the marker is asked first.
TEST_F(ScopeMarker, APressPicksTheMarkerBeforeItsChannelAndTheChannelBeforeTheZoom) {
  std::vector<std::string> clicks;
  bool take = true;
  Scope->MarkerGroups()->OnClick = [&](TObject*, int, int, TKvRealPoint, bool&) { clicks.push_back("marker"); };
  Scope->Channels()->OnClick = [&](TObject* sender, int channel, bool& handled) {
    EXPECT_EQ(sender, Scope.get());
    clicks.push_back("channel " + std::to_string(channel));
    handled = take;
  };
  // All three points share X() − 25, well left of the marker at sample 5. Only the Y offset
  // separates a channel hit from a miss.
  const QPoint onTrace(X() - 25, Y() + 1), beside(X() - 25, Y() + 5), far(X() + 30, Y() + 20);
  DragMouse(*Scope, {X() + 2, Y() + 2}, far);
  DragMouse(*Scope, onTrace, far);
  EXPECT_EQ(clicks, (std::vector<std::string>{"marker", "channel 0"}));
  EXPECT_FALSE(Scope->IsZoomed());
  DragMouse(*Scope, beside, far);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(Scope->IsZoomed());
  // A handler that leaves the press alone lets it zoom.
  Scope->ZoomOff();
  take = false;
  DragMouse(*Scope, onTrace, far);
  EXPECT_EQ(clicks.back(), "channel 0");
  EXPECT_TRUE(Scope->IsZoomed());
  // A handler may delete the channel it was told of.
  Scope->Channels()->OnClick = [&](TObject*, int channel, bool& handled) {
    Scope->Channels()->Delete(channel);
    handled = true;
  };
  // Deleting channel 0 inside its own click handler leaves no channels. The Expose that follows
  // draws the scope without them.
  DragMouse(*Scope, onTrace, far);
  EXPECT_EQ(Scope->Channels()->Count(), 0);
  Expose(*Scope);
}

// Each pass builds a fresh scope, so deleting in the first pass cannot affect the second. The
// marker is hovered and legend-highlighted before the click, to check that deletion clears the
// hover in both cases. The legend highlight stays only while the group survives.
TEST_F(ScopeMarker, AClickHandlerMayDeleteTheMarkerOrItsGroup) {
  for (const bool group : {false, true}) {
    SCOPED_TRACE(group ? "group" : "marker");
    TItemScopePtr scope = ItemScope();
    ShowValues(*scope, 0, std::vector<double>(11, 50));
    TKvScopeChannelMarker& marker = MarkersOf(*scope).AddMarker();
    marker.SetPosition(5);
    marker.MarkerGroup()->SetShape(TKvDisplayMarkerShape::msSquare);
    Expose(*scope);
    // Hovered and highlighted from the legend before the click deletes it.
    SendMouse(*scope, QEvent::MouseMove, XAt(*scope, 5), YAt(*scope, 50));
    ASSERT_EQ(scope->MarkerGroups()->Hovered.Get(), &marker);
    marker.MarkerGroup()->SetLegendHighlight(true);
    scope->MarkerGroups()->OnClick = [&](TObject*, int, int index, TKvRealPoint, bool&) {
      if (group) scope->MarkerGroups()->Delete(0);
      else MarkersOf(*scope).Delete(index);
    };
    SendMouse(*scope, QEvent::MouseButtonPress, XAt(*scope, 5), YAt(*scope, 50));
    SendMouse(*scope, QEvent::MouseButtonRelease, XAt(*scope, 5), YAt(*scope, 50));
    EXPECT_EQ(MarkersOf(*scope).Count(), 0);
    EXPECT_EQ(scope->MarkerGroups()->Count(), group ? 0 : 1);
    EXPECT_FALSE(scope->MarkerGroups()->Hovered);
    EXPECT_EQ(bool(scope->MarkerGroups()->LegendHighlighted), !group);
    // A move and a redraw after the deletion run over the scope with the marker gone.
    SendMouse(*scope, QEvent::MouseMove, XAt(*scope, 5) + 1, YAt(*scope, 50));
    Expose(*scope);
  }
}

// The two flat traces lie at +50 and −50. The pointer is one pixel below the second one, so
// channel 1 is nearest.
TEST(ScopeMarkers, APointedSampleOfTheNearestTraceGetsANewMarker) {
  TItemScopePtr scope = ItemScope();
  scope->Channels()->AddChannel();
  ShowValues(*scope, 0, std::vector<double>(11, 50));
  ShowValues(*scope, 1, std::vector<double>(11, -50));
  Expose(*scope);
  // Between samples 3 and 4 of the second channel, nearer to 4.
  const int x = (XAt(*scope, 3) + 3 * XAt(*scope, 4)) / 4;
  const TKvScopeChannelMarker* placed = PlaceChannelMarker(*scope, x, YAt(*scope, -50) + 1);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(&placed->Channel(), &scope->Channels()->Channel(1));
  EXPECT_EQ(placed->Position(), 4);
  // No group existed, so placing the marker created group 0.
  EXPECT_EQ(placed->MarkerGroup(), &scope->MarkerGroups()->Group(0));
  // Nothing is placed far from every trace.
  EXPECT_EQ(PlaceChannelMarker(*scope, x, YAt(*scope, 0)), nullptr);
  // The failed placement at value 0, midway between the traces, adds no marker, and only the first
  // one remains.
  EXPECT_EQ(scope->Channels()->Channel(0).Markers()->Count() + scope->Channels()->Channel(1).Markers()->Count(), 1);
}

// In the text, the marker's MarkerGroupIndex appears before MarkerGroups, so the index can only be
// resolved once the whole layout is read. Only the text from Channels on is compared, because the
// writer adds the chart's own settings before it.
TEST(ScopeMarkers, ReadAndWrittenBackWithTheirGroupsIndexResolvedAfterLoading) {
  const std::string head = "object KvScope1: TKvScope\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n";
  const std::string groups =
      "  MarkerGroups = <\n    item\n      Name = 'Peaks'\n    end\n"
      "    item\n      Name = 'Dips'\n      Visible = False\n      Pen.Color = clRed\n      Shape = msTriangleUp\n"
      "      Size = 5\n      Labels.Text = '%Y'\n      Labels.Visible = True\n    end>\n";
  const auto layout = [&](const std::string& index) {
    return head +
           "  Channels = <\n    item\n      Name = 'Channel0'\n      Color = clRed\n      Markers = <\n"
           "        item\n          Name = 'Marker0'\n          Position = 7\n          MarkerGroupIndex = " +
           index + "\n        end>\n    end>\n  InputPins.Count = 1\n  InputPins.Form = KvScope1\n" +
           "  XInputPins.Count = 1\n  XInputPins.Form = KvScope1\n" + groups + "end\n";
  };
  TItemScopePtr scope(new TItemScope(nullptr));
  TLayoutReader::ReadRoot(*scope, layout("0"));
  ASSERT_EQ(scope->MarkerGroups()->Count(), 2);
  EXPECT_EQ(MarkersOf(*scope).Marker(0).MarkerGroup(), &scope->MarkerGroups()->Group(0));
  EXPECT_EQ(MarkersOf(*scope).Marker(0).Position(), 7);
  // Writing back gives the same index, 0, that was read.
  EXPECT_EQ(FromChannels(TLayoutWriter::WriteRoot(*scope)), FromChannels(layout("0")));
  // An index beyond the groups takes the last one.
  TItemScopePtr beyond(new TItemScope(nullptr));
  TLayoutReader::ReadRoot(*beyond, layout("9"));
  EXPECT_EQ(MarkersOf(*beyond).Marker(0).MarkerGroup(), &beyond->MarkerGroups()->Group(1));
  // Index 9 resolves to group 1, the last of two, and is written back as 1.
  EXPECT_EQ(FromChannels(TLayoutWriter::WriteRoot(*beyond)), FromChannels(layout("1")));
}

}  // namespace
