// The legend: its size and rows, what it draws, how its entries follow the mouse and take clicks,
// its scrolling, and items deleted from their own click handlers.
#include "display/base/KvCanvas.h"
#include "display/waterfall/KvWaterfall.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "tests/display/scope/ScopeItemsKit.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scope that remembers the property dialogs it was asked for.
class TLegendScope : public TRefreshing<TKvScope> {
public:
  using TRefreshing<TKvScope>::TRefreshing;
  // Records the requested page and item instead of opening a dialog, so tests can compare what a
  // click asked for.
  void ShowPropertiesDialog(int page, int item) override { Dialogs.emplace_back(page, item); }
  std::vector<std::pair<int, int>> Dialogs;
};

// Pixels as 0xRRGGBB. Samples are drawn in colours the entries' frames do not use.
constexpr uint32_t Black = 0x000000, Red = 0xFF0000, Lime = 0x00FF00, Blue = 0x0000FF, Green = 0x008000,
                   Yellow = 0xFFFF00, Fuchsia = 0xFF00FF, Aqua = 0x00FFFF, Silver = 0xC0C0C0, Purple = 0x800080;

// A 300 × 200 scope of nothing but its data view and legend, with three channels: "Signal" in
// red, "Channel1" in blue and "Channel2" in fuchsia.
class Legend : public testing::Test {
protected:
  // The loop names three channels, so the scope starts with one and two more are added. Everything
  // but the data view and the legend is hidden. The closing Expose lays out and paints, so the
  // legend's position is valid before any test reads it.
  void SetUp() override {
    Scope.reset(new TLegendScope(nullptr));
    Scope->SetBounds(0, 0, 300, 200);
    HideViews(*Scope);
    HideGrid(*Scope);
    Scope->ToolBar()->SetVisible(false);
    Scope->DataView()->Border()->SetVisible(false);
    Scope->Legend()->SetVisible(true);
    Scope->Channels()->AddChannel();
    Scope->Channels()->AddChannel();
    const char* names[] = {"Signal", "Channel1", "Channel2"};
    const TColor colours[] = {clRed, clBlue, clFuchsia};
    for (int i = 0; i < 3; ++i) {
      Scope->Channels()->Channel(i).SetName(names[i]);
      Scope->Channels()->Channel(i).SetColor(colours[i]);
    }
    Expose(*Scope);
  }

  TKvScopeLegendView& View() const { return *Scope->Legend(); }
  // A custom entry drawn all in `colour`.
  static void AddEntry(TKvLegendGroupCollectionItem& group, TColor colour) {
    // Add returns a generic collection item; here it is a TKvCustomLegendItem. Pen and brush both
    // get the colour, so the whole sample is drawn in it.
    auto& item = static_cast<TKvCustomLegendItem&>(group.Items()->Add());
    item.Pen()->SetColor(colour);
    item.Brush()->SetColor(colour);
  }
  int Left() const { return View().GetLeft(); }
  // The right edge is exclusive: left plus width.
  int Right() const { return View().GetLeft() + View().GetWidth(); }

  void Move(int x, int y) { SendMouse(*Scope, QEvent::MouseMove, x, y); }
  // The move comes first so hover state is set before the press, as with a real mouse.
  void Click(int x, int y) {
    Move(x, y);
    SendMouse(*Scope, QEvent::MouseButtonPress, x, y);
    SendMouse(*Scope, QEvent::MouseButtonRelease, x, y);
  }
  void Wheel(int x, int y, int delta) {
    // Qt reports wheel deltas in eighths of a degree, 120 per notch; a negative delta scrolls
    // down.
    QWheelEvent event(QPointF(x, y), QPointF(x, y), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Scope.get(), &event);
  }
  void Leave() {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(Scope.get(), &event);
  }

