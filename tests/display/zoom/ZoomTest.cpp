// Zooming a display: the gesture in the data view, the wheel, the keys, the history and the
// operations, on a 450 × 280 data view showing X [0, 1024] and Y [-1000, 1000].
#include "display/base/KvDisplayLayout.h"
#include "display/waterfall/KvWaterfall.h"
#include "display/zoom/KvDisplayZoomList.h"
#include "display/zoom/KvZoomGesture.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "tests/display/DisplayTestKit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The expected windows below derive their scales from this size, for example sx = 1024 / 450 ≈
// 2.2756 X units and sy = 2000 / 280 ≈ 7.1429 Y units per pixel.
constexpr int Width = 450, Height = 280;

// 1025 samples, so that X runs from 0 to 1024.
class TZoomChart : public TTestChart {
public:
  using TTestChart::TTestChart;

protected:
  // The Start window and the key expectations such as X [256, 768], the middle half of 0 … 1024,
  // rest on this count.
  int LargestSampleCount() const override { return 1025; }
};

// The four visible ends of both axes, read by Visible and compared by ExpectWindow to an absolute
// 1e-9.
struct TWindow {
  double XMin, XMax, YMin, YMax;
};

// Each test gets a chart built by the member initializer and prepared by the constructor, so every
// test starts at Start with empty undo and redo lists; Events collects zoom operations in the
// order they are raised.
class ZoomFixture : public testing::Test {
public:
  // The chart of every test here, reporting its zoom events into `events`.
  static void Prepare(TZoomChart& chart, std::vector<TKvZoomOperation>& events) {
    // The bounds come first, so the refresh and layout below work on the 450 × 280 area.
    chart.SetBounds(0, 0, Width, Height);
    HideViews(chart);
    // Autoscaling is disabled before the range is set, so the -1000 … 1000 given next is the
    // window the tests expect, not one taken from data.
    chart.YAxis()->AutoScaling()->SetEnabled(false);
    chart.YAxis()->Min()->SetValue(-1000);
    chart.YAxis()->Max()->SetValue(1000);
    chart.Refresh();
    // Views get their rectangles here; tests that show an axis or reverse one call LayoutViews
    // again so that the pixel-to-value mapping matches before they drag.
    LayoutViews(chart.Views(), Width, Height);
    // Only the operation is kept, not the ranges; the vector is captured by reference, so it must
    // outlive every call the chart makes to this handler.
    chart.OnZoomChanged = [&events](TObject*, TKvZoomOperation operation, const TKvRealRanges&) {
      events.push_back(operation);
    };
  }

protected:
  ZoomFixture() { Prepare(*Chart, Events); }

  void Mouse(QEvent::Type type, int x, int y) {
    // A release reports no button held and every other event reports the left one, so a move
    // between press and release is seen as a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(Chart.get(), &event);
  }
  // One press, one move straight to the end point and one release: the gesture sees exactly one
  // intermediate position.
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from.x(), from.y());
    Mouse(QEvent::MouseMove, to.x(), to.y());
    Mouse(QEvent::MouseButtonRelease, to.x(), to.y());
  }
  // One notch; up zooms in.
  void Wheel(int x, int y, bool up) {
    // 120 is one wheel notch in Qt's angle delta; a positive y value is a turn up.
    QWheelEvent event(QPointF(x, y), QPointF(x, y), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Chart.get(), &event);
  }
  void Key(Qt::Key key, const char* text) {
    // Only a key press with its text is sent, no release.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(Chart.get(), &event);
  }
  void LoseFocus() {
    // The focus-out event goes straight to the chart; no widget actually changes focus.
    QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Chart.get(), &event);
  }
  TWindow Visible() const {
    // Reads the visible ends, which is what zooming and panning change.
    return {Chart->XAxis()->GetVisibleMin(), Chart->XAxis()->GetVisibleMax(), Chart->YAxis()->GetVisibleMin(),
            Chart->YAxis()->GetVisibleMax()};
  }
  void ExpectWindow(const TWindow& expected) const {
    const TWindow shown = Visible();
    EXPECT_NEAR(shown.XMin, expected.XMin, 1e-9);
    EXPECT_NEAR(shown.XMax, expected.XMax, 1e-9);
    EXPECT_NEAR(shown.YMin, expected.YMin, 1e-9);
    EXPECT_NEAR(shown.YMax, expected.YMax, 1e-9);
  }

  TPtr<TZoomChart> Chart{new TZoomChart(nullptr)};
  std::vector<TKvZoomOperation> Events;
  // The window Prepare leaves: X over the 1025 samples, Y as set with autoscaling off.
  const TWindow Start{0, 1024, -1000, 1000};
};

