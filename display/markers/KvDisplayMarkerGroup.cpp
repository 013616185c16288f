/*
 * A group of markers that share a pen, brush, shape, size and label settings. Each setter acts
 * only on a real change and then calls Changed. SetUp loads the group's pen and brush onto the
 * canvas before a shape is drawn. Vertical layouts are handled by swapping x and y: HitBox
 * transposes its box, and PaintMarker passes the flag on to the shape painter.
 */
#include "display/markers/KvDisplayMarkerGroup.h"

#include "display/base/KvCanvas.h"
#include "display/base/KvDataDisplay.h"

#include <algorithm>

const TClassInfo& TKvDisplayMarkerGroup::StaticClassInfo() {
  return DefineClass<TKvDisplayMarkerGroup, TKvDisplayCollectionItem>(
      "TKvDisplayMarkerGroup", [](TPublished<TKvDisplayMarkerGroup>& p) {
        using C = TKvDisplayMarkerGroup;
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true)
            .Object("Pen", &C::Pen_)
            .Object("Brush", &C::Brush_)
            .Enumeration("Shape", MarkerShapeNames(), &C::Shape, &C::SetShape, TKvDisplayMarkerShape::msPlus)
            .Integer("Size", &C::Size, &C::SetSize, 3)
            .Object("Labels", &C::Labels_);
      });
}

TKvDisplayMarkerGroup::TKvDisplayMarkerGroup(TCollection& collection, TKvDataDisplay& display, TColor colour)
    : TKvDisplayCollectionItem(collection, display), Pen_(colour), Brush_(colour), Labels_(display, this) {
  // Edits to the pen or brush go through Changed, just as the setters do.
  Pen_.OnChange = [this](TObject*) { Changed(); };
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

void TKvDisplayMarkerGroup::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed();
}

void TKvDisplayMarkerGroup::SetShape(TKvDisplayMarkerShape shape) {
  if (shape == Shape_) return;
  Shape_ = shape;
  Changed();
}

void TKvDisplayMarkerGroup::SetSize(int32_t size) {
  // The clamp comes before the comparison, so a negative size becomes 0, and a request that clamps
  // to the current size changes nothing.
  size = std::clamp(size, 0, MaxSize);
  if (size == Size_) return;
  Size_ = size;
  Changed();
}

void TKvDisplayMarkerGroup::SetUp(TKvCanvas& canvas) const {
  canvas.SetPen(Pen_);
  canvas.SetBrush(Brush_);
}

TKvRect TKvDisplayMarkerGroup::HitBox(int x, int y, bool vertical) const {
  if (!vertical) return MarkerHitBox(Shape_, x, y, Size_);
  // The box is computed with x and y swapped and then transposed back, so its left and right come
  // from the turned top and bottom.
  const TKvRect turned = MarkerHitBox(Shape_, y, x, Size_);
  return {turned.Top, turned.Left, turned.Bottom, turned.Right};
}

bool TKvDisplayMarkerGroup::DrawLegendSample(TKvCanvas& canvas, int x, int y) const {
  SetUp(canvas);
  PaintMarkerShape(canvas, Shape_, x + 6, y, Size_, false);
  return true;
}

namespace {

bool IsLineShape(TKvDisplayMarkerShape shape) {
  using S = TKvDisplayMarkerShape;
  return shape == S::msPlus || shape == S::msCross || shape == S::msStar || shape == S::msHLine || shape == S::msVLine;
}

}  // namespace

void TKvDisplayMarkerGroup::PaintMarker(TKvCanvas& canvas, int x, int y, bool vertical, const TColor* highlight,
                                        const std::string& text) const {
  // A highlight is drawn first, one size larger, and the normal marker is drawn over it, leaving a
  // rim. Line shapes have no area for the brush to fill, so their pen is widened by 2 instead.
  if (highlight) {
    canvas.SetPen(*highlight, Pen_.Width() + (IsLineShape(Shape_) ? 2 : 0));
    canvas.SetBrush(*highlight);
    PaintMarkerShape(canvas, Shape_, x, y, Size_ + 1, vertical);
  }
  SetUp(canvas);
  PaintMarkerShape(canvas, Shape_, x, y, Size_, vertical);
  if (!Labels_.Visible()) return;
  canvas.SetFont(*Labels_.Font());
  canvas.SetClearBrush();
  // The label starts 4 pixels right of the marker, one text line above its centre.
  canvas.TextOut(x + 4, y - canvas.TextHeight(), text);
}