  // The rows of the picture where a sample of `colour` starts, top to bottom: the samples sit at
  // the left of the entries.
  std::vector<int> SampleRows(uint32_t colour) {
    // The picture is scaled to the logical size so pixel coordinates match layout coordinates at
    // any device pixel ratio. Column Left() + 10 passes through every sample.
    const QImage image = Expose(*Scope).scaled(Scope->width(), Scope->height());
    std::vector<int> rows;
    // A row is recorded only where a run of the colour begins, so each sample counts once however
    // tall it is.
    for (int y = 0; y < image.height(); ++y)
      if (Rgb(image, Left() + 10, y) == colour && (y == 0 || Rgb(image, Left() + 10, y - 1) != colour))
        rows.push_back(y);
    return rows;
  }
  // A point on the entry whose sample is of `colour`.
  QPoint Entry(uint32_t colour) {
    // Exactly one sample of the colour is expected. The point is 40 pixels into the legend and one
    // row below the sample's top. With no sample, y is -1, so later moves and clicks miss every
    // entry.
    const std::vector<int> rows = SampleRows(colour);
    EXPECT_EQ(rows.size(), 1u) << std::hex << colour;
    return {Left() + 40, rows.empty() ? -1 : rows.front() + 1};
  }

  TPtr<TLegendScope> Scope;
};

// The legend's width plus one equals the wider of the caption (its width + 23) and the widest name
// (its width + 30).
TEST_F(Legend, IsAsWideAsItsWidestEntryAndTakesNoRoomWithNothingListed) {
  const TKvTextMetrics names(*View().Font());
  const int caption = View().Channels()->CaptionMetrics().Width("Channels") + 23;
  EXPECT_EQ(View().GetWidth() + 1, std::max(caption, names.Width("Channel1") + 30));
  Scope->Channels()->Channel(1).SetName("A channel with a much longer name");
  Expose(*Scope);
  EXPECT_EQ(View().GetWidth() + 1, names.Width("A channel with a much longer name") + 30);

  // A fixed size of 77 overrides the entries' width.
  View().ViewSize()->SetAutoSize(false);
  View().ViewSize()->SetSize(77);
  Expose(*Scope);
  EXPECT_EQ(View().GetRect().Width(), 77);

  View().ViewSize()->SetAutoSize(true);
  // With its only group hidden, the legend lists nothing, becomes inactive and leaves the data
  // view the whole 300 × 200.
  View().Channels()->SetVisible(false);
  Expose(*Scope);
  EXPECT_FALSE(View().IsActive());
  EXPECT_EQ(Scope->DataView()->GetRect(), (TKvRect{0, 0, 300, 200}));
}

TEST_F(Legend, RowsCaptionsAndTheBlankRowBetweenGroups) {
  const int row = View().RowHeight();
  // A caption row is 6 pixels shorter than a row computed from the caption's own metrics.
  const int caption = TKvLegendView::RowHeightOf(View().Channels()->CaptionMetrics()) - 6;
  EXPECT_EQ(View().GroupHeight(*View().Channels()), caption + 3 * row);
  View().Channels()->Caption()->SetVisible(false);
  EXPECT_EQ(View().GroupHeight(*View().Channels()), 3 * row);
  Scope->Channels()->Channel(2).SetVisible(false);
  EXPECT_EQ(View().GroupHeight(*View().Channels()), 2 * row);
  // The first group listed has no blank row before it, whatever comes before it in the list.
  Scope->Cursors()->AddCursor();
  // After a cursor is added: two channel rows (their caption is hidden), one blank row, the cursor
  // group's caption, and its one row. Once the channels are cleared, the cursor group comes first
  // and has no blank row before it.
  EXPECT_EQ(View().ContentHeight(), 2 * row + row + caption + row);
  Scope->Channels()->Clear();
  EXPECT_EQ(View().ContentHeight(), caption + row);
  // Tiny fonts keep rows of six pixels.
  View().Font()->SetHeight(-1);
  // A font height of -1 would give tiny rows; the row height does not drop below 6.
  EXPECT_EQ(View().RowHeight(), 6);
}

TEST_F(Legend, AtTheTopOrBottomItTakesTheHeightOfItsEntries) {
  // At the top or bottom the legend spans the full width. Its height is more than its content and
  // less than the control, and the data view gets the rest.
  for (const TKvViewAlign align : {TKvViewAlign::vaTop, TKvViewAlign::vaBottom}) {
    View().SetAlign(align);
    Expose(*Scope);
    const TKvRect legend = View().GetRect(), data = Scope->DataView()->GetRect();
    EXPECT_EQ(legend.Width(), 300);
    EXPECT_GT(legend.Height(), View().ContentHeight());
    EXPECT_LT(legend.Height(), 200);
    EXPECT_EQ(data.Height(), 200 - legend.Height());
  }
}