// With every other view hidden the data view fills the display, so the formulas below can use the
// full width and height with offset 0.
TEST_F(ZoomFixture, TheDataViewIsTheWholeDisplayWithTheGivenRanges) {
  const TKvRect view = Chart->DataView()->GetRect();
  EXPECT_EQ(view.Left, 0);
  EXPECT_EQ(view.Top, 0);
  EXPECT_EQ(view.Right, Width);
  EXPECT_EQ(view.Bottom, Height);
  ExpectWindow(Start);
}

// Declared ahead because TGestureCase's Act takes a ZoomGestures& before that class can be
// defined, since the class derives from the parameter type.
class ZoomGestures;

// What a sequence of input leaves: history, events, hold, zoom.
struct TGestureCase {
  const char* Name;
  std::function<void(ZoomGestures&)> Act;
  // Expected sizes of the undo and redo lists after Act.
  size_t Undo;
  size_t Redo;
  // Expected zoom operations, in order, as recorded by the fixture's handler.
  std::vector<TKvZoomOperation> Events;
  // Held is compared with ZoomHold and Zoomed with IsZoomed.
  bool Held;
  bool Zoomed;
};

// The using-declarations make the protected helpers public, so the table's free lambdas can drive
// the fixture; Display hands them the chart.
class ZoomGestures : public ZoomFixture, public testing::WithParamInterface<TGestureCase> {
public:
  // The fixture's helpers for the table's actions.
  using ZoomFixture::Drag;
  using ZoomFixture::Key;
  using ZoomFixture::LoseFocus;
  using ZoomFixture::Mouse;
  using ZoomFixture::Wheel;
  TZoomChart& Display() { return *Chart; }
};

// Each row runs its Act on a fresh fixture and then checks all five outcomes, and that no drag is
// left in progress whatever the sequence.
TEST_P(ZoomGestures, LeaveTheirTrace) {
  GetParam().Act(*this);
  EXPECT_EQ(Chart->UndoList().Count(), GetParam().Undo);
  EXPECT_EQ(Chart->RedoList().Count(), GetParam().Redo);
  EXPECT_EQ(Events, GetParam().Events);
  EXPECT_EQ(Chart->ZoomHold(), GetParam().Held);
  EXPECT_EQ(Chart->IsZoomed(), GetParam().Zoomed);
  EXPECT_FALSE(Chart->DragInProgress());
}

