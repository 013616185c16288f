// The marks and labels where a cursor's line crosses the channels it is linked to.
#include "display/base/KvCanvas.h"
#include "display/scope/KvScope.h"
#include "display/scope/KvScopeCursorLayer.h"

#include <algorithm>

void TKvScopeCursorLayer::PaintChannelLinks(TKvCanvas& canvas, const TKvDisplayCursor& cursor, bool xLine,
                                            int pixel) const {
  const TKvDisplayCursorChannelLinks& links = *cursor.Channels();
  const bool vertical = Scope.IsVertical();
  // The line's pixel runs along the picture's Y coordinate, or its X one.
  const bool alongY = xLine == vertical;
  for (int i = 0; i < links.Count(); ++i) {
    const TKvDisplayCursorChannelLink& link = links.Link(i);
    const TKvScopeChannel* channel = link.Channel();
    if (!channel || !channel->Visible()) continue;
    const TKvBasicScopeXAxis* xAxis = Scope.GetXAxisByIndex(channel->XAxisIndex());
    const TKvBasicScopeYAxis* yAxis = Scope.GetYAxisByIndex(channel->YAxisIndex());
    // Only channels drawn against the very axis of the cursor's line are marked; a channel whose
    // axis index resolves to no axis is skipped.
    if (!xAxis || !yAxis || (xLine ? xAxis != &cursor.XAxis() : yAxis != &cursor.YAxis())) continue;
    const TKvScopeTrace& trace = channel->Trace();
    const TKvScopeChannelData& data = channel->Data();
    // `along` is compared with the line's pixel; `across` gives the mark's position on the line.
    const std::vector<int>& along = xLine ? trace.FullX() : trace.FullY();
    const std::vector<int>& across = xLine ? trace.FullY() : trace.FullX();
    // The pixel arrays start at sample trace.First(); capping by the committed data keeps every
    // sample index read below within it.
    const size_t count =
        std::min(along.size(), size_t(data.Count() > trace.First() ? data.Count() - trace.First() : 0));
    const TColor color = link.UseChannelColor() ? channel->Color() : link.Pen()->Color();
    const TKvDisplayLabel& label = *link.ChannelLabel();
    const auto mark = [&](size_t k, double t) {
      // `t` is the fraction of the way to the next sample; with t 0 the mark sits on sample k
      // itself. For example, across pixels 10 and 20 with t 0.25 give 12.5, which RoundPixel then
      // rounds.
      const int c = RoundPixel(across[k] + t * (across[k + (t > 0)] - across[k]));
      const int x = alongY ? c : pixel, y = alongY ? pixel : c;
      canvas.SetPen(color, link.Pen()->Width(), link.Pen()->Style(), link.Pen()->Mode());
      // The channel's colour keeps the brush's style and pattern.
      canvas.SetBrush(*link.Brush(), link.UseChannelColor() ? channel->Color() : link.Brush()->Color());
      PaintMarkerShape(canvas, link.Shape(), x, y, link.Size(), vertical);
      if (!label.Visible()) return;
      // The channel's values at the crossing, between the two samples.
      const uint32_t s = trace.First() + uint32_t(k), next = t > 0 ? s + 1 : s;
      // For t 0, `next` equals `s`, so no neighbour is read for a sample lying exactly on the
      // line.
      const double xValue = data.X(s) + t * (data.X(next) - data.X(s));
      const double yValue = data.Y()[s] + t * (data.Y()[next] - data.Y()[s]);
      canvas.SetFont(*label.Font());
      canvas.SetClearBrush();
      canvas.TextOut(x + 4, y - canvas.TextHeight(),
                     Scope.FormatLabel(label.Text(), xLine ? "%Y" : "%X", "", xAxis->ToLabelUnits(xValue),
                                       yAxis->ToLabelUnits(yValue)));
    };
    for (size_t k = 0; k < count; ++k) {
      const int a0 = along[k], c0 = across[k];
      // A sample without a pixel is marked neither on its own nor as either end of a segment.
      if (a0 == TKvScopeTrace::NoPixel || c0 == TKvScopeTrace::NoPixel) continue;
      // A sample on the line is marked once and its following segment is skipped; the strict test
      // below excludes segment ends, so no crossing is marked twice.
      if (a0 == pixel) {
        mark(k, 0);
        continue;
      }
      // The last sample has no segment after it.
      if (k + 1 >= count) continue;
      const int a1 = along[k + 1];
      if (a1 == TKvScopeTrace::NoPixel || across[k + 1] == TKvScopeTrace::NoPixel) continue;
      // Strictly between two samples: the crossing lies on the segment joining them.
      if (std::min(a0, a1) < pixel && pixel < std::max(a0, a1)) mark(k, double(pixel - a0) / (a1 - a0));
    }
  }
}
