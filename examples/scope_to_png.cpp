// A scope without a screen: a buffer of a sine is sent to its channel from a source pin, the
// scope's refresh takes it in, and its picture is saved as PNG. The program then checks that the
// trace is drawn where the axes say it must be.
//   scope_to_png [scope.png]
#include "buffers/KvSimpleDataBuffer.h"
#include "display/scope/KvScope.h"
#include "pins/KvStreamTypes.h"
#include "pins/LkOperations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int Width = 450, Height = 280;
constexpr double SampleRate = 44100;
constexpr uint32_t Samples = 400;
constexpr double Frequency = 441;  // four whole periods in the buffer
constexpr double Amplitude = 0.8;
constexpr TColor TraceColor = clYellow;

// Pixels of the trace's colour in the data view, each column's topmost and bottommost, and how
// many columns hold any.
struct TTracePixels {
  int Count = 0;
  int Top = INT_MAX, Bottom = INT_MIN;
  int Columns = 0;
};

TTracePixels FindTrace(const QImage& image, const TKvRect& view, QRgb color) {
  TTracePixels found;
  for (int x = view.Left; x < view.Right; ++x) {
    bool inColumn = false;
    for (int y = view.Top; y < view.Bottom; ++y) {
      if ((image.pixel(x, y) & 0xFFFFFF) != (color & 0xFFFFFF)) continue;
      ++found.Count;
      inColumn = true;
      found.Top = std::min(found.Top, y);
      found.Bottom = std::max(found.Bottom, y);
    }
    found.Columns += inColumn;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawn into an image, so no screen is needed; an explicit setting still wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The displays are widgets: they need the application object, and their refresh timer its
  // event loop.
  QApplication app(argc, argv);
  const char* path = argc > 1 ? argv[1] : "scope.png";

  const std::unique_ptr<TKvScope, TComponentDeleter> scope(new TKvScope(nullptr));
  scope->SetBounds(0, 0, Width, Height);
  scope->Title()->SetText("441 Hz at 44100 Hz");
  // A fixed Y range, so that where the crests land is known before anything is drawn.
  scope->YAxis()->AutoScaling()->SetEnabled(false);
  scope->YAxis()->Min()->SetValue(-1);
  scope->YAxis()->Max()->SetValue(1);
  // A new scope has one channel already; a single trace needs no other.
  TKvScopeChannel& channel = scope->Channels()->Channel(0);
  channel.SetColor(TraceColor);
  // ToQColor turns the layout-style colour (red in the low byte) into Qt's.
  const QRgb traceRgb = ToQColor(TraceColor, scope->palette()).rgb();

  // Drawn empty first: the trace's colour must not be there before the trace is.
  if (const TTracePixels empty = FindTrace(scope->RenderImage(), scope->DataView()->ViewRect(), traceRgb);
      empty.Count != 0) {
    std::printf("the empty scope already shows %d pixels of the trace colour\n", empty.Count);
    return 1;
  }

  // Any real source pin can feed a channel: a start with the sample rate, then buffers.
  const std::unique_ptr<TComponent, TComponentDeleter> owner(new TComponent(nullptr));
  const TLkPinPtr<TKvLkRealSourcePin> source(new TKvLkRealSourcePin(owner.get(), nullptr));
  if (!channel.InputPin()->Connect(source.get())) return 1;
  source->Notify(*MakeRef<TLkStartSampleRateOperation>(SampleRate));
  std::vector<double> sine(Samples);
  for (uint32_t i = 0; i < Samples; ++i)
    sine[i] = Amplitude * std::sin(2 * std::numbers::pi * Frequency * i / SampleRate);
  source->SendBuffer(MakeRef<TKvRealBuffer>(sine.data(), Samples));

  // The buffer waits as pending data until the refresh timer commits it on this thread (every
  // 100 ms): run the event loop until then. The limit only keeps a fault from hanging.
  const QDeadlineTimer deadline(10000);
  while (channel.Data().Count() != Samples && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  // SaveToFile would render and write in one call; the image is kept here to look at its pixels.
  const QImage image = scope->RenderImage();
  if (!image.save(path)) {
    std::printf("cannot write %s\n", path);
    return 1;
  }

  // Where the axes put the crests, the troughs and the first and last samples.
  const TKvRect view = scope->DataView()->ViewRect();
  const int crest = scope->YAxis()->GetMapping().ToPixel(Amplitude);
  const int trough = scope->YAxis()->GetMapping().ToPixel(-Amplitude);
  const auto xPixel = [&](double sample) {
    return scope->XAxis()->GetMapping().ToPixel(scope->XAxis()->ToLabelUnits(sample));
  };
  const int first = xPixel(0), last = xPixel(Samples - 1);

  const TTracePixels trace = FindTrace(image, view, traceRgb);
  std::printf("%s: %dx%d, trace pixels: %d\n", path, image.width(), image.height(), trace.Count);
  // A line through every sample covers every column between the first and the last, and reaches
  // from the crests' row to the troughs' (give or take a pixel of rounding).
  const bool ok = image.width() == Width && image.height() == Height && trace.Columns >= last - first + 1 &&
                  std::abs(trace.Top - crest) <= 1 && std::abs(trace.Bottom - trough) <= 1;
  if (!ok)
    std::printf("trace in %d columns, rows %d to %d; expected columns %d to %d, rows %d to %d\n", trace.Columns,
                trace.Top, trace.Bottom, first, last, crest, trough);
  return ok ? 0 : 1;
}