using Op = TKvZoomOperation;
// The name generator turns each row's Name into the test's name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomGestures,
    testing::Values(
        TGestureCase{"Drag",
                     [](ZoomGestures& t) {
                       // The expectations say a finished drag zoom pushes one snapshot, raises one
                       // zoZoom and turns the hold on.
                       t.Drag({100, 50}, {200, 150});
                     },
                     1,
                     0,
                     {Op::zoZoom},
                     true,
                     true},
        TGestureCase{"ClickWithoutMove",
                     [](ZoomGestures& t) {
                       t.Mouse(QEvent::MouseButtonPress, 100, 50);
                       t.Mouse(QEvent::MouseButtonRelease, 100, 50);
                     },
                     0,
                     0,
                     {},
                     false,
                     false},
        TGestureCase{"DragShorterThanFivePixels",
                     [](ZoomGestures& t) {
                       // Four pixels in each direction is below the drag threshold, so nothing is
                       // zoomed or recorded.
                       t.Drag({100, 50}, {96, 54});
                     },
                     0,
                     0,
                     {},
                     false,
                     false},
        TGestureCase{"ThreeWheelSteps",
                     [](ZoomGestures& t) {
                       // Three notches raise three events but share one undo entry; the wheel test
                       // below undoes all three with a single ZoomPrevious.
                       for (int i = 0; i < 3; ++i) t.Wheel(300, 70, true);
                     },
                     1,
                     0,
                     {Op::zoMouseWheel, Op::zoMouseWheel, Op::zoMouseWheel},
                     false,
                     true},
        TGestureCase{"PlusThenMinus",
                     [](ZoomGestures& t) {
                       // Each key press is its own undo entry, unlike the wheel; Zoomed stays true
                       // even though PlusThenMinus shows the window is back at Start.
                       t.Key(Qt::Key_Plus, "+");
                       t.Key(Qt::Key_Minus, "-");
                     },
                     2,
                     0,
                     {Op::zoZoom, Op::zoZoom},
                     false,
                     true},
        TGestureCase{"TwoZoomOffs",
                     [](ZoomGestures& t) {
                       // The second ZoomOff adds no undo entry (the count stays 1) yet still
                       // raises its event.
                       t.Display().ZoomOff();
                       t.Display().ZoomOff();
                     },
                     1,
                     0,
                     {Op::zoZoomOff, Op::zoZoomOff},
                     false,
                     false},
        TGestureCase{
            "ZoomPreviousOnEmptyUndo", [](ZoomGestures& t) { t.Display().ZoomPrevious(); }, 0, 1, {}, false, false},
        TGestureCase{"ZoomOffKeepsTheHold",
                     [](ZoomGestures& t) {
                       // ZoomOff restores the full ranges but leaves the hold from the drag on;
                       // that makes two undo entries.
                       t.Drag({100, 50}, {200, 150});
                       t.Display().ZoomOff();
                     },
                     2,
                     0,
                     {Op::zoZoom, Op::zoZoomOff},
                     true,
                     false},
        TGestureCase{"UndoThenRedo",
                     [](ZoomGestures& t) {
                       // After the redo the undo list holds the drag again and the redo list is
                       // empty.
                       t.Drag({100, 50}, {200, 150});
                       t.Display().ZoomPrevious();
                       t.Display().ZoomNext();
                     },
                     1,
                     0,
                     {Op::zoZoom, Op::zoUndo, Op::zoRedo},
                     true,
                     true},
        TGestureCase{"FocusLostMidDrag",
                     [](ZoomGestures& t) {
                       t.Mouse(QEvent::MouseButtonPress, 100, 50);
                       t.Mouse(QEvent::MouseMove, 200, 150);
                       // Losing focus mid-drag cancels it, so the later release zooms nothing.
                       t.LoseFocus();
                       t.Mouse(QEvent::MouseButtonRelease, 200, 150);
                     },
                     0,
                     0,
                     {},
                     false,
                     false},
        TGestureCase{"MoveWithoutTheButtonEndsTheDrag",
                     [](ZoomGestures& t) {
                       t.Mouse(QEvent::MouseButtonPress, 100, 50);
                       t.Mouse(QEvent::MouseMove, 200, 150);
                       // A move reporting no held button ends the drag without zooming, as if the
                       // release had been missed.
                       QMouseEvent free(QEvent::MouseMove, QPointF(210, 160), QPointF(210, 160), Qt::NoButton,
                                        Qt::NoButton, Qt::NoModifier);
                       QApplication::sendEvent(&t.Display(), &free);
                     },
                     0,
                     0,
                     {},
                     false,
                     false},
        TGestureCase{"PanOneStep",
                     [](ZoomGestures& t) {
                       // A pan drag records one zoZoom and one undo entry but, with HoldOnPan off,
                       // no hold.
                       t.Display().SetNavigateMode(TKvDisplayNavigateMode::nmPan);
                       t.Drag({200, 100}, {300, 100});
                     },
                     1,
                     0,
                     {Op::zoZoom},
                     false,
                     true}),
    [](const testing::TestParamInfo<TGestureCase>& info) { return info.param.Name; });

TEST_F(ZoomFixture, ADragGivesTheWindowOfTheMarkedPixels) {
  Drag({100, 50}, {200, 150});
  // X: [min + (p1 - a) s, min + (p2 + 1 - a) s] with s = 1024 / 450.
  // Y: [min + (b - 2 - p2) s, max - (p1 - a) s] with s = 2000 / 280.
  const double sx = 1024.0 / 450, sy = 2000.0 / 280;
  // With p1 = 100, p2 = 200, a = 0 and b = 280: X ≈ [227.56, 457.39], the +1 taking in the end
  // pixel; Y = -1000 + 128 sy ≈ -85.71 up to 1000 - 50 sy ≈ 642.86.
  ExpectWindow({100 * sx, 201 * sx, -1000 + 128 * sy, 1000 - 50 * sy});
}