TEST_F(Legend, DrawsEachSampleInItsItemsColourInListOrder) {
  const std::vector<int> red = SampleRows(Red), blue = SampleRows(Blue), fuchsia = SampleRows(Fuchsia);
  ASSERT_EQ(red.size(), 1u);
  ASSERT_EQ(blue.size(), 1u);
  ASSERT_EQ(fuchsia.size(), 1u);
  // The three channel samples are exactly one row apart, in list order.
  EXPECT_EQ(blue[0] - red[0], View().RowHeight());
  EXPECT_EQ(fuchsia[0] - blue[0], View().RowHeight());
  // At the display's top edge the first caption is whole: its text does not reach the first row
  // of pixels, and is there below it.
  const QImage image = Expose(*Scope).scaled(300, 200);
  // Counts pure white pixels from the legend's left edge to the right of the picture on row y.
  const auto whiteIn = [&](int y) {
    int count = 0;
    for (int x = Left(); x < 300; ++x) count += Rgb(image, x, y) == 0xFFFFFF;
    return count;
  };
  EXPECT_EQ(whiteIn(0), 0);
  EXPECT_GT(whiteIn(1) + whiteIn(2) + whiteIn(3), 0);
  // A cursor and a custom entry take the default sample in their colours, in later groups.
  Scope->Cursors()->AddCursor().SetColor(clAqua);
  TKvLegendGroupCollectionItem& custom = static_cast<TKvLegendGroupCollectionItem&>(View().CustomGroups()->Add());
  AddEntry(custom, clSilver);
  const std::vector<int> cursor = SampleRows(Aqua), item = SampleRows(Silver);
  ASSERT_EQ(cursor.size(), 1u);
  ASSERT_EQ(item.size(), 1u);
  EXPECT_GT(cursor[0], fuchsia[0] + View().RowHeight());
  EXPECT_GT(item[0], cursor[0] + View().RowHeight());
  // A new custom item's default name is "Item1".
  EXPECT_EQ(custom.Items()->Item(0).Name(), "Item1");
}

TEST_F(Legend, FollowsTheMouseOverItsEntries) {
  // Over a channel entry the cursor is the pointing hand, whatever cursor ChannelLinks was given.
  View().ChannelLinks()->SetCursor(TCursor::crCross);
  const QPoint signal = Entry(Red), channel1 = Entry(Blue);
  const Qt::CursorShape own = Scope->cursor().shape();
  Move(signal.x(), signal.y());
  EXPECT_EQ(View().Channels()->HoveredIndex(), 0);
  EXPECT_EQ(Scope->cursor().shape(), Qt::PointingHandCursor);
  // Framed in the mouse-over colours: green inside, a lime border.
  QImage image = Expose(*Scope).scaled(300, 200);
  // The hovered entry's interior is green at Right() - 10 and its border lime at Left() + 4; the
  // neighbouring entry stays black.
  EXPECT_EQ(Rgb(image, Right() - 10, signal.y()), Green);
  EXPECT_EQ(Rgb(image, Left() + 4, signal.y()), Lime);
  EXPECT_EQ(Rgb(image, Right() - 10, channel1.y()), Black);

  Move(channel1.x(), channel1.y());
  EXPECT_EQ(View().Channels()->HoveredIndex(), 1);
  // Moving off the entries clears the hover (-1) and restores the scope's own cursor.
  Move(10, 10);
  EXPECT_EQ(View().Channels()->HoveredIndex(), -1);
  EXPECT_EQ(Scope->cursor().shape(), own);

  Move(channel1.x(), channel1.y());
  // Leaving the widget does the same, and the entry's frame is no longer painted.
  Leave();
  EXPECT_EQ(View().Channels()->HoveredIndex(), -1);
  EXPECT_EQ(Scope->cursor().shape(), own);
  image = Expose(*Scope).scaled(300, 200);
  EXPECT_EQ(Rgb(image, Right() - 10, channel1.y()), Black);
}

