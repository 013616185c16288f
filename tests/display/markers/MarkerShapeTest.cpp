/*
 * Checks the marker shapes in two ways: the hit box that MarkerHitBox gives for a shape and size
 * around (20, 20), and the pixels that PaintMarkerShape sets on a 40 × 40 black image drawn with a
 * white pen and a red brush. Each test walks a table of cases. SCOPED_TRACE labels each case with
 * the shape's entry in MarkerShapeNames, looked up by the enum's value.
 */
#include "display/base/KvCanvas.h"
#include "display/markers/KvMarkerShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = TKvDisplayMarkerShape;

// Inclusive corners of a hit box around (20, 20).
struct THitCase {
  S Shape;
  int Size;
  int Left, Top, Right, Bottom;
};

// The table shows the sizing rule. A circle of size 5 spans 15 … 25, five pixels either side. At
// size 1 it spans 17 … 23, three either side. Point and plus stay at 17 … 23 even at size 8.
// Triangles start at the centre and reach the full size in the direction the body extends.
TEST(MarkerShape, HitBoxesFollowTheShapeAndNeverShrinkBelowThreePixels) {
  const std::vector<THitCase> cases = {
      {S::msPoint, 8, 17, 17, 23, 23},        {S::msPlus, 8, 17, 17, 23, 23},
      {S::msCross, 1, 17, 17, 23, 23},        {S::msCircle, 1, 17, 17, 23, 23},
      {S::msCircle, 5, 15, 15, 25, 25},       {S::msSquare, 5, 15, 15, 25, 25},
      {S::msDiamond, 4, 16, 16, 24, 24},      {S::msStar, 2, 17, 17, 23, 23},
      {S::msTriangleUp, 4, 16, 20, 24, 28},   {S::msTriangleDown, 4, 16, 12, 24, 20},
      {S::msTriangleLeft, 4, 20, 16, 28, 24}, {S::msTriangleRight, 4, 12, 16, 20, 24},
      {S::msHLine, 6, 14, 17, 26, 23},        {S::msVLine, 6, 17, 14, 23, 26},
      {S::msTriangleUp, 1, 17, 20, 23, 26},
  };
  for (const THitCase& c : cases) {
    SCOPED_TRACE(MarkerShapeNames()[int(c.Shape)].second + std::string(" size ") + std::to_string(c.Size));
    const TKvRect box = MarkerHitBox(c.Shape, 20, 20, c.Size);
    // Both edges belong to the box; one step past either does not.
    EXPECT_TRUE(box.Contains(c.Left, c.Top));
    // Checking both corners, and one step outward past each edge, pins the box's exact extent on
    // all four sides.
    EXPECT_TRUE(box.Contains(c.Right, c.Bottom));
    EXPECT_FALSE(box.Contains(c.Left - 1, c.Top));
    EXPECT_FALSE(box.Contains(c.Left, c.Top - 1));
    EXPECT_FALSE(box.Contains(c.Right + 1, c.Bottom));
    EXPECT_FALSE(box.Contains(c.Right, c.Bottom + 1));
  }
}

QImage Paint(S shape, int size, bool vertical) {
  // The black fill gives every untouched pixel the value 0, which the untouched checks rely on.
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  TKvCanvas canvas(painter, QPalette());
  canvas.SetPen(clWhite);
  canvas.SetBrush(clRed);
  PaintMarkerShape(canvas, shape, 20, 20, size, vertical);
  return image;
}

// An RGB32 pixel carries an opaque alpha byte, so the mask leaves just red, green and blue for the
// comparison.
uint32_t At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Pixels a shape of size 4 at (20, 20) must cover, and one it must leave alone. Filled shapes, as
// every filled polygon of the canvas, leave out their right and bottom edge pixels.
struct TPaintCase {
  S Shape;
  bool Vertical;
  std::vector<QPoint> Drawn;
  QPoint Untouched;
};

TEST(MarkerShape, EachShapeCoversItsOutlineAroundTheCentre) {
  const std::vector<TPaintCase> cases = {
      {S::msPoint, false, {{20, 20}}, {21, 20}},
      {S::msCircle, false, {{20, 16}, {20, 24}, {16, 20}, {24, 20}}, {16, 16}},
      {S::msSquare, false, {{16, 16}, {24, 24}, {16, 24}, {24, 16}}, {25, 25}},
      {S::msDiamond, false, {{20, 16}, {24, 20}, {20, 24}, {16, 20}}, {16, 16}},
      {S::msPlus, false, {{20, 16}, {20, 24}, {16, 20}, {24, 20}}, {16, 16}},
      {S::msCross, false, {{16, 16}, {24, 24}, {24, 16}, {16, 24}}, {20, 16}},
      {S::msStar, false, {{16, 16}, {24, 24}, {20, 16}, {24, 20}}, {18, 16}},
      {S::msTriangleUp, false, {{20, 20}, {16, 28}, {23, 28}}, {20, 19}},
      {S::msTriangleDown, false, {{20, 20}, {16, 12}, {23, 12}}, {20, 21}},
      {S::msTriangleLeft, false, {{20, 20}, {28, 16}, {28, 23}}, {19, 20}},
      {S::msTriangleRight, false, {{20, 20}, {12, 16}, {12, 23}}, {21, 20}},
      {S::msHLine, false, {{16, 20}, {24, 20}}, {20, 16}},
      {S::msVLine, false, {{20, 16}, {20, 24}}, {16, 20}},
      // A vertical display turns the line shapes.
      {S::msHLine, true, {{20, 16}, {20, 24}}, {16, 20}},
      {S::msVLine, true, {{16, 20}, {24, 20}}, {20, 16}},
  };
  for (const TPaintCase& c : cases) {
    SCOPED_TRACE(MarkerShapeNames()[int(c.Shape)].second + std::string(c.Vertical ? " vertical" : ""));
    // The case tables assume size 4, so a circle's outline lies at 20 ± 4.
    const QImage image = Paint(c.Shape, 4, c.Vertical);
    // Outline pixels must come out in the white pen colour.
    for (const QPoint& p : c.Drawn) EXPECT_EQ(At(image, p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_EQ(At(image, c.Untouched.x(), c.Untouched.y()), 0u);
  }
}

TEST(MarkerShape, FilledShapesTakeTheBrushInside) {
  for (S shape : {S::msCircle, S::msSquare, S::msDiamond}) {
    SCOPED_TRACE(MarkerShapeNames()[int(shape)].second);
    // 0x0000FF as a colour value is red, 0xFF0000 as a pixel.
    EXPECT_EQ(At(Paint(shape, 4, false), 20, 20), 0xFF0000u);
  }
  // A triangle pointing up spans rows 20 … 28 at size 4, so row 26 lies inside its fill and above
  // the bottom edge that filled polygons leave out.
  EXPECT_EQ(At(Paint(S::msTriangleUp, 4, false), 20, 26), 0xFF0000u);
}

}  // namespace