TEST_F(ZoomFixture, ADragMarkedBackwardsGivesTheSameWindow) {
  // The corners are sorted, so the order in which they are marked does not matter.
  Drag({200, 150}, {100, 50});
  const double sx = 1024.0 / 450, sy = 2000.0 / 280;
  ExpectWindow({100 * sx, 201 * sx, -1000 + 128 * sy, 1000 - 50 * sy});
}

TEST_F(ZoomFixture, AReversedAxisZoomsTheRegionTheUserMarked) {
  Chart->XAxis()->SetReversed(true);
  Chart->YAxis()->SetReversed(true);
  // Layout again after the reversal so that the drag maps pixels through the reversed axes.
  LayoutViews(Chart->Views(), Width, Height);
  Drag({100, 50}, {200, 150});
  // X now falls from 1024 at the left: pixels 100 … 200 show 1024 - 201 s … 1024 - 100 s.
  // Y now rises downwards: pixels 50 … 150 show -1000 + 50 s … -1000 + 150 s.
  const double sx = 1024.0 / 450, sy = 2000.0 / 280;
  // X ≈ [566.61, 796.44], Y ≈ [-642.86, 71.43].
  ExpectWindow({(450 - 1 - 200) * sx, (450 - 100) * sx, -1000 + 50 * sy, -1000 + 150 * sy});
}

TEST_F(ZoomFixture, OnALogarithmicAxisTheWindowIsWhatWasDrawnAtTheMarkedPixels) {
  Chart->YAxis()->Min()->SetValue(1);
  Chart->YAxis()->Max()->SetValue(10000);
  Chart->YAxis()->SetScaleMode(TKvScaleMode::smLogarithmic);
  LayoutViews(Chart->Views(), Width, Height);
  // The mapping is taken after layout, so it is the one the picture was drawn with.
  const TKvAxisMapping drawn = Chart->YAxis()->GetMapping();
  // Pixel 150 lies lower, so it shows the smaller value; a linear reading would be far off.
  const double low = drawn.ToValue(150), high = drawn.ToValue(50);
  // This guard ensures a linear reading of the same pixels would differ clearly, so the check
  // below can tell the two apart.
  ASSERT_GT(high / low, 5.0);
  Drag({100, 50}, {200, 150});
  // Relative tolerance, since on a log axis the values span several orders of magnitude.
  EXPECT_NEAR(Chart->YAxis()->GetVisibleMin(), low, low * 1e-12);
  EXPECT_NEAR(Chart->YAxis()->GetVisibleMax(), high, high * 1e-12);
}

TEST_F(ZoomFixture, OneDirectionModesLeaveTheOtherRangeAsItWas) {
  Chart->Zooming()->SetMode(TKvDisplayZoomMode::zmXAxis);
  Drag({100, 50}, {200, 150});
  const double sx = 1024.0 / 450, sy = 2000.0 / 280;
  ExpectWindow({100 * sx, 201 * sx, -1000, 1000});
  // ZoomOff in between, so the Y-only drag starts from the full window.
  Chart->ZoomOff();
  Chart->Zooming()->SetMode(TKvDisplayZoomMode::zmYAxis);
  Drag({100, 50}, {200, 150});
  ExpectWindow({0, 1024, -1000 + 128 * sy, 1000 - 50 * sy});
}

TEST_F(ZoomFixture, TheWheelKeepsTheValueUnderThePointerAndUndoesInOneStep) {
  const QPoint pointer(300, 70);
  // The value under the pointer on a linear mapping over the whole view; at the start it is X 1024
  // · 300 / 450 ≈ 682.67 and Y 1000 - 2000 · 70 / 280 = 500.
  const auto under = [&](const TWindow& w) {
    return std::pair{w.XMin + (w.XMax - w.XMin) * pointer.x() / Width,
                     w.YMax - (w.YMax - w.YMin) * pointer.y() / Height};
  };
  const auto before = under(Visible());
  for (int i = 0; i < 3; ++i) Wheel(pointer.x(), pointer.y(), true);
  const TWindow zoomed = Visible();
  // Each notch scales the span by 0.9: 1024 · 0.729 = 746.496.
  EXPECT_NEAR(zoomed.XMax - zoomed.XMin, 1024 * 0.9 * 0.9 * 0.9, 1e-9);
  const auto after = under(zoomed);
  EXPECT_NEAR(after.first, before.first, 1e-9);
  EXPECT_NEAR(after.second, before.second, 1e-9);
  // A single undo goes back past all three notches.
  Chart->ZoomPrevious();
  ExpectWindow(Start);
  EXPECT_FALSE(Chart->IsZoomed());
}