TEST_F(Legend, AGroupShowsItsOwnCursorOverItsEntries) {
  // The cursor group has its own cursor, crCross. It must show over cursor entries, and the hand
  // must show over channel entries, when the mouse goes straight from one group to the other in
  // either direction.
  View().Cursors()->SetCursor(TCursor::crCross);
  Scope->Cursors()->AddCursor().SetColor(clAqua);
  const QPoint signal = Entry(Red), cursor = Entry(Aqua);
  const Qt::CursorShape own = Scope->cursor().shape();
  // From one group's entry straight to another's, either way.
  for (int pass = 0; pass < 2; ++pass) {
    Move(cursor.x(), cursor.y());
    EXPECT_EQ(Scope->cursor().shape(), Qt::CrossCursor);
    Move(signal.x(), signal.y());
    EXPECT_EQ(Scope->cursor().shape(), Qt::PointingHandCursor);
  }
  Move(10, 10);
  EXPECT_EQ(Scope->cursor().shape(), own);
}

TEST_F(Legend, FramesTheEntryOfTheChannelUnderTheMouseInThePlot) {
  // Channel 1 shows a flat trace at 0. Pointing at that trace in the plot makes it the hover
  // channel, which frames its legend entry in green. Turning SetHiglightLegendButton off removes
  // the frame.
  ShowValues(*Scope, 1, std::vector<double>(11, 0.0));
  const QPoint channel1 = Entry(Blue);
  const TKvRect data = Scope->DataView()->GetRect();
  Move((data.Left + data.Right) / 2, YAt(*Scope, 0));
  ASSERT_EQ(Scope->HoverChannel(), 1);
  EXPECT_EQ(Rgb(Expose(*Scope).scaled(300, 200), Right() - 10, channel1.y()), Green);
  Scope->Highlighting()->Channels()->SetHiglightLegendButton(false);
  EXPECT_EQ(Rgb(Expose(*Scope).scaled(300, 200), Right() - 10, channel1.y()), Black);
}

TEST_F(Legend, HoveringAChannelsEntryHighlightsItsTrace) {
  // A fixed -100..100 range puts the zero trace mid-height. The pixel just above it is black
  // normally and lime while channel 2's entry is hovered.
  Scope->YAxis()->AutoScaling()->SetEnabled(false);
  Scope->YAxis()->Min()->SetValue(-100);
  Scope->YAxis()->Max()->SetValue(100);
  ShowValues(*Scope, 2, std::vector<double>(11, 0.0));
  const QPoint channel2 = Entry(Fuchsia);
  const TKvRect data = Scope->DataView()->GetRect();
  const int x = (data.Left + data.Right) / 2, y = YAt(*Scope, 0);
  const auto besideTheTrace = [&] { return Rgb(Expose(*Scope).scaled(300, 200), x, y - 1); };
  EXPECT_EQ(besideTheTrace(), Black);
  Move(channel2.x(), channel2.y());
  EXPECT_EQ(besideTheTrace(), Lime);
  // Row 199 lies below every entry, so the hover and the highlight both end.
  Move(channel2.x(), 199);
  EXPECT_EQ(besideTheTrace(), Black);
  // With SetHiglightFromLegend off, hovering the entry no longer highlights the trace.
  Scope->Highlighting()->Channels()->SetHiglightFromLegend(false);
  Move(channel2.x(), channel2.y());
  EXPECT_EQ(besideTheTrace(), Black);
}

// Forty custom entries, far more than the legend's 200 pixels show.
class LongLegend : public Legend {
protected:
  // After the base setup, forty default entries are added in a new custom group, and Expose lays
  // them out.
  void SetUp() override {
    Legend::SetUp();
    auto& group = static_cast<TKvLegendGroupCollectionItem&>(View().CustomGroups()->Add());
    for (int i = 0; i < 40; ++i) group.Items()->Add();
    Expose(*Scope);
  }
  // The offset at which the content's end comes into view.
  int LastOffset() const {
    // The content's overflow past the bottom edge, rounded up to a whole number of scroll steps.
    // For example, an overflow of 523 with a step of 10 gives (523 + 9) / 10 * 10 = 530.
    const int overflow = View().ContentHeight() + View().GetTop() - 200;
    return (overflow + TKvLegendView::ScrollStep - 1) / TKvLegendView::ScrollStep * TKvLegendView::ScrollStep;
  }
  // The down button's point is 10 in from the legend's right and bottom edges; the up button's is
  // 8 below its top.
  QPoint DownButton() const { return {Right() - 10, View().GetTop() + View().GetHeight() - 10}; }
  QPoint UpButton() const { return {Right() - 10, View().GetTop() + 8}; }
  // Pixels of `colour` in the 16 × 16 cell around a button's point.
  int PixelsOfButton(QPoint button, uint32_t colour) {
    const QImage image = Expose(*Scope).scaled(300, 200);
    int count = 0;
    for (int y = button.y() - 8; y < button.y() + 8; ++y)
      for (int x = button.x() - 8; x < button.x() + 8; ++x) count += Rgb(image, x, y) == colour;
    return count;
  }
};

