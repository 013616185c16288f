// The canvas's brushes: a stored brush fills with its style, hatches leaving what lies beneath.
#include "display/base/KvCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Side = 24;

QImage Filled(TKvBrushStyle style) {
  QImage image(Side, Side, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  TKvCanvas canvas(painter, QPalette());
  const TKvBrush brush(clRed, style);
  // Its style in another colour: lime.
  canvas.SetBrush(brush, clLime);
  canvas.FillRect({0, 0, Side, Side});
  return image;
}

TEST(CanvasBrush, AStoredBrushFillsWithItsStyleInTheColourGiven) {
  using S = TKvBrushStyle;
  struct TCase {
    S Style;
    bool WholeRow, WholeColumn, Falling, Rising;
  };
  // Whole row: some row is all lime; whole column likewise. Falling: every lime pixel continues
  // down to the right ("\"); rising: up to the right ("/").
  const TCase cases[] = {
      {S::bsSolid, true, true, true, true},         {S::bsHorizontal, true, false, false, false},
      {S::bsVertical, false, true, false, false},   {S::bsFDiagonal, false, false, true, false},
      {S::bsBDiagonal, false, false, false, true},  {S::bsCross, true, true, false, false},
      {S::bsDiagCross, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Style));
    const QImage image = Filled(c.Style);
    const auto lime = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0x00FF00; };
    const auto any = [&](const std::function<bool(int, int)>& at) {
      for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
          if (at(x, y)) return true;
      return false;
    };
    bool wholeRow = false, wholeColumn = false;
    for (int i = 0; i < Side; ++i) {
      bool row = true, column = true;
      for (int j = 0; j < Side; ++j) row &= lime(j, i), column &= lime(i, j);
      wholeRow |= row, wholeColumn |= column;
    }
    const auto continues = [&](int dy) {
      for (int y = 1; y < Side - 1; ++y)
        for (int x = 0; x < Side - 1; ++x)
          if (lime(x, y) && !lime(x + 1, y + dy)) return false;
      return true;
    };
    EXPECT_TRUE(any(lime));
    // Only the solid brush hides everything beneath it.
    EXPECT_EQ(any([&](int x, int y) { return !lime(x, y); }), c.Style != S::bsSolid);
    EXPECT_EQ(wholeRow, c.WholeRow);
    EXPECT_EQ(wholeColumn, c.WholeColumn);
    EXPECT_EQ(continues(1), c.Falling);
    EXPECT_EQ(continues(-1), c.Rising);
  }
  // A clear brush fills nothing.
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    TKvCanvas canvas(painter, QPalette());
    canvas.SetBrush(TKvBrush(clRed, S::bsClear));
    canvas.FillRect({0, 0, 4, 4});
  }
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0u);
}

}  // namespace