TEST_F(ZoomFixture, TheWheelOverAnAxisZoomsThatAxisAlone) {
  // Showing the X axis gives it room below the data view, which the assertion checks.
  Chart->XAxis()->SetVisible(true);
  LayoutViews(Chart->Views(), Width, Height);
  const TKvRect view = Chart->DataView()->GetRect(), axis = Chart->XAxis()->GetRect();
  ASSERT_GT(axis.Top, view.Top);
  const int x = view.Left + (view.Right - view.Left) * 3 / 4;
  const double under = 1024.0 * (x - view.Left) / (view.Right - view.Left);
  // Two pixels inside the axis rectangle, so the wheel acts on that axis alone.
  Wheel(x, axis.Top + 2, true);
  Wheel(x, axis.Top + 2, true);
  const TWindow shown = Visible();
  // Two notches: 1024 · 0.81 = 829.44, still centred on the value that was under x.
  EXPECT_NEAR(shown.XMax - shown.XMin, 1024 * 0.81, 1e-9);
  EXPECT_NEAR(shown.XMin + (shown.XMax - shown.XMin) * (x - view.Left) / (view.Right - view.Left), under, 1e-9);
  EXPECT_FALSE(Chart->YAxis()->IsZoomed());
  EXPECT_EQ(Chart->UndoList().Count(), 1u);
  EXPECT_EQ(Events, (std::vector{TKvZoomOperation::zoMouseWheel, TKvZoomOperation::zoMouseWheel}));
}

TEST_F(ZoomFixture, PlusThenMinusReturnsToTheStart) {
  Key(Qt::Key_Plus, "+");
  // The + key halves both spans about their centres: X 512 wide around 512, Y 1000 wide around 0.
  ExpectWindow({256, 768, -500, 500});
  Key(Qt::Key_Minus, "-");
  ExpectWindow(Start);
}

TEST_F(ZoomFixture, KeysDoNothingWithKeyboardZoomOff) {
  // With keyboard zoom off the key changes no window and raises no event.
  Chart->Zooming()->SetKeyboardZoom(false);
  Key(Qt::Key_Plus, "+");
  ExpectWindow(Start);
  EXPECT_TRUE(Events.empty());
}

TEST_F(ZoomFixture, TheHistoryKeepsTheLatestHundred) {
  // Arguments are Y then X; 101 zooms would leave 101 snapshots, and the list keeps MaxCount of
  // them.
  for (int i = 0; i <= 100; ++i) Chart->ZoomToValues(-1000 + i, 1000, i, 1024);
  EXPECT_EQ(Chart->UndoList().Count(), TKvDisplayZoomList::MaxCount);
  // The oldest (the unzoomed start) went first: undoing everything ends at the first zoom.
  for (int i = 0; i < 100; ++i) Chart->ZoomPrevious();
  EXPECT_TRUE(Chart->UndoList().Empty());
  // The oldest kept snapshot is the window before zoom i = 1, that is zoom 0's own window, the
  // same as Start; IsZoomed stays true because it is still a zoom.
  ExpectWindow({0, 1024, -1000, 1000});
  EXPECT_TRUE(Chart->IsZoomed());
}

TEST_F(ZoomFixture, APanMovesTheContentWithThePointerAndStopsAtTheDataEnd) {
  // X 200 … 400 with Y unchanged, leaving room to pan in both directions.
  Chart->ZoomToValues(false, -1000, 1000, 200, 400);
  Chart->SetNavigateMode(TKvDisplayNavigateMode::nmPan);
  // 100 pixels to the right over a view 449 pixels wide: the content follows, X falls by
  // 200 × 100 / 449.
  Drag({200, 100}, {300, 100});
  // ≈ 44.54, so X ≈ 155.46 … 355.46.
  const double shift = 200.0 * 100 / 449;
  ExpectWindow({200 - shift, 400 - shift, -1000, 1000});
  // Far to the right twice: X stops at 0.
  Drag({100, 100}, {449, 100});
  Drag({100, 100}, {449, 100});
  ExpectWindow({0, 200, -1000, 1000});
}