TEST_F(LongLegend, HoldingTheDownButtonScrollsAtOnceThenAfter400msThenEvery50ms) {
  // Requires more than three steps of scrolling, so the 400 ms then 50 ms sequence is fully
  // exercised.
  ASSERT_GT(LastOffset(), 30);
  const QPoint down = DownButton();
  Move(down.x(), down.y());
  EXPECT_EQ(View().HotButton(), TKvLegendView::THotButton::Down);
  // The press scrolls one step at once and starts the repeat timer at 400 ms. The first Fire
  // scrolls again and switches the timer to 50 ms.
  SendMouse(*Scope, QEvent::MouseButtonPress, down.x(), down.y());
  EXPECT_EQ(View().ScrollOffset(), 10);
  TKvRepeatTimer& timer = View().RepeatTimer();
  EXPECT_TRUE(timer.Active());
  EXPECT_EQ(timer.Interval(), 400);
  timer.Fire();
  EXPECT_EQ(View().ScrollOffset(), 20);
  EXPECT_EQ(timer.Interval(), 50);
  while (View().ScrollOffset() < LastOffset()) {
    const int before = View().ScrollOffset();
    timer.Fire();
    ASSERT_EQ(View().ScrollOffset(), before + 10);
  }
  // The end is in view: the button has nothing left to do.
  timer.Fire();
  // A further Fire at the end does not pass LastOffset, and the down button stops being hot; the
  // release then stops the timer.
  EXPECT_EQ(View().ScrollOffset(), LastOffset());
  EXPECT_EQ(View().HotButton(), TKvLegendView::THotButton::None);
  SendMouse(*Scope, QEvent::MouseButtonRelease, down.x(), down.y());
  EXPECT_FALSE(timer.Active());

  // The up button takes the legend back to its start.
  const QPoint up = UpButton();
  // The up button scrolls back the same way, one step per Fire, down to 0.
  Move(up.x(), up.y());
  SendMouse(*Scope, QEvent::MouseButtonPress, up.x(), up.y());
  while (View().ScrollOffset() > 0) timer.Fire();
  SendMouse(*Scope, QEvent::MouseButtonRelease, up.x(), up.y());
  EXPECT_EQ(View().ScrollOffset(), 0);
}

TEST_F(LongLegend, ShowsItsScrollButtonsOnlyWhileTheMouseIsOverIt) {
  // The buttons are not drawn until the mouse is over the legend: a point over the data view shows
  // none, a point over the entries does.
  EXPECT_EQ(PixelsOfButton(DownButton(), Yellow), 0);
  Move(10, 10);
  EXPECT_EQ(PixelsOfButton(DownButton(), Yellow), 0);
  Move(Left() + 40, 100);
  EXPECT_GT(PixelsOfButton(DownButton(), Yellow), 0);
  // At the start the up button is drawn disabled: green, with no yellow glyph.
  EXPECT_EQ(PixelsOfButton(UpButton(), Yellow), 0);
  // Green cells with no yellow mean the up button is drawn disabled, since the legend is already
  // at its start.
  EXPECT_GT(PixelsOfButton(UpButton(), Green), 0);
}

TEST_F(LongLegend, TheWheelScrollsWithinTheContentAndTheEntryUnderTheMouseFollows) {
  const QPoint point{Left() + 40, 100};
  Move(point.x(), point.y());
  const TKvBasicLegendGroup& channels = *View().Channels();
  // One notch down scrolls one step, 10.
  Wheel(point.x(), point.y(), -120);
  EXPECT_EQ(View().ScrollOffset(), 10);
  // The wheel finds the entry now under the mouse as a move there does.
  const TKvBasicLegendGroup& custom = *View().CustomGroups()->Group(0).LegendGroup();
  const int afterWheel = custom.HoveredIndex();
  EXPECT_GE(afterWheel, 0);
  Move(point.x(), point.y());
  EXPECT_EQ(custom.HoveredIndex(), afterWheel);
  // After the scroll the point is over a custom entry, so no channel entry is hovered.
  EXPECT_EQ(channels.HoveredIndex(), -1);
  // Two notches up, where one would do: the second checks that the offset stops at 0.
  Wheel(point.x(), point.y(), 120);
  Wheel(point.x(), point.y(), 120);
  EXPECT_EQ(View().ScrollOffset(), 0);
  // A hundred notches down stop at LastOffset and go no further.
  for (int i = 0; i < 100; ++i) Wheel(point.x(), point.y(), -120);
  EXPECT_EQ(View().ScrollOffset(), LastOffset());
}

