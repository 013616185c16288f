#pragma once

#include "display/base/KvDisplayView.h"
#include "display/waterfall/KvWaterfallPicture.h"

#include <QImage>
#include <QRectF>

#include <memory>

class TKvBasicWaterfall;
class TKvImageStretch;

// The waterfall's data view: what the views at the edges leave, showing the picture of the history
// stretched over it. It owns the picture, which only the window thread touches.
class TKvWaterfallDataView : public TKvCustomColorDisplayView {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvWaterfallDataView(TKvBasicWaterfall& waterfall);
  ~TKvWaterfallDataView() override;

  TKvViewSize GetSize() const override { return {-1, -1}; }
  TKvViewAlign GetAlign() const override { return TKvViewAlign::vaClient; }
  void Paint(TKvCanvas& canvas, bool exporting, bool vertical) override;

  TKvWaterfallPicture& Picture() { return Picture_; }
  const TKvWaterfallPicture& Picture() const { return Picture_; }
  // `area` of the picture stretched over `size` device pixels, at `ratio`; the image is kept and
  // reused while the size stays.
  const QImage& Stretched(const QRectF& area, QSize size, qreal ratio);

private:
  TKvBasicWaterfall& Waterfall;
  TKvWaterfallPicture Picture_;
  QImage Stretched_;
  std::unique_ptr<TKvImageStretch> Stretcher;
};