TEST_F(ZoomFixture, PanningWithHoldOnPanHoldsOnTheFirstStep) {
  Chart->Zooming()->SetHoldOnPan(true);
  Chart->SetNavigateMode(TKvDisplayNavigateMode::nmPan);
  Mouse(QEvent::MouseButtonPress, 200, 100);
  // The press alone does not hold; the first move of the pan does.
  EXPECT_FALSE(Chart->ZoomHold());
  Mouse(QEvent::MouseMove, 210, 110);
  EXPECT_TRUE(Chart->ZoomHold());
  Mouse(QEvent::MouseMove, 220, 120);
  Mouse(QEvent::MouseButtonRelease, 220, 120);
  // The whole pan, however many moves, is one undo entry and one event.
  EXPECT_EQ(Chart->UndoList().Count(), 1u);
  EXPECT_EQ(Events, std::vector{TKvZoomOperation::zoZoom});
}

TEST_F(ZoomFixture, ElevenHundredMinusPressesLeaveFiniteRangesAndAPicture) {
  // 1100 doublings of 2000 would overflow a double, so the span must stop at MaxZoomSpan, yet
  // still be above 1e299.
  for (int i = 0; i < 1100; ++i) Key(Qt::Key_Minus, "-");
  const TWindow shown = Visible();
  for (double value : {shown.XMin, shown.XMax, shown.YMin, shown.YMax}) EXPECT_TRUE(std::isfinite(value));
  EXPECT_LE(shown.YMax - shown.YMin, TKvDisplayAxis::MaxZoomSpan);
  EXPECT_GT(shown.YMax - shown.YMin, 1e299);
  const QImage picture = Expose(*Chart);
  EXPECT_FALSE(picture.isNull());
  // Zooming in from there still works.
  Key(Qt::Key_Plus, "+");
  // Zooming in halves even the capped span; the tolerance is relative to its size.
  EXPECT_NEAR(Visible().YMax - Visible().YMin, (shown.YMax - shown.YMin) / 2, (shown.YMax - shown.YMin) * 1e-12);
}

TEST_F(ZoomFixture, TheZoomEntryPointRefusesWindowsThatAreNotFinite) {
  Chart->ZoomToValues(-1000, 1000, 0, 512);
  // Infinite and NaN ends are refused, so the window from the previous call stays.
  Chart->ZoomToValues(-INFINITY, NAN, 0, 1e301);
  ExpectWindow({0, 512, -1000, 1000});
}

TEST_F(ZoomFixture, DataThatArrivesDuringADragIsCommittedWhenItEnds) {
  Mouse(QEvent::MouseButtonPress, 100, 50);
  Mouse(QEvent::MouseMove, 102, 52);
  // Data delivered mid-drag is held: the refresh reports nothing and nothing is committed.
  Chart->Deliver(-5, 5);
  EXPECT_FALSE(Chart->Refresh());
  EXPECT_FALSE(Chart->Committed());
  // The release commits what was held, so the first value delivered, -5, arrives.
  Mouse(QEvent::MouseButtonRelease, 102, 52);
  ASSERT_TRUE(Chart->Committed());
  EXPECT_EQ(Chart->Committed()->first, -5);
}

TEST_F(ZoomFixture, FocusLostMidDragResumesTheRefresh) {
  Mouse(QEvent::MouseButtonPress, 100, 50);
  Mouse(QEvent::MouseMove, 200, 150);
  // The drag holds intake; losing focus releases it and commits the held delivery.
  EXPECT_TRUE(Chart->IntakeHeld());
  Chart->Deliver(-7, 7);
  LoseFocus();
  EXPECT_FALSE(Chart->IntakeHeld());
  ASSERT_TRUE(Chart->Committed());
  EXPECT_EQ(Chart->Committed()->second, 7);
  Chart->Deliver(-8, 8);
  // After the focus loss deliveries refresh normally again.
  EXPECT_TRUE(Chart->Refresh());
}

