/*
 * Draws a channel's computed trace on a canvas in one of four modes: joined lines, steps, bars
 * from a base line, or single pixels; point marks are drawn on top when the point settings are
 * visible. PaintTrace chooses the mode. Lines and steps go through ForEachRun, so no stroke
 * crosses a break, while bars and pixels draw each point on its own. A highlighting pass uses the
 * same routines with wider pens and larger pixels, bars and marks.
 */
#include "display/scope/KvScopeTracePaint.h"

#include "display/base/KvCanvas.h"
#include "display/scope/KvScopePoints.h"
#include "display/scope/KvScopeTrace.h"

#include <algorithm>
#include <array>

namespace {

// Calls `run` with the first point and the count of every stretch between breaks.
template <class Run>
void ForEachRun(const TKvScopeTrace& trace, Run run) {
  const std::vector<QPoint>& points = trace.Points();
  size_t start = 0;
  // Each break index ends the run before it and starts the next one; the points after the last
  // break form the final run.
  for (size_t end : trace.Breaks()) {
    run(points.data() + start, int(end - start));
    start = end;
  }
  // A trace without breaks is one run. Runs are never empty, because a break is only recorded once
  // a point exists.
  if (start < points.size()) run(points.data() + start, int(points.size() - start));
}

void PaintLines(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style) {
  canvas.SetPen(style.Color, style.Width);
  ForEachRun(trace, [&](const QPoint* points, int count) {
    canvas.Polyline(points, count);
    // Lines leave out their last pixel.
    canvas.SetPixel(points[count - 1].x(), points[count - 1].y(), style.Color);
  });
}

void PaintSteps(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style,
                std::vector<QPoint>& corners) {
  // The pen is set once for all runs.
  canvas.SetPen(style.Color, style.Width);
  ForEachRun(trace, [&](const QPoint* points, int count) {
    corners.clear();
    corners.push_back(points[0]);
    for (int i = 1; i < count; ++i) {
      // Along X first, then along Y.
      const QPoint from = points[i - 1], to = points[i];
      // For points (10,5) then (20,8) on a horizontal trace, this adds (20,5) and then (20,8): the
      // old value holds until the next sample, then the line jumps.
      corners.push_back(style.Vertical ? QPoint(from.x(), to.y()) : QPoint(to.x(), from.y()));
      corners.push_back(to);
    }
    canvas.Polyline(corners.data(), int(corners.size()));
    // As with lines, the polyline leaves out its final pixel, so it is set here.
    canvas.SetPixel(corners.back().x(), corners.back().y(), style.Color);
  });
}

void PaintBars(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style) {
  const int width = style.Width, half = width / 2;
  const std::vector<QPoint>& points = trace.Points();
  for (size_t i = 0; i < points.size(); ++i) {
    // The caller can leave out single bars, and can answer differently in the highlighting pass.
    if (style.KeepBar && !(*style.KeepBar)(i, style.Highlight)) continue;
    const QPoint point = points[i];
    const int along = style.Vertical ? point.y() : point.x();
    const int across = style.Vertical ? point.x() : point.y();
    // From the point (its pixel included) to the base; a highlight reaches one pixel further.
    const int grow = style.Highlight ? 1 : 0;
    // A bar runs from the point to the base on whichever side the point lies. For example, across
    // 30 with base 50 fills 30…50; across 70 fills 50…71, which includes the point's pixel.
    const int low = across < style.BarBase ? across - grow : style.BarBase;
    const int high = across < style.BarBase ? style.BarBase : across + 1 + grow;
    // The bar is centred on the point along the axis. For example, width 5 gives half 2, so along
    // 100 covers 98…103.
    const TKvRect bar = style.Vertical ? TKvRect{low, along - half, high, along - half + width}
                                       : TKvRect{along - half, low, along - half + width, high};
    canvas.FillRect(bar, style.Color);
  }
}

void PaintPixels(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style) {
  const int grow = style.Highlight ? 1 : 0;
  // A highlighted point fills 3×3 pixels instead of 1.
  for (const QPoint point : trace.Points())
    canvas.FillRect({point.x() - grow, point.y() - grow, point.x() + 1 + grow, point.y() + 1 + grow}, style.Color);
}

void PaintMarks(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style) {
  const TKvScopePoints& marks = *style.Points;
  const TKvScopePointShape shape = marks.Shape();
  // Plus, cross and star are made only of lines, so a highlight widens their pen to 3; the filled
  // shapes grow through their size alone.
  const bool lines = shape == TKvScopePointShape::psPlus || shape == TKvScopePointShape::psCross ||
                     shape == TKvScopePointShape::psStar;
  SetPointMarkColours(canvas, marks, style.Color, style.Highlight, style.Highlight && lines ? 3 : 1);
  const int size = int(marks.Size()) + (style.Highlight ? 1 : 0);
  for (const QPoint p : trace.Points()) PaintPointMark(canvas, shape, p.x(), p.y(), size);
  // The brush is cleared so that later drawing is not filled with the marks' brush.
  canvas.SetClearBrush();
}

}  // namespace

