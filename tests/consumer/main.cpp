// A program built against the installed package alone: one real source feeds a scope's channel
// and a waterfall through links, and both draw headless what they were sent.
#include "buffers/KvSimpleDataBuffer.h"
#include "display/scope/KvScope.h"
#include "display/waterfall/KvWaterfall.h"
#include "pins/KvStreamTypes.h"
#include "pins/LkOperations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

// How many colours the rectangle of the image holds.
size_t Colours(const QImage& image, const TKvRect& rect) {
  std::set<QRgb> seen;
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x) seen.insert(image.pixel(x, y));
  return seen.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::unique_ptr<TKvScope, TComponentDeleter> scope(new TKvScope(nullptr));
  const std::unique_ptr<TKvWaterfall, TComponentDeleter> waterfall(new TKvWaterfall(nullptr));
  const std::unique_ptr<TComponent, TComponentDeleter> owner(new TComponent(nullptr));
  const TLkPinPtr<TKvLkRealSourcePin> source(new TKvLkRealSourcePin(owner.get(), nullptr));
  if (!scope->Channels()->Channel(0).InputPin()->Connect(source.get()) || !waterfall->InputPin()->Connect(source.get()))
    return 1;
  // Before any data: the scope's grid and border, the waterfall's empty picture.
  const size_t scopeEmpty = Colours(scope->RenderImage(), scope->DataView()->ViewRect());
  const size_t waterfallEmpty = Colours(waterfall->RenderImage(), waterfall->DataView()->ViewRect());

  source->Notify(*MakeRef<TLkStartSampleRateOperation>(8000.0));
  constexpr int Rows = 20, Bins = 64;
  for (int row = 0; row < Rows; ++row) {
    std::vector<double> spectrum(Bins);
    for (int bin = 0; bin < Bins; ++bin) spectrum[bin] = (bin + row) % 16;
    source->SendBuffer(MakeRef<TKvRealBuffer>(spectrum.data(), uint32_t(Bins)));
  }
  // The refresh timers commit what arrived on this thread; the limit only keeps a fault from hanging.
  const QDeadlineTimer deadline(10000);
  while ((scope->Channels()->Channel(0).Data().Count() == 0 || waterfall->RowCount() < Rows) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  const size_t scopeColours = Colours(scope->RenderImage(), scope->DataView()->ViewRect());
  const size_t waterfallColours = Colours(waterfall->RenderImage(), waterfall->DataView()->ViewRect());
  std::printf("colours in the data views, empty and fed: scope %zu, %zu; waterfall %zu, %zu\n", scopeEmpty,
              scopeColours, waterfallEmpty, waterfallColours);
  // The trace adds its colour; the rows add one level colour for each of their 16 values.
  return scopeColours > scopeEmpty && waterfallColours >= waterfallEmpty + 8 ? 0 : 3;
}