// A click on an entry: its group's OnItemClick, then the property dialog unless the handler took
// the click or the group is a custom one.
TEST_F(Legend, AClickRaisesTheGroupsEventThenOpensTheDialog) {
  auto& custom = static_cast<TKvLegendGroupCollectionItem&>(View().CustomGroups()->Add());
  AddEntry(custom, clSilver);
  struct TCase {
    TKvBasicLegendGroup* Group;
    uint32_t Colour;
    bool Take;
    std::vector<std::pair<int, int>> Dialogs;
  };
  // Clicking Channel1 (item 1) with the click left unhandled opens dialog page 0, item 1. The same
  // click marked handled opens nothing, and a custom entry opens nothing either.
  const std::vector<TCase> cases = {{View().Channels(), Blue, false, {{0, 1}}},
                                    {View().Channels(), Blue, true, {}},
                                    {custom.LegendGroup(), Silver, false, {}}};
  for (const TCase& c : cases) {
    Scope->Dialogs.clear();
    std::vector<int> clicked;
    // While the handler runs, the group's PressedIndex equals the clicked index; after the click
    // it is back to -1.
    c.Group->OnItemClick = [&](TObject* sender, int index, bool& handled) {
      EXPECT_EQ(sender, c.Group);
      EXPECT_EQ(c.Group->PressedIndex(), index);
      clicked.push_back(index);
      handled = c.Take;
    };
    const QPoint entry = Entry(c.Colour);
    Click(entry.x(), entry.y());
    // Blue is Channel1, index 1 in its group; silver is the custom group's first item, index 0.
    EXPECT_EQ(clicked, std::vector<int>{c.Colour == Blue ? 1 : 0});
    EXPECT_EQ(Scope->Dialogs, c.Dialogs);
    EXPECT_EQ(c.Group->PressedIndex(), -1);
  }
}

TEST_F(Legend, WithItsButtonsDisabledItNeitherFollowsTheMouseNorTakesClicks) {
  // With the buttons disabled, the click neither hovers the entry, nor reaches OnItemClick, nor
  // opens a dialog.
  View().Buttons()->SetEnabled(false);
  bool clicked = false;
  View().Channels()->OnItemClick = [&](TObject*, int, bool&) { clicked = true; };
  const QPoint signal = Entry(Red);
  Click(signal.x(), signal.y());
  EXPECT_EQ(View().Channels()->HoveredIndex(), -1);
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(Scope->Dialogs.empty());
}

// Each kind of item deleted by the handler of its own entry's click: no stale entry is left for
// the dialog, the paint or the next move.
TEST_F(Legend, AnItemDeletedByItsOwnClickHandlerLeavesNothingBehind) {
  Scope->Cursors()->AddCursor().SetColor(clAqua);
  auto& custom = static_cast<TKvLegendGroupCollectionItem&>(View().CustomGroups()->Add());
  AddEntry(custom, clSilver);
  auto& doomedGroup = static_cast<TKvLegendGroupCollectionItem&>(View().CustomGroups()->Add());
  AddEntry(doomedGroup, clPurple);
  struct TCase {
    TKvBasicLegendGroup* Group;
    uint32_t Colour;
    std::function<void()> Delete;
  };
  // One case per kind of item: a channel, a cursor, a custom entry, and a whole custom group. Each
  // handler deletes the item whose entry was clicked.
  const std::vector<TCase> cases = {
      {View().Channels(), Blue, [&] { Scope->Channels()->Delete(1); }},
      {View().Cursors(), Aqua, [&] { Scope->Cursors()->Delete(0); }},
      {custom.LegendGroup(), Silver, [&] { custom.Items()->Delete(0); }},
      {doomedGroup.LegendGroup(), Purple, [&] { View().CustomGroups()->Delete(1); }},
  };
  for (const TCase& c : cases) {
    // c refers into cases, which outlives the loop, so the handler's capture stays valid during
    // the click.
    c.Group->OnItemClick = [&](TObject*, int, bool&) { c.Delete(); };
    const QPoint entry = Entry(c.Colour);
    Click(entry.x(), entry.y());
    // The deleted item's sample must be gone from the next paint, and the following move at the
    // same point must not reach it.
    EXPECT_TRUE(SampleRows(c.Colour).empty()) << std::hex << c.Colour;
    Move(entry.x(), entry.y());
  }
  EXPECT_TRUE(Scope->Dialogs.empty());
  // The last case removed one of the two custom groups; the group count must match what remains.
  EXPECT_EQ(View().Groups().size(), 8u);
}

