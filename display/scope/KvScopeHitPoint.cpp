// The scope's hit point: the place on the hovered trace nearest to the mouse, its mark and label.
#include "display/scope/KvScope.h"

#include <cmath>

std::optional<TKvHitPoint> TKvScope::HoverPoint() const {
  // A negative or too large Hover index gives no point.
  if (Hover < 0 || Hover >= Channels_.Count()) return std::nullopt;
  const TKvScopeChannel& channel = Channels_.Channel(Hover);
  const TKvScopeTrace& trace = channel.Trace();
  const TKvScopeChannelData& data = channel.Data();
  const TKvBasicScopeXAxis* xAxis = GetXAxisByIndex(channel.XAxisIndex());
  const TKvBasicScopeYAxis* yAxis = GetYAxisByIndex(channel.YAxisIndex());
  const std::vector<QPoint>& points = trace.Points();
  // The hit was found on the trace as drawn; one drawn since that has fewer points has none.
  const size_t from = HoverHit_.Point;
  if (!xAxis || !yAxis || from >= points.size()) return std::nullopt;
  // At the trace's last point there is no next point, so t is forced to 0 and the hit is that
  // point itself.
  const size_t to = from + 1 < points.size() ? from + 1 : from;
  const double t = to == from ? 0 : HoverHit_.Along;
  // Samples maps each drawn point to its data index, and both indexes are checked against the
  // data's current count.
  const uint32_t first = trace.Samples()[from], second = trace.Samples()[to];
  if (first >= data.Count() || second >= data.Count()) return std::nullopt;
  const auto between = [t](double a, double b) { return a + (b - a) * t; };
  // With points (10,40) and (20,60) and t 0.25, the pixel is (lround 12.5 = 13, 45).
  const QPoint pixel(int(std::lround(between(points[from].x(), points[to].x()))),
                     int(std::lround(between(points[from].y(), points[to].y()))));
  const double x = between(data.X(first), data.X(second));
  // X comes from the data, while Y comes from the trace's own Values at the drawn points.
  const double y = between(trace.Values()[from], trace.Values()[to]);
  return TKvHitPoint{pixel, {xAxis->ToLabelUnits(x), yAxis->ToLabelUnits(y)}};
}

std::string TKvScope::GetHitLabel(const TKvHitPoint& point) const {
  std::string text = TKvDataChart::GetHitLabel(point);
  // The callback gets the hovered channel's index and may rewrite the text in place.
  if (OnCustomMouseHitLabel) OnCustomMouseHitLabel(this, Hover, point.Values, text);
  return text;
}

void TKvScope::PaintHitPoint(TKvCanvas& canvas) {
  const TKvMouseHitPoint& hitPoint = *Highlighting()->MouseHitPoint();
  if (!hitPoint.Enabled()) return;
  const std::optional<TKvHitPoint> point = HoverPoint();
  if (!point) return;
  // The mark's pen colour comes from the hovered channel's colour through the hit point's
  // settings.
  DrawPointLabel(canvas, *point, hitPoint, hitPoint.PenColor(Channels_.Channel(Hover).Color()));
}
