/*
 * Fills the waterfall's client area: it paints the background, then has the waterfall draw its
 * picture, which it stretches through an owned image stretcher into a reused image.
 */
#include "display/waterfall/KvWaterfallDataView.h"

#include "display/waterfall/KvBasicWaterfall.h"
#include "display/waterfall/KvImageStretch.h"

const TClassInfo& TKvWaterfallDataView::StaticClassInfo() {
  return DefineClass<TKvWaterfallDataView, TKvCustomColorDisplayView>("TKvWaterfallDataView");
}

TKvWaterfallDataView::TKvWaterfallDataView(TKvBasicWaterfall& waterfall)
    : TKvCustomColorDisplayView(waterfall), Waterfall(waterfall), Stretcher(std::make_unique<TKvImageStretch>()) {}

TKvWaterfallDataView::~TKvWaterfallDataView() = default;

const QImage& TKvWaterfallDataView::Stretched(const QRectF& area, QSize size, qreal ratio) {
  // A new RGB32 image is made only when the size changes; otherwise the previous pixels are
  // overwritten.
  if (Stretched_.size() != size) Stretched_ = QImage(size, QImage::Format_RGB32);
  Stretcher->Stretch(Picture_.Image(), area, Stretched_);
  Stretched_.setDevicePixelRatio(ratio);
  return Stretched_;
}

// The exporting and vertical flags are not used here.
void TKvWaterfallDataView::Paint(TKvCanvas& canvas, bool, bool) {
  PaintBackground(canvas);
  Waterfall.PaintPicture(canvas, *this);
}
