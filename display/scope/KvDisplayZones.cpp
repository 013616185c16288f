/*
 * Zones are regions of the plot given in data coordinates. Each scope holds two collections of
 * them: polygons built from a point collection, and ellipses spanned by two corner settings. Each
 * zone turns its coordinates into pixels through the scope's main X and Y axes in Map. The shapes
 * reuse that mapping both to paint (PaintShape) and to measure the mouse's distance (Distance).
 * The collection paints every visible zone in a fill pass and an outline pass, and picks the zone
 * under the mouse in HitTest. Its Hovered and LegendHighlighted fields hold the state that Paint
 * and IsHighlighted read. Edits to a point, the pen or the brush arrive at the zone's Changed.
 */
#include "display/scope/KvDisplayZones.h"

#include "display/base/KvCanvas.h"
#include "display/markers/KvDisplayMarkerGroup.h"
#include "display/markers/KvSegmentDistance.h"
#include "display/scope/KvScope.h"

#include <algorithm>
#include <cmath>
#include <limits>

const TClassInfo& TKvBasicDisplayZone::StaticClassInfo() {
  return DefineClass<TKvBasicDisplayZone, TKvDisplayCollectionItem>(
      "TKvBasicDisplayZone", [](TPublished<TKvBasicDisplayZone>& p) {
        using C = TKvBasicDisplayZone;
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true).Object("Pen", &C::Pen_).Object("Brush", &C::Brush_);
      });
}

namespace {

// The zone code treats its owning collection as a TKvBasicDisplayZones; this cast is how it
// reaches the scope, the highlighting settings and the other zones.
TKvBasicDisplayZones& ZonesOf(TCollection& collection) { return static_cast<TKvBasicDisplayZones&>(collection); }

TColor NextZoneColour(const TKvBasicDisplayZones& zones) {
  // Hands LeastUsedColour the palette, the collection's Count() and a getter for each zone's pen
  // colour, so a new zone avoids the colours already in use.
  return LeastUsedColour(KvZonePalette, zones.Count(), [&](int i) { return zones.Zone(i).Pen()->Color(); });
}

// Pixel slack for hit testing. A single-point zone is hit within 3 pixels on each axis, polygon
// edges are skipped when the point is more than 3 pixels outside their bounding box, and HitTest
// accepts only distances below 3.
constexpr int ZoneReach = 3;

}  // namespace

TKvBasicDisplayZone::TKvBasicDisplayZone(TCollection& collection)
    : TKvDisplayCollectionItem(collection, ZonesOf(collection).Scope()), Pen_(NextZoneColour(ZonesOf(collection))) {
  // The number in the name is the collection's Count() at the moment the zone is constructed.
  SetName("Zone" + std::to_string(collection.Count()));
  // Pen and brush edits are reported as changes of the zone itself, so anything watching the zone
  // sees them.
  Pen_.OnChange = [this](TObject*) { Changed(); };
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

TKvBasicDisplayZones& TKvBasicDisplayZone::Zones() const { return ZonesOf(*Collection()); }

void TKvBasicDisplayZone::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed();
}

bool TKvBasicDisplayZone::Map(double x, double y, QPoint& at) const {
  // A NaN coordinate has no pixel; callers take the false as nothing to draw or hit.
  if (std::isnan(x) || std::isnan(y)) return false;
  const TKvScope& scope = Zones().Scope();
  const TKvScopeXAxis& xAxis = *scope.XAxis();
  const TKvScopeYAxis& yAxis = *scope.YAxis();
  const int along = xAxis.GetMapping().ToPixel(xAxis.ToLabelUnits(x));
  const int across = yAxis.GetMapping().ToPixel(yAxis.ToLabelUnits(y));
  // On a vertical scope the X axis runs down the picture. A point mapped to 40 along X and 120
  // across Y becomes pixel (120, 40).
  at = scope.Vertical() ? QPoint(across, along) : QPoint(along, across);
  return true;
}