TEST_F(ZoomFixture, AResizeOrAViewChangeMidDragCancelsIt) {
  const std::vector<std::function<void()>> interruptions = {
      [&] {
        // A hidden widget hears of its new size only when shown; the window sends this.
        QResizeEvent resize(QSize(Width - 10, Height), QSize(Width, Height));
        QApplication::sendEvent(Chart.get(), &resize);
      },
      [&] { Chart->SetNavigateMode(TKvDisplayNavigateMode::nmPan); },
      [&] { Chart->YAxis()->AdditionalAxes()->Add(); },
  };
  // Each pass starts a drag, interrupts it, checks that both gesture and intake are released,
  // releases the mouse and restores zoom mode, because the second interruption switches to pan.
  for (const auto& interrupt : interruptions) {
    Mouse(QEvent::MouseButtonPress, 100, 50);
    Mouse(QEvent::MouseMove, 200, 150);
    interrupt();
    EXPECT_FALSE(Chart->ZoomGesture().Dragging());
    EXPECT_FALSE(Chart->IntakeHeld());
    Mouse(QEvent::MouseButtonRelease, 200, 150);
    Chart->SetNavigateMode(TKvDisplayNavigateMode::nmZoom);
  }
  // None of the three cancelled drags leaves history or a zoom.
  EXPECT_TRUE(Chart->UndoList().Empty());
  EXPECT_FALSE(Chart->IsZoomed());
}

TEST_F(ZoomFixture, TheBandIsDrawnOverTheCachedPictureWithoutPaintingItAgain) {
  // The mouse enters first, and the picture is painted once with it inside.
  Mouse(QEvent::MouseMove, 90, 40);
  Expose(*Chart);
  Mouse(QEvent::MouseButtonPress, 100, 50);
  Mouse(QEvent::MouseMove, 200, 150);
  EXPECT_FALSE(Chart->BitmapDirty());
  const QImage shown = Expose(*Chart);
  // White outline from (100, 50) to (200, 150), nothing inside it; the cached picture has none.
  for (const QPoint corner : {QPoint(100, 50), QPoint(200, 50), QPoint(100, 150), QPoint(200, 150)}) {
    EXPECT_EQ(Rgb(shown, corner.x(), corner.y()), 0xFFFFFFu);
    // The cached picture has no white at the corners, so the band exists only in the shown image.
    EXPECT_NE(Rgb(Chart->OffscreenImage(), corner.x(), corner.y()), 0xFFFFFFu);
  }
  EXPECT_NE(Rgb(shown, 150, 100), 0xFFFFFFu);
  // One pixel beyond the corner is not white, so the band ends at the marked pixel.
  EXPECT_NE(Rgb(shown, 201, 151), 0xFFFFFFu);
  Mouse(QEvent::MouseButtonRelease, 200, 150);
}

TEST_F(ZoomFixture, InXModeTheBandIsTwoVerticalLines) {
  Chart->Zooming()->SetMode(TKvDisplayZoomMode::zmXAxis);
  Expose(*Chart);
  Mouse(QEvent::MouseButtonPress, 100, 50);
  Mouse(QEvent::MouseMove, 200, 150);
  const QImage shown = Expose(*Chart);
  for (const int x : {100, 200})
    for (const int y : {0, 100, Height - 1}) EXPECT_EQ(Rgb(shown, x, y), 0xFFFFFFu) << x << ", " << y;
  EXPECT_NE(Rgb(shown, 150, 50), 0xFFFFFFu);
  Mouse(QEvent::MouseButtonRelease, 200, 150);
}

TEST_F(ZoomFixture, RestoringSkipsAnAxisDeletedSinceTheSnapshot) {
  TKvAdditionalYAxes& more = *Chart->YAxis()->AdditionalAxes();
  // The added axis is zoomed along with the rest by each ZoomBy.
  more.Add();
  Chart->ZoomBy(0.5);
  Chart->ZoomBy(0.5);
  ASSERT_TRUE(more.AxisAt(0).IsZoomed());
  more.Delete(0);
  // A new axis, maybe at the old one's address, is not the one the snapshots name.
  more.Add();
  Chart->ZoomPrevious();
  EXPECT_FALSE(more.AxisAt(0).IsZoomed());
  // The window after the first ZoomBy(0.5), the same as one + key: halving about the centre.
  ExpectWindow({256, 768, -500, 500});
  Chart->ZoomPrevious();
  ExpectWindow(Start);
}