TEST_F(Legend, CustomGroupsAndOlderButtonSettingsInTheLayout) {
  // The layout uses the older property names ButtonsEnabled, MouseOverButtonColor and
  // MouseDownBorderColor, the last as a plain number that must read as clRed.
  const std::string layout =
      "object KvScope1: TKvScope\n  Legend.CustomGroups = <\n    item\n      LegendGroup.Caption.Text = 'Mine'\n"
      "      Items = <\n        item\n          Name = 'First'\n          Pen.Color = clBlue\n        end\n"
      "        item\n          Name = 'Second'\n        end>\n    end>\n"
      "  Legend.ButtonsEnabled = False\n  Legend.MouseOverButtonColor = clAqua\n"
      "  Legend.MouseDownBorderColor = 255\nend\n";
  TPtr<TKvScope> scope(new TKvScope(nullptr));
  TLayoutReader::ReadRoot(*scope, layout);
  TKvScopeLegendView& legend = *scope->Legend();
  ASSERT_EQ(legend.CustomGroups()->Count(), 1);
  const TKvLegendGroupCollectionItem& group = legend.CustomGroups()->Group(0);
  EXPECT_EQ(group.LegendGroup()->CaptionText(), "Mine");
  ASSERT_EQ(group.Items()->Count(), 2);
  EXPECT_EQ(group.Items()->Item(0).Pen()->Color(), clBlue);
  EXPECT_EQ(group.Items()->Item(1).Name(), "Second");
  // A custom group is listed after the built-in ones.
  EXPECT_EQ(legend.Groups().back(), group.LegendGroup());
  EXPECT_FALSE(legend.Buttons()->Enabled());
  EXPECT_EQ(legend.Buttons()->MouseOverColor(), clAqua);
  EXPECT_EQ(legend.Buttons()->MouseDownBorderColor(), clRed);

  // Writing, reading back and writing again must give identical text, in the current
  // Buttons.Enabled form, with no trace of the old ButtonsEnabled name.
  const std::string written = TLayoutWriter::WriteRoot(*scope);
  TPtr<TKvScope> again(new TKvScope(nullptr));
  TLayoutReader::ReadRoot(*again, written);
  EXPECT_EQ(TLayoutWriter::WriteRoot(*again), written);
  EXPECT_NE(written.find("Buttons.Enabled = False"), std::string::npos);
  EXPECT_EQ(written.find("ButtonsEnabled"), std::string::npos);
}

TEST(WaterfallLegend, ListsTheMarkerGroups) {
  TPtr<TRefreshing<TKvWaterfall>> waterfall(new TRefreshing<TKvWaterfall>(nullptr));
  waterfall->SetBounds(0, 0, 300, 200);
  Expose(*waterfall);
  // The waterfall's legend is inactive until marker groups exist. With two groups it lists both
  // under "Marker Groups" and keeps the data view to its left, and deleting one leaves one entry.
  EXPECT_FALSE(waterfall->Legend()->IsActive());
  waterfall->MarkerGroups()->Add();
  waterfall->MarkerGroups()->Add();
  Expose(*waterfall);
  ASSERT_TRUE(waterfall->Legend()->IsActive());
  EXPECT_EQ(waterfall->Legend()->MarkerGroups()->GetItemCount(), 2);
  EXPECT_EQ(waterfall->Legend()->MarkerGroups()->CaptionText(), "Marker Groups");
  EXPECT_LE(waterfall->DataView()->GetRect().Right, waterfall->Legend()->GetRect().Left);
  waterfall->MarkerGroups()->Delete(0);
  EXPECT_EQ(waterfall->Legend()->MarkerGroups()->GetItemCount(), 1);
}

}  // namespace