void TKvBasicDisplayZone::Paint(TKvCanvas& canvas, bool background, const TColor* highlight) const {
  // With a highlight, the shape is first drawn with a 3-pixel pen in that colour and no fill, then
  // again with the zone's own pen on top, so the highlight shows as a rim around the normal
  // outline. If the first drawing finds no shape, the method returns before the second.
  if (highlight) {
    canvas.SetPen(*highlight, 3);
    canvas.SetClearBrush();
    if (!PaintShape(canvas)) return;
  }
  canvas.SetPen(Pen_);
  // The fill pass uses the brush; the outline pass clears it so the outline drawn over the
  // channels does not cover them.
  if (background) canvas.SetBrush(Brush_);
  else canvas.SetClearBrush();
  PaintShape(canvas);
}

bool TKvBasicDisplayZone::DrawLegendSample(TKvCanvas& canvas, int x, int y) const {
  canvas.SetPen(Pen_);
  canvas.SetBrush(Brush_);
  // The sample is a 13 by 9 pixel box from x, placed around y, in the subclass's own shape.
  PaintSample(canvas, {x, y - 4, x + 13, y + 5});
  return true;
}

bool TKvBasicDisplayZone::IsHighlighted() const {
  return Zones().Hovered == this && Zones().Highlighting().HiglightLegendButton();
}

void TKvBasicDisplayZone::SetLegendHighlight(bool on) {
  TKvBasicDisplayZones& zones = Zones();
  // The zone becomes the legend-highlighted one only when on is true and legend highlighting is
  // enabled. Otherwise the collection's legend highlight is cleared, even one that belonged to
  // another zone.
  zones.LegendHighlighted = on && zones.Highlighting().HiglightFromLegend() ? this : nullptr;
  zones.Scope().Redraw();
}

const TClassInfo& TKvDisplayZonePoint::StaticClassInfo() {
  return DefineClass<TKvDisplayZonePoint, TCollectionItem>(
      "TKvDisplayZonePoint", [](TPublished<TKvDisplayZonePoint>& p) {
        using C = TKvDisplayZonePoint;
        p.Float("X", &C::X, &C::SetX, 0.0).Float("Y", &C::Y, &C::SetY, 0.0);
      });
}

TKvDisplayZonePoint::TKvDisplayZonePoint(TCollection& collection) : TCollectionItem(collection) {}

void TKvDisplayZonePoint::SetX(double x) {
  if (x == X_) return;
  X_ = x;
  Changed();
}

void TKvDisplayZonePoint::SetY(double y) {
  if (y == Y_) return;
  Y_ = y;
  Changed();
}

// A point's collection knows its zone, so a moved corner is reported as a change of the whole
// zone.
void TKvDisplayZonePoint::Changed() { static_cast<TKvDisplayZonePoints*>(Collection())->Zone().Changed(); }

const TClassInfo& TKvDisplayZonePoints::StaticClassInfo() {
  return DefineClass<TKvDisplayZonePoints, TCollection>("TKvDisplayZonePoints");
}

TKvDisplayZonePoints::TKvDisplayZonePoints(TKvDisplayZone& zone)
    : TCollection(&zone, ItemsOf<TKvDisplayZonePoint>()), Zone_(zone) {}

TKvDisplayZonePoint& TKvDisplayZonePoints::AddPoint(double x, double y) {
  auto& point = static_cast<TKvDisplayZonePoint&>(Add());
  point.SetX(x);
  point.SetY(y);
  // SetX and SetY report nothing when a value stays 0, so without this a point added at (0, 0)
  // would never notify the zone.
  Zone_.Changed();
  return point;
}

const TClassInfo& TKvDisplayZone::StaticClassInfo() {
  return DefineClass<TKvDisplayZone, TKvBasicDisplayZone>(
      "TKvDisplayZone", [](TPublished<TKvDisplayZone>& p) { p.Collection("Points", &TKvDisplayZone::Points_); });
}

