/*
 * Registers the class with its base and renders an element into a transparent image through the
 * subclass's PaintToGraphics.
 */
#include "display/base/KvCustomControlItem.h"

#include "platform/Published.h"

#include <QPainter>

#include <algorithm>

const TClassInfo& TKvCustomControlItem::StaticClassInfo() {
  return DefineClass<TKvCustomControlItem, TEzCustomControl>("TKvCustomControlItem");
}

QImage TKvCustomControlItem::PaintToImage(int width, int height) {
  // Sizes below 1 become 1, since an image needs a pixel; PaintToGraphics still gets the requested
  // size.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintToGraphics(painter, width, height);
  return image;
}
