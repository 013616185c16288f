/*
 * Paints the scope's data view and passes its mouse and capture events on to the chart. Painting
 * fills the background, outlines the border if it is visible, then draws each axis's grid lines
 * through PaintGrid. Each mouse or capture event goes first to the base view and then to the chart
 * given at construction, which updates highlighting or takes presses the base view left.
 * DefineProperties reads two grid colours from older layouts into the main axes' pens, and its
 * writers do nothing.
 */
#include "display/scope/KvScopeDataView.h"

#include "display/base/KvCanvas.h"
#include "display/scope/KvDataChart.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

const TClassInfo& TKvScopeDataView::StaticClassInfo() {
  // Registers the class under its base and publishes Border_ as the object property "Border".
  return DefineClass<TKvScopeDataView, TKvCustomColorDisplayView>(
      "TKvScopeDataView", [](TPublished<TKvScopeDataView>& p) { p.Object("Border", &TKvScopeDataView::Border_); });
}

TKvScopeDataView::TKvScopeDataView(TKvDataChart& chart)
    : TKvCustomColorDisplayView(chart), Chart(chart), Border_(chart, this, clGreen) {}

void TKvScopeDataView::Paint(TKvCanvas& canvas, bool, bool) {
  PaintBackground(canvas);
  if (Border_.Visible()) {
    canvas.SetPen(*Border_.Pen());
    // The clear brush outlines the view without filling over the background painted just before.
    canvas.SetClearBrush();
    canvas.Rectangle(ViewRect());
  }
  // The additional axes' lines first, the main axis's on top; the Y lines below the X lines.
  const TKvAdditionalYAxes& moreY = *Chart.YAxis()->AdditionalAxes();
  // Counting down paints the last additional axis first, so the earlier additional axes end up
  // above the later ones.
  for (int i = moreY.Count() - 1; i >= 0; --i) PaintGrid(canvas, moreY.AxisAt(i), *moreY.AxisAt(i).DataView());
  PaintGrid(canvas, *Chart.YAxis(), *Chart.YAxis()->DataView());
  const TKvAdditionalXAxes& moreX = *Chart.XAxis()->AdditionalAxes();
  for (int i = moreX.Count() - 1; i >= 0; --i) PaintGrid(canvas, moreX.AxisAt(i), *moreX.AxisAt(i).DataView());
  PaintGrid(canvas, *Chart.XAxis(), *Chart.XAxis()->DataView());
}

void TKvScopeDataView::MouseMoveAt(Qt::KeyboardModifiers shift, int x, int y, bool& handled) {
  TKvCustomColorDisplayView::MouseMoveAt(shift, x, y, handled);
  // Every move, handled or not, has the chart recompute what is highlighted.
  Chart.UpdateHighlighting();
}

void TKvScopeDataView::MouseLeaveDisplay() {
  TKvCustomColorDisplayView::MouseLeaveDisplay();
  Chart.UpdateHighlighting();
}

void TKvScopeDataView::MouseDownAt(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool& handled, bool inside,
                                   int x, int y) {
  TKvCustomColorDisplayView::MouseDownAt(button, shift, handled, inside, x, y);
  // The chart sees only presses inside the view that the base view left unhandled, and a true
  // result marks the press as taken.
  if (!handled && inside && Chart.DataViewMouseDown(button, shift, x, y)) handled = true;
}

void TKvScopeDataView::MouseUpAt(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool inside, int x, int y) {
  TKvCustomColorDisplayView::MouseUpAt(button, shift, inside, x, y);
  // Releases reach the chart even outside the view, so a press begun inside still gets its
  // release.
  Chart.DataViewMouseUp(button, shift, x, y);
}

void TKvScopeDataView::CaptureLost() {
  TKvCustomColorDisplayView::CaptureLost();
  Chart.DataViewCaptureLost();
}

void TKvScopeDataView::PaintGrid(TKvCanvas& canvas, const TKvTrackingOptionalAxis& axis,
                                 const TKvDisplayGridDirectionalLinesSettings& grid) const {
  const TKvDisplayGridLineSettings& lines = *grid.Lines();
  const TKvDisplayGridLineSettings& zero = *grid.ZeroLine();
  // If neither the lines nor the zero line is visible, the ticks are not walked at all.
  if (!lines.Visible() && !zero.Visible()) return;
  const TKvRect& rect = ViewRect();
  // A vertical-layout axis gives horizontal lines: a tick at pixel 120 draws from Left to Right -
  // 1 at y = 120.
  const bool horizontal = axis.IsVerticalLayout();
  axis.ForEachTick([&](const TKvTick& tick) {
    const TKvDisplayGridLineSettings& line = tick.Zero ? zero : lines;
    // The zero tick takes the zero line's settings, and minor ticks draw nothing.
    if (!tick.Major || !line.Visible()) return;
    canvas.SetPen(*line.Pen());
    if (horizontal) canvas.Line(rect.Left, tick.Pixel, rect.Right - 1, tick.Pixel);
    else canvas.Line(tick.Pixel, rect.Top, tick.Pixel, rect.Bottom - 1);
  });
}

void TKvScopeDataView::DefineProperties(TFiler& filer) {
  TKvCustomColorDisplayView::DefineProperties(filer);
  // A colour name or number, as colour properties are stored.
  const auto readColour = [](TLayoutReader& reader) { return published_detail::TColourCodec{}.Read(reader); };
  // The writer does nothing and the store flag is false, so these properties are only ever read.
  const auto never = [](TLayoutWriter&) {};
  filer.DefineProperty(
      "GridColor",
      [&](TLayoutReader& reader) {
        const TColor colour = readColour(reader);
        // One colour goes to both main axes; the additional axes keep their own.
        Chart.XAxis()->DataView()->Lines()->Pen()->SetColor(colour);
        Chart.YAxis()->DataView()->Lines()->Pen()->SetColor(colour);
      },
      never, false);
  filer.DefineProperty(
      "ZeroGridColor",
      [&](TLayoutReader& reader) {
        const TColor colour = readColour(reader);
        Chart.XAxis()->DataView()->ZeroLine()->Pen()->SetColor(colour);
        Chart.YAxis()->DataView()->ZeroLine()->Pen()->SetColor(colour);
      },
      never, false);
}