TKvDisplayZone::TKvDisplayZone(TCollection& collection) : TKvBasicDisplayZone(collection), Points_(*this) {}

bool TKvDisplayZone::MapCorners() const {
  // Corners is a mutable cache shared by painting and hit testing. It is refilled on every call,
  // so it follows the current axes.
  Corners.resize(size_t(Points_.Count()));
  for (int i = 0; i < Points_.Count(); ++i)
    if (!Map(Points_.Point(i).X(), Points_.Point(i).Y(), Corners[size_t(i)])) return false;
  return !Corners.empty();
}

bool TKvDisplayZone::PaintShape(TKvCanvas& canvas) const {
  if (!MapCorners()) return false;
  canvas.Polygon(Corners.data(), int(Corners.size()));
  return true;
}

void TKvDisplayZone::PaintSample(TKvCanvas& canvas, const TKvRect& box) const { canvas.Rectangle(box); }

double TKvDisplayZone::Distance(int x, int y) const {
  if (!Visible() || !MapCorners()) return KvZoneFar;
  if (Corners.size() == 1)
    return std::abs(Corners[0].x() - x) <= ZoneReach && std::abs(Corners[0].y() - y) <= ZoneReach ? 0 : KvZoneFar;
  double nearest = KvZoneFar;
  const QPointF p(x, y);
  for (size_t i = 0; i < Corners.size(); ++i) {
    // The closing edge joins the last corner to the first.
    const QPoint a = Corners[i], b = Corners[(i + 1) % Corners.size()];
    // Only the outline counts, so a point deep inside a large polygon is still far. For the edge
    // (10,10)-(50,10), the point (30,20) lies 10 rows off and is skipped, while (30,12) is
    // measured at 2. If every edge is skipped, the result stays KvZoneFar.
    if (x < std::min(a.x(), b.x()) - ZoneReach || x > std::max(a.x(), b.x()) + ZoneReach ||
        y < std::min(a.y(), b.y()) - ZoneReach || y > std::max(a.y(), b.y()) + ZoneReach)
      continue;
    nearest = std::min(nearest, SegmentDistance(p, a, b));
  }
  return nearest;
}

const TClassInfo& TKvDisplayEllipticPoint::StaticClassInfo() {
  return DefineClass<TKvDisplayEllipticPoint, TKvDisplaySettings>(
      "TKvDisplayEllipticPoint", [](TPublished<TKvDisplayEllipticPoint>& p) {
        using C = TKvDisplayEllipticPoint;
        p.Float("X", &C::X, &C::SetX, 0.0).Float("Y", &C::Y, &C::SetY, 0.0);
      });
}

