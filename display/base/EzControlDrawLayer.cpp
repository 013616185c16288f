/*
 * Registers the layer control and paints it into its parent. Under a write section of the data
 * lock, the subclass draws into an offscreen image sized to the control in device pixels, and that
 * image is then drawn at the control's position.
 */
#include "display/base/EzControlDrawLayer.h"

#include "platform/Published.h"

#include <QPainter>

const TClassInfo& TEzControlDrawLayer::StaticClassInfo() {
  return DefineClass<TEzControlDrawLayer, TKvCustomControlItem>("TEzControlDrawLayer");
}

void TEzControlDrawLayer::PaintAsLayer(QPainter& painter) {
  if (!Visible() || Width() <= 0 || Height() <= 0) return;
  const TLkLockSection section = Lock_.WriteLock();
  if (!section) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  QImage layer(QSize(Width(), Height()) * ratio, QImage::Format_RGB32);
  layer.setDevicePixelRatio(ratio);
  // Black gives a defined colour to every pixel that PaintToCanvas leaves untouched.
  layer.fill(Qt::black);
  QPainter layerPainter(&layer);
  PaintToCanvas(layerPainter);
  layerPainter.end();
  painter.drawImage(QPoint(Left(), Top()), layer);
}
