/*
 * Maps marker shapes to their published names and turns a shape, centre and half size into canvas
 * drawing calls or a mouse hit rectangle. PaintMarkerShape and MarkerHitBox switch on the same
 * enum but size their areas separately: painting uses the half size as given, while hit testing
 * raises it to at least 3 and gives point, plus and cross a fixed box. Small helpers draw the
 * triangle, plus and cross figures that several cases share.
 */
#include "display/markers/KvMarkerShape.h"

#include "display/base/KvCanvas.h"

#include <algorithm>
#include <array>

const TEnumNames<TKvDisplayMarkerShape>& MarkerShapeNames() {
  using S = TKvDisplayMarkerShape;
  // Built once on the first call; the returned reference stays valid for the life of the program.
  static const TEnumNames<S> names = {{S::msPoint, "msPoint"},
                                      {S::msCircle, "msCircle"},
                                      {S::msSquare, "msSquare"},
                                      {S::msDiamond, "msDiamond"},
                                      {S::msPlus, "msPlus"},
                                      {S::msCross, "msCross"},
                                      {S::msStar, "msStar"},
                                      {S::msTriangleUp, "msTriangleUp"},
                                      {S::msTriangleDown, "msTriangleDown"},
                                      {S::msTriangleLeft, "msTriangleLeft"},
                                      {S::msTriangleRight, "msTriangleRight"},
                                      {S::msHLine, "msHLine"},
                                      {S::msVLine, "msVLine"}};
  return names;
}

namespace {

void Triangle(TKvCanvas& canvas, QPoint a, QPoint b, QPoint c) {
  const std::array<QPoint, 3> corners = {a, b, c};
  canvas.Polygon(corners.data(), int(corners.size()));
}

// Lines leave out their last pixel, so each ends one past the box's far edge.
void Plus(TKvCanvas& canvas, int x, int y, int s) {
  // Example with s = 3 at (10, 10): the vertical line runs from y 7 to an excluded end at 14, so
  // it lights 7 through 13, the same 7 pixels that the box covers.
  canvas.Line(x, y - s, x, y + s + 1);
  canvas.Line(x - s, y, x + s + 1, y);
}

void Cross(TKvCanvas& canvas, int x, int y, int s) {
  canvas.Line(x - s, y - s, x + s + 1, y + s + 1);
  // The rising diagonal ends at (x+s+1, y-s-1), one step past the top-right corner, so that the
  // excluded end pixel lies outside the box.
  canvas.Line(x - s, y + s, x + s + 1, y - s - 1);
}

}  // namespace

void PaintMarkerShape(TKvCanvas& canvas, TKvDisplayMarkerShape shape, int x, int y, int size, bool vertical) {
  using S = TKvDisplayMarkerShape;
  const int s = size;
  // Right and bottom lie one past the last pixel; with s = 3 at (10, 10) the box spans 7 to 14,
  // which is 7 pixels each way.
  const TKvRect box{x - s, y - s, x + s + 1, y + s + 1};
  // Only the two line shapes swap; the triangles keep their direction in either orientation.
  if (vertical && shape == S::msHLine) shape = S::msVLine;
  else if (vertical && shape == S::msVLine) shape = S::msHLine;
  switch (shape) {
    // A line one pixel long lights only (x, y) in the pen colour; the size plays no part.
    case S::msPoint: canvas.Line(x, y, x + 1, y); break;
    case S::msCircle: canvas.Ellipse(box); break;
    case S::msSquare: canvas.Rectangle(box); break;
    case S::msDiamond: {
      const std::array<QPoint, 4> corners = {QPoint(x, y - s), QPoint(x + s, y), QPoint(x, y + s), QPoint(x - s, y)};
      canvas.Polygon(corners.data(), int(corners.size()));
      break;
    }
    case S::msPlus: Plus(canvas, x, y, s); break;
    case S::msCross: Cross(canvas, x, y, s); break;
    case S::msStar:
      Plus(canvas, x, y, s);
      Cross(canvas, x, y, s);
      break;
    // The tip sits at (x, y) and the base lies 2s away, 2s wide; with s = 3 at (10, 10) the up
    // triangle spans (7, 16) to (13, 16), below its tip.
    case S::msTriangleUp: Triangle(canvas, {x, y}, {x - s, y + 2 * s}, {x + s, y + 2 * s}); break;
    case S::msTriangleDown: Triangle(canvas, {x, y}, {x - s, y - 2 * s}, {x + s, y - 2 * s}); break;
    case S::msTriangleLeft: Triangle(canvas, {x, y}, {x + 2 * s, y - s}, {x + 2 * s, y + s}); break;
    case S::msTriangleRight: Triangle(canvas, {x, y}, {x - 2 * s, y - s}, {x - 2 * s, y + s}); break;
    case S::msHLine: canvas.Line(x - s, y, x + s + 1, y); break;
    case S::msVLine: canvas.Line(x, y - s, x, y + s + 1); break;
  }
}

TKvRect MarkerHitBox(TKvDisplayMarkerShape shape, int x, int y, int size) {
  using S = TKvDisplayMarkerShape;
  // A size of 0 or 1 still gets 3, so the default box is 7 pixels wide.
  const int d = std::max(size, 3);
  // Inclusive corners; the rectangle's right and bottom lie one past them.
  const auto box = [](int left, int top, int right, int bottom) { return TKvRect{left, top, right + 1, bottom + 1}; };
  switch (shape) {
    case S::msPoint:
    case S::msPlus:
    // These three keep a box of 3 on each side of the centre whatever the size.
    case S::msCross: return box(x - 3, y - 3, x + 3, y + 3);
    // Triangle boxes start at the tip and reach 2d along the body, as the painted triangle does.
    case S::msTriangleUp: return box(x - d, y, x + d, y + 2 * d);
    case S::msTriangleDown: return box(x - d, y - 2 * d, x + d, y);
    case S::msTriangleLeft: return box(x, y - d, x + 2 * d, y + d);
    case S::msTriangleRight: return box(x - 2 * d, y - d, x, y + d);
    // The line shapes are d long and 3 across; this box does not turn with a vertical display.
    case S::msHLine: return box(x - d, y - 3, x + d, y + 3);
    case S::msVLine: return box(x - 3, y - d, x + 3, y + d);
    // Circle, square, diamond and star take a square box of d on each side.
    default: return box(x - d, y - d, x + d, y + d);
  }
}