TKvDisplayEllipticPoint::TKvDisplayEllipticPoint(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {}

const TClassInfo& TKvDisplayEllipticZone::StaticClassInfo() {
  return DefineClass<TKvDisplayEllipticZone, TKvBasicDisplayZone>(
      "TKvDisplayEllipticZone", [](TPublished<TKvDisplayEllipticZone>& p) {
        p.Object("Point1", &TKvDisplayEllipticZone::Point1_).Object("Point2", &TKvDisplayEllipticZone::Point2_);
      });
}

TKvDisplayEllipticZone::TKvDisplayEllipticZone(TCollection& collection)
    : TKvBasicDisplayZone(collection),
      Point1_(ZonesOf(collection).Scope(), this),
      Point2_(ZonesOf(collection).Scope(), this) {}

bool TKvDisplayEllipticZone::Box(TKvRect& box) const {
  QPoint a, b;
  if (!Map(Point1_.X(), Point1_.Y(), a) || !Map(Point2_.X(), Point2_.Y(), b)) return false;
  // Either corner may be the top-left one; the box takes the smaller and the larger pixel on each
  // axis.
  box = {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
  return true;
}

bool TKvDisplayEllipticZone::PaintShape(TKvCanvas& canvas) const {
  TKvRect box;
  if (!Box(box)) return false;
  canvas.Ellipse(box);
  return true;
}

void TKvDisplayEllipticZone::PaintSample(TKvCanvas& canvas, const TKvRect& box) const { canvas.Ellipse(box); }

double TKvDisplayEllipticZone::Distance(int x, int y) const {
  TKvRect box;
  if (!Visible() || !Box(box)) return KvZoneFar;
  // The distance to the outline, measured along the ray from the centre: exact on the axes and
  // near enough elsewhere for a 3-pixel reach.
  const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
  const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
  const double dx = x - cx, dy = y - cy;
  // A box with no width or height is flat. The distance is then taken to the line between its
  // corners instead of dividing by a zero radius.
  if (rx <= 0 || ry <= 0)
    return SegmentDistance(QPointF(x, y), QPointF(box.Left, box.Top), QPointF(box.Right, box.Bottom));
  const double length = std::hypot(dx, dy);
  // At the exact centre the ray has no direction; the nearest outline point is then taken as the
  // end of the shorter semi-axis.
  if (length == 0) return std::min(rx, ry);
  // scale is where the outline meets the ray, as a fraction of length. With rx 10 and ry 5, a
  // point 20 pixels right of the centre gives scale 1/sqrt(4) = 0.5, an outline 10 pixels out and
  // a distance of 10. abs treats points inside and outside alike.
  const double scale = 1 / std::sqrt((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry));
  return std::abs(length - length * scale);
}

const TClassInfo& TKvBasicDisplayZones::StaticClassInfo() {
  return DefineClass<TKvBasicDisplayZones, TLkExtCollection>("TKvBasicDisplayZones");
}

TKvBasicDisplayZones::TKvBasicDisplayZones(TKvScope& scope, TItemFactory factory,
                                           TKvDisplayItemHighlighting& highlighting)
    : TLkExtCollection(&scope, std::move(factory)), Scope_(scope), Highlighting_(highlighting) {}

void TKvBasicDisplayZones::ItemAdded(TCollectionItem&) { Scope_.Redraw(); }

void TKvBasicDisplayZones::Notify(TCollectionItem& item, TCollectionNotification action) {
  TLkExtCollection::Notify(item, action);
  // The scope is relaid out when a zone is removed, but not while the scope itself is being
  // destroyed.
  if (action == TCollectionNotification::cnDeleting && !Scope_.IsDestroying()) Scope_.Relayout();
}

void TKvBasicDisplayZones::Paint(TKvCanvas& canvas, bool background) const {
  const TColor colour = Highlighting_.Color();
  for (int i = 0; i < Count(); ++i) {
    const TKvBasicDisplayZone& zone = Zone(i);
    if (!zone.Visible()) continue;
    // A legend highlight shows whatever the mouse settings are; the mouse hover shows only when
    // highlighting from the mouse is on.
    const bool highlighted = LegendHighlighted == &zone || (Highlighting_.HiglightFromMouse() && Hovered == &zone);
    zone.Paint(canvas, background, highlighted ? &colour : nullptr);
  }
}

TKvBasicDisplayZone* TKvBasicDisplayZones::HitTest(int x, int y) const {
  TKvBasicDisplayZone* found = nullptr;
  double best = std::numeric_limits<double>::infinity();
  // Zones are painted first to last, so the last one lies on top. Walking backwards with a strict
  // comparison lets the topmost zone win a tie.
  for (int i = Count() - 1; i >= 0; --i) {
    const double distance = Zone(i).Distance(x, y);
    if (distance < best) best = distance, found = &Zone(i);
  }
  // When every zone reports KvZoneFar, found still points at a zone, but best is 10000, so nullptr
  // is returned.
  return best < ZoneReach ? found : nullptr;
}
