// The note table as a live display: the chain's sound analysed in the table's own groups, the
// sounding cells tinted, the detected note's cell framed and its pitch read out beside the lists.
#include "RunningChainKit.h"

namespace {

class LiveTable : public RunningChain {
protected:
  std::string ReadOut() const { return Form->PitchLabel->Caption(); }
  // Waits, with the window's events running, until the read-out begins with `note`.
  bool WaitForNote(const std::string& note) {
    return QTest::qWaitFor([&] { return ReadOut().rfind(note, 0) == 0; }, 60000);
  }
  // Above the cell's text: `inset` pixels below its top edge, at three quarters of its width.
  QColor PixelInside(const QImage& image, int col, int row, int inset) {
    const QRect cell = Grid().CellRect(col, row);
    return image.pixelColor(cell.left() + cell.width() * 3 / 4, cell.top() + inset);
  }
  // The mean colour inside the cell's frames, text and all: a dark text darkens every channel alike.
  QColor FillOf(const QImage& image, int col, int row) {
    const QRect inside = Grid().CellRect(col, row).adjusted(7, 7, -7, -7);
    double red = 0, green = 0, blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        red += pixel.red();
        green += pixel.green();
        blue += pixel.blue();
      }
    const double count = double(inside.width()) * inside.height();
    return QColor(int(red / count), int(green / count), int(blue / count));
  }
  static bool Blue(const QColor& colour) { return colour.blue() > colour.red() + 40; }
  static bool Yellowish(const QColor& colour) {
    return colour.red() > 160 && colour.green() > 160 && colour.blue() < 80;
  }
};

TEST_F(LiveTable, TheTestSignalsLightTheirCellsAndTrackBarOneMovesTheLitNote) {
  ShowCounting();
  // The 520 Hz generator: C5 (523.25 Hz), 11 cents low.
  ASSERT_TRUE(WaitForNote("До5")) << ReadOut();
  EXPECT_EQ(ReadOut(), "До5  520.0 Hz  -11 cents");
  QImage image = RenderGrid();
  EXPECT_TRUE(Blue(FillOf(image, 6, 0))) << FillOf(image, 6, 0).name().toStdString();
  const QColor frame = PixelInside(image, 6, 0, 5);
  EXPECT_TRUE(frame.red() > 150 && frame.green() < 60 && frame.blue() < 60) << frame.name().toStdString();
  // The 10000 Hz generator lights D#9; a silent cell stays white.
  EXPECT_TRUE(Blue(FillOf(image, 10, 3)));
  EXPECT_FALSE(Blue(FillOf(image, 7, 2)));

  // 700 Hz: F5, a group's end, lit inside its yellow frame.
  Form->TrackBar1->SetPosition(70);
  ASSERT_TRUE(WaitForNote("Фа5")) << ReadOut();
  EXPECT_EQ(ReadOut(), "Фа5  700.0 Hz  +4 cents");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Blue(FillOf(RenderGrid(), 6, 5)); }, 60000));
  image = RenderGrid();
  EXPECT_TRUE(Yellowish(PixelInside(image, 6, 5, 3))) << PixelInside(image, 6, 5, 3).name().toStdString();
  EXPECT_EQ(PixelInside(image, 6, 5, 5).red(), 200);
  // The cell of C5 is neither lit nor framed any more.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Blue(FillOf(RenderGrid(), 6, 0)); }, 60000));
  EXPECT_EQ(PixelInside(RenderGrid(), 6, 0, 5), QColor(Qt::white));

  // Stopped, nothing is read out and nothing stays lit.
  Form->StopButtonClick(nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ReadOut().empty(); }, 60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Yellowish(FillOf(RenderGrid(), 6, 5)); }, 60000));
}

TEST_F(LiveTable, ATableOfAnotherRateThanTheStreamLightsNothing) {
  ShowCounting();
  ASSERT_TRUE(WaitForNote("До5"));
  // 8000 Hz: the table of another rate; the pitch is still read out.
  PickFormat(0);
  ASSERT_EQ(Grid().ColCount(), 9);
  QTest::qWait(300);
  const QImage image = RenderGrid();
  for (int col = 1; col < Grid().ColCount(); ++col)
    for (int row = 0; row < 12; ++row)
      if (col != Grid().Col() || row != Grid().Row()) {
        EXPECT_FALSE(Blue(FillOf(image, col, row))) << col << " " << row;
      }
  EXPECT_EQ(ReadOut(), "До5  520.0 Hz  -11 cents");
}

}  // namespace
