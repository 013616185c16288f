// Painting a display: the offscreen image and what a paint message does with it.
#include "display/base/KvCanvas.h"
#include "display/base/KvDataDisplay.h"
#include "display/base/KvDisplayView.h"
#include "display/toolbar/KvDisplayToolBar.h"
#include "display/zoom/KvZoomGesture.h"
#include "platform/ErrorHook.h"

#include <QPaintEvent>

void TKvDataDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintToDC(painter);
}

// In normal mode the cached Bitmap is repainted only when it is marked dirty, or when its logical
// size or pixel ratio differs from the control's; otherwise it is only copied. The band and the
// hold sign are drawn over the copy on every paint, so they can change without a repaint of the
// bitmap.
void TKvDataDisplay::PaintToDC(QPainter& painter) {
  // While loading or being destroyed, a paint draws nothing at all.
  if (IsLoading() || IsDestroying()) return;
  if (!ExportMode) {
    // Negative sizes are treated as 0; RepaintBitmap still makes at least one device pixel.
    const QSize size(std::max(Width(), 0), std::max(Height(), 0));
    const qreal ratio = devicePixelRatioF();
    if (BitmapDirty_ || Bitmap.deviceIndependentSize().toSize() != size || Bitmap.devicePixelRatio() != ratio) {
      // What asks for paint while this paint runs is kept for the next one.
      BitmapDirty_ = false;
      try {
        RepaintBitmap(size, ratio);
      } catch (...) {
        // The paint ends normally and the previous picture stays; the next paint tries again.
        BitmapDirty_ = true;
        // The error goes to the hook instead of leaving the paint event.
        PassErrorToHook("a display's paint");
      }
    }
  }
  painter.drawImage(QPoint(0, 0), Bitmap);
  if (!ExportMode && Gesture->ShowsBand()) {
    TKvCanvas canvas(painter, palette());
    Gesture->PaintBand(canvas);
  }
  if (!ExportMode && ZoomHold()) PaintHoldSign(painter);
}

// A 16-pixel square inset 4 from the data view's top-right corner. It is empty when there is no
// data view or the view is under 24 pixels wide or high. With Right 300 and Top 10 it is {280, 14,
// 296, 30}.
TKvRect TKvDataDisplay::HoldSignRect() const {
  constexpr int Size = 16, Inset = 4;
  const TKvDisplayView* view = GetDataView();
  if (!view) return {};
  const TKvRect data = view->GetRect();
  if (data.Width() < Size + 2 * Inset || data.Height() < Size + 2 * Inset) return {};
  return {data.Right - Inset - Size, data.Top + Inset, data.Right - Inset, data.Top + Inset + Size};
}

void TKvDataDisplay::PaintHoldSign(QPainter& painter) const {
  const TKvRect sign = HoldSignRect();
  if (sign.IsEmpty()) return;
  // Grey under white bars reads on a dark and on a light background alike.
  const QRect box(sign.Left, sign.Top, sign.Width(), sign.Height());
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(96, 96, 96));
  painter.drawRect(box);
  painter.setBrush(Qt::white);
  // For a 16-pixel box, each bar is 3 wide and 8 high and starts 4 below the top. The bars sit 3
  // and 10 pixels from the box's left edge.
  const int barWidth = box.width() / 5, barHeight = box.height() / 2, top = box.top() + box.height() / 4;
  painter.drawRect(box.left() + barWidth, top, barWidth, barHeight);
  painter.drawRect(box.right() + 1 - 2 * barWidth, top, barWidth, barHeight);
  painter.restore();
}

// Paints into Back and swaps it with Bitmap only when the paint has finished, so a throw leaves
// the old picture in Bitmap. Back is reallocated only when the device size changes.
void TKvDataDisplay::RepaintBitmap(QSize size, qreal ratio) {
  const QSize device = (size * ratio).expandedTo(QSize(1, 1));
  if (Back.size() != device) {
    Back = QImage(device, QImage::Format_RGB32);
    if (Back.isNull()) throw EKvDisplayError("Cannot create device-independant bitmap");
  }
  Back.setDevicePixelRatio(ratio);
  QPainter painter(&Back);
  if (!painter.isActive()) throw EKvDisplayError("Cannot create device context.");
  TKvCanvas canvas(painter, palette());
  PaintContent(canvas, false, {0, 0, size.width(), size.height()});
  painter.end();
  // Painted whole: it becomes the picture on screen.
  std::swap(Bitmap, Back);
}

// Without the data write lock nothing is painted. The region is the export size, not the control's
// size.
void TKvDataDisplay::PaintToCanvas(QPainter& painter) {
  const TLkLockSection section = DataLock().WriteLock();
  if (!section) return;
  TKvCanvas canvas(painter, palette());
  PaintContent(canvas, true, {0, 0, GetExportWidth(), GetExportHeight()});
}

// Each element's painter state is saved and restored, so its pen, brush or transform cannot reach
// the next element.
void TKvDataDisplay::PaintElements(QPainter& painter, int width, int height) {
  for (TKvCustomControlItem* element : Elements) {
    painter.save();
    element->PaintToGraphics(painter, width, height);
    painter.restore();
  }
}

// Only active views are painted, each under its own clip guard. A view meeting the region is
// painted fully, and any other active view gets only PaintHidden.
void TKvDataDisplay::PaintViews(TKvCanvas& canvas, bool exporting, const TKvRect& region) {
  canvas.SetBrush(Color());
  for (TKvDisplayView* view : Views()) {
    if (!view->IsActive()) continue;
    TKvClipGuard guard(canvas);
    if (view->GetRect().Intersects(region)) view->Paint(canvas, exporting, IsVertical());
    else view->PaintHidden(canvas, IsVertical());
  }
}

// Overlays are painted only for active views that meet the region, each under its own clip guard.
void TKvDataDisplay::PaintOverlays(TKvCanvas& canvas, const TKvRect& region) {
  for (TKvDisplayView* view : Views()) {
    if (!view->IsActive() || !view->GetRect().Intersects(region)) continue;
    TKvClipGuard guard(canvas);
    view->PaintOverlay(canvas);
  }
}

void TKvDataDisplay::PaintToolBar(TKvCanvas& canvas) {
  if (ToolBar_->ShouldPaint()) ToolBar_->PaintBar(canvas);
}