void SetPointMarkColours(TKvCanvas& canvas, const TKvScopePoints& points, TColor colour, bool highlight, int width) {
  // The points' own colours are used only outside the highlighting pass and when UseChannelColor
  // is off; otherwise both the pen and the brush take `colour`.
  const bool own = !highlight && !points.UseChannelColor();
  canvas.SetPen(own ? points.Pen()->Color() : colour, width);
  if (own) canvas.SetBrush(*points.Brush());
  else canvas.SetBrush(colour);
}

void PaintPointMark(TKvCanvas& canvas, TKvScopePointShape shape, int x, int y, int size) {
  // Right and bottom are exclusive, so size 3 gives a 7×7 box.
  const TKvRect box{x - size, y - size, x + size + 1, y + size + 1};
  switch (shape) {
    case TKvScopePointShape::psCircle: canvas.Ellipse(box); break;
    case TKvScopePointShape::psSquare: canvas.Rectangle(box); break;
    case TKvScopePointShape::psDiamond: {
      // The corners lie at the middles of the box's edges, using the last pixel inside on the
      // right and bottom.
      const std::array<QPoint, 4> corners = {QPoint(x, box.Top), QPoint(box.Right - 1, y), QPoint(x, box.Bottom - 1),
                                             QPoint(box.Left, y)};
      canvas.Polygon(corners.data(), int(corners.size()));
      break;
    }
    // Only plus, cross and star reach this case: plus draws the upright pair, cross draws the
    // diagonals, and star draws both.
    default:
      if (shape != TKvScopePointShape::psCross) {
        canvas.Line(x, box.Top, x, box.Bottom);
        canvas.Line(box.Left, y, box.Right, y);
      }
      if (shape != TKvScopePointShape::psPlus) {
        canvas.Line(box.Left, box.Top, box.Right, box.Bottom);
        // The rising diagonal runs from the box's last row at the left to one row above the box at
        // the right, so its pixels mirror those of the falling diagonal.
        canvas.Line(box.Left, box.Bottom - 1, box.Right, box.Top - 1);
      }
      break;
  }
}

void PaintTrace(TKvCanvas& canvas, const TKvScopeTrace& trace, const TKvTraceStyle& style,
                std::vector<QPoint>& scratch) {
  // With no points there is nothing to draw, and the run routines would otherwise index past the
  // end.
  if (trace.Points().empty()) return;
  switch (style.Mode) {
    case TKvChannelMode::cmLine: PaintLines(canvas, trace, style); break;
    case TKvChannelMode::cmStep: PaintSteps(canvas, trace, style, scratch); break;
    case TKvChannelMode::cmBar: PaintBars(canvas, trace, style); break;
    case TKvChannelMode::cmPoint:
      // In point mode, visible marks replace the plain pixels.
      if (!style.Points || !style.Points->Visible()) PaintPixels(canvas, trace, style);
      break;
  }
  // Marks are drawn over any mode, not only over point mode.
  if (style.Points && style.Points->Visible()) PaintMarks(canvas, trace, style);
}