TEST(WaterfallZoom, GoesThroughTheSameCheckedEntryPoint) {
  // Not prepared by the fixture, so the spans are the waterfall's own defaults.
  TPtr<TKvWaterfall> waterfall(new TKvWaterfall(nullptr));
  waterfall->SetBounds(0, 0, Width, Height);
  const double span = waterfall->YAxis()->GetVisibleMax() - waterfall->YAxis()->GetVisibleMin();
  waterfall->ZoomBy(0.5);
  EXPECT_TRUE(waterfall->IsZoomed());
  EXPECT_NEAR(waterfall->YAxis()->GetVisibleMax() - waterfall->YAxis()->GetVisibleMin(), span / 2, 1e-9);
  for (int i = 0; i < 1100; ++i) {
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    QApplication::sendEvent(waterfall.get(), &minus);
  }
  for (const TKvDisplayAxis* axis :
       std::initializer_list<const TKvDisplayAxis*>{waterfall->XAxis(), waterfall->YAxis()}) {
    EXPECT_TRUE(std::isfinite(axis->GetVisibleMin()));
    EXPECT_TRUE(std::isfinite(axis->GetVisibleMax()));
    // Both axes are held to the same cap as the chart's.
    EXPECT_LE(axis->GetVisibleMax() - axis->GetVisibleMin(), TKvDisplayAxis::MaxZoomSpan);
  }
  EXPECT_FALSE(Expose(*waterfall).isNull());
  waterfall->ZoomOff();
  EXPECT_FALSE(waterfall->IsZoomed());
}

TEST(ZoomStorage, EveryZoomSettingAndTheNavigateModeSurviveTheLayout) {
  TPtr<TZoomChart> chart(new TZoomChart(nullptr));
  TKvDisplayZoom& zooming = *chart->Zooming();
  zooming.SetMouseZoom(false);
  zooming.SetKeyboardZoom(false);
  zooming.SetSelectionColor(clYellow);
  zooming.SetMouseWheelEnabled(false);
  zooming.SetHoldOnZoom(false);
  zooming.SetHoldOnPan(true);
  zooming.SetMode(TKvDisplayZoomMode::zmYAxis);
  chart->SetNavigateMode(TKvDisplayNavigateMode::nmPan);
  const std::string text = TLayoutWriter::WriteRoot(*chart);
  TPtr<TZoomChart> read(new TZoomChart(nullptr));
  TLayoutReader::ReadRoot(*read, text);
  const TKvDisplayZoom& back = *read->Zooming();
  EXPECT_FALSE(back.MouseZoom());
  EXPECT_FALSE(back.KeyboardZoom());
  EXPECT_EQ(back.SelectionColor(), clYellow);
  EXPECT_FALSE(back.MouseWheelEnabled());
  EXPECT_FALSE(back.HoldOnZoom());
  EXPECT_TRUE(back.HoldOnPan());
  EXPECT_EQ(back.Mode(), TKvDisplayZoomMode::zmYAxis);
  EXPECT_EQ(read->NavigateMode(), TKvDisplayNavigateMode::nmPan);
  // Writing the read chart gives the same text, so nothing was lost or added on the way back.
  EXPECT_EQ(TLayoutWriter::WriteRoot(*read), text);
}

TEST(ZoomInStep, TwoDisplaysThatFollowEachOtherDoNotRecurse) {
  TPtr<TZoomChart> first(new TZoomChart(nullptr)), second(new TZoomChart(nullptr));
  std::vector<TKvZoomOperation> ignored;
  ZoomFixture::Prepare(*first, ignored);
  ZoomFixture::Prepare(*second, ignored);
  int calls = 0;
  const auto follow = [&calls](TZoomChart& other) {
    return [&calls, &other](TObject*, TKvZoomOperation, const TKvRealRanges& r) {
      ++calls;
      // Stops a runaway exchange before it can recurse without end.
      ASSERT_LT(calls, 10);
      other.ZoomToValues(false, r.YMin, r.YMax, r.XMin, r.XMax);
    };
  };
  first->OnZoomChanged = follow(*second);
  second->OnZoomChanged = follow(*first);
  first->ZoomBy(0.5);
  // The first zoom raises the first handler, which zooms the second; the second's handler zooms
  // the first back, and that raises no third event.
  EXPECT_EQ(calls, 2);
  // The second chart now shows the first's halved window: X from 256, Y up to 500.
  EXPECT_EQ(second->XAxis()->ZoomMin(), 256);
  EXPECT_EQ(second->YAxis()->ZoomMax(), 500);
}

}  // namespace
