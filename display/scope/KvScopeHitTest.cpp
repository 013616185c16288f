/*
 * Measures how near a mouse position lies to a trace as drawn. A point outside the trace's bounds
 * widened by KvHitTolerance misses at once. When points count, the first drawn point within a
 * small square wins at distance 0. Otherwise every unbroken segment near the point is measured,
 * and the nearest one gives the sample, the drawn point and the fraction Along that HoverPoint
 * interpolates with.
 */
#include "display/scope/KvScopeHitTest.h"

#include "display/scope/KvScopeTrace.h"

#include <algorithm>
#include <cmath>

namespace {

// The distance from p to the segment a–b and where along it the nearest point lies.
std::pair<double, double> SegmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double length = QPointF::dotProduct(d, d);
  // The projection fraction is clamped to the segment. For a = (0,0), b = (10,0) and p = (4,3), t
  // is 0.4, the nearest point is (4,0) and the distance is 3; a zero-length segment uses t = 0.
  const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0.0;
  const QPointF nearest = a + t * d;
  return {std::hypot(p.x() - nearest.x(), p.y() - nearest.y()), t};
}

}  // namespace

TKvTraceHit HitTrace(const TKvScopeTrace& trace, int x, int y, TKvChannelMode mode, bool marks, int reach, int width) {
  TKvTraceHit hit;
  const TKvRect& box = trace.Bounds();
  const TKvRect near{box.Left - KvHitTolerance, box.Top - KvHitTolerance, box.Right + KvHitTolerance,
                     box.Bottom + KvHitTolerance};
  if (box.IsEmpty() || !near.Contains(x, y)) return hit;
  const std::vector<QPoint>& points = trace.Points();
  if (mode == TKvChannelMode::cmPoint || mode == TKvChannelMode::cmStep || marks) {
    // The test is a square, |dx| and |dy| each within the limit, and the first point in drawing
    // order wins, not the nearest.
    const int within = marks ? std::max(2, reach) : 2;
    for (size_t i = 0; i < points.size(); ++i)
      if (std::abs(points[i].x() - x) <= within && std::abs(points[i].y() - y) <= within) {
        hit.Distance = 0;
        hit.Sample = trace.Samples()[i];
        hit.Point = i;
        return hit;
      }
  }
  const std::vector<uint32_t>& breaks = trace.Breaks();
  auto nextBreak = breaks.begin();
  const QPointF p(x, y);
  for (size_t i = 1; i < points.size(); ++i) {
    // No segment leads to a point where the line starts again.
    while (nextBreak != breaks.end() && *nextBreak < i) ++nextBreak;
    if (nextBreak != breaks.end() && *nextBreak == i) continue;
    const QPoint a = points[i - 1], b = points[i];
    // Segments whose bounding box, widened by the tolerance, misses the point are skipped before
    // any distance is computed.
    if (x < std::min(a.x(), b.x()) - KvHitTolerance || x > std::max(a.x(), b.x()) + KvHitTolerance ||
        y < std::min(a.y(), b.y()) - KvHitTolerance || y > std::max(a.y(), b.y()) + KvHitTolerance)
      continue;
    const auto [distance, along] = SegmentDistance(p, a, b);
    // The division is integer: width 3 takes off 2, so a distance of 2.5 becomes 0.5.
    const double reduced = std::max(0.0, distance - (width + 1) / 2);
    // The strict comparison keeps the earlier segment on ties.
    if (reduced < hit.Distance) {
      hit.Distance = reduced;
      hit.Sample = trace.Samples()[i - 1];
      hit.Along = along;
      hit.Point = i - 1;
    }
  }
  return hit;
}
