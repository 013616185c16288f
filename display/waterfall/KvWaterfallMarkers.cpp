/*
 * Keeps the waterfall's markers, each a history row and a bin value, in groups that each own a
 * markers collection, a joining line and a mode. The groups collection moves the rows of relative
 * groups as the history drops rows (FollowRows), maps every marker to a pixel through
 * TKvWaterfallMarkerView::PixelOf, paints lines and marks, and finds the group and marker under
 * the mouse. Mapping goes into the shared scratch vectors Pixels and Drawn, so MapGroup must run
 * for a group just before those vectors are read for it. Hovered, HoveredMarker and
 * LegendHighlighted are the shared state that painting reads and the hover and legend methods
 * write.
 */
#include "display/waterfall/KvWaterfallMarkers.h"

#include "display/base/KvCanvas.h"
#include "display/base/KvLabelTemplate.h"
#include "display/markers/KvSegmentDistance.h"
#include "display/waterfall/KvBasicWaterfall.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Built once on first call and returned by reference; the Mode property registered below uses it
// for its names.
const TEnumNames<TKvWaterfallMarkerMode>& WaterfallMarkerModeNames() {
  static const TEnumNames<TKvWaterfallMarkerMode> names = {{TKvWaterfallMarkerMode::mmRelative, "mmRelative"},
                                                           {TKvWaterfallMarkerMode::mmAbsolute, "mmAbsolute"}};
  return names;
}

const TClassInfo& TKvWaterfallMarkerPosition::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarkerPosition, TKvDisplaySettings>(
      "TKvWaterfallMarkerPosition", [](TPublished<TKvWaterfallMarkerPosition>& p) {
        using C = TKvWaterfallMarkerPosition;
        p.Integer("X", &C::X, &C::SetX, 0).Float("Y", &C::Y, &C::SetY, 0.0);
      });
}

TKvWaterfallMarkerPosition::TKvWaterfallMarkerPosition(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {}

const TClassInfo& TKvWaterfallMarker::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarker, TKvDisplayCollectionItem>(
      "TKvWaterfallMarker",
      [](TPublished<TKvWaterfallMarker>& p) { p.Object("Position", &TKvWaterfallMarker::Position_); });
}

namespace {

// The static_cast has no check, so a marker may only be created inside a TKvWaterfallMarkers
// collection.
TKvWaterfallMarkerGroup& GroupOf(TCollection& collection) {
  return static_cast<TKvWaterfallMarkers&>(collection).Group();
}

TKvWaterfallMarkerGroups& GroupsOf(TCollection& collection) {
  return static_cast<TKvWaterfallMarkerGroups&>(collection);
}

// Takes the palette colour used least among the existing groups' pen colours, so a new group tends
// not to repeat one.
TColor NextGroupColour(const TKvWaterfallMarkerGroups& groups) {
  return LeastUsedColour(KvMarkerGroupPalette, groups.Count(), [&](int i) { return groups.Group(i).Pen()->Color(); });
}

// Pixels from a joining line's segment within which the mouse counts as near it; the test is a
// strict less-than.
constexpr double LineReach = 3;

}  // namespace

// The name uses the collection's count at construction, so after deletions a new name can repeat
// an existing one.
TKvWaterfallMarker::TKvWaterfallMarker(TCollection& collection)
    : TKvDisplayCollectionItem(collection, GroupOf(collection).Waterfall()),
      Position_(GroupOf(collection).Waterfall(), this) {
  SetName("Marker" + std::to_string(collection.Count()));
}

TKvWaterfallMarkerGroup& TKvWaterfallMarker::Group() const { return GroupOf(*Collection()); }

const TClassInfo& TKvWaterfallMarkers::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarkers, TLkExtCollection>("TKvWaterfallMarkers");
}

TKvWaterfallMarkers::TKvWaterfallMarkers(TKvWaterfallMarkerGroup& group)
    : TLkExtCollection(&group, ItemsOf<TKvWaterfallMarker>()), Group_(group) {}

// x is a history row index; for a relative group, FollowRows later shifts it down as rows leave.
TKvWaterfallMarker& TKvWaterfallMarkers::AddMarker(int32_t x, double y) {
  auto& marker = static_cast<TKvWaterfallMarker&>(Add());
  marker.Position()->SetX(x);
  marker.Position()->SetY(y);
  return marker;
}

// Any marker added to a group repaints the whole waterfall.
void TKvWaterfallMarkers::ItemAdded(TCollectionItem&) { Group_.Waterfall().Redraw(); }

const TClassInfo& TKvWaterfallMarkerGroupLine::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarkerGroupLine, TKvDisplaySettings>(
      "TKvWaterfallMarkerGroupLine", [](TPublished<TKvWaterfallMarkerGroupLine>& p) {
        using C = TKvWaterfallMarkerGroupLine;
        // These defaults match the field initialisers; SetWidth also raises any width below 1 to
        // 1.
        p.Boolean("Visible", &C::Visible, &C::SetVisible, false)
            .Boolean("UsePointsColor", &C::UsePointsColor, &C::SetUsePointsColor, true)
            .Colour("Color", &C::Color, &C::SetColor, clRed)
            .Integer("Width", &C::Width, &C::SetWidth, 1);
      });
}

TKvWaterfallMarkerGroupLine::TKvWaterfallMarkerGroupLine(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {}

const TClassInfo& TKvWaterfallMarkerGroup::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarkerGroup, TKvDisplayMarkerGroup>(
      "TKvWaterfallMarkerGroup", [](TPublished<TKvWaterfallMarkerGroup>& p) {
        using C = TKvWaterfallMarkerGroup;
        p.Collection("Markers", &C::Markers_)
            .Object("Line", &C::Line_)
            .Enumeration("Mode", WaterfallMarkerModeNames(), &C::Mode, &C::SetMode, TKvWaterfallMarkerMode::mmRelative);
      });
}

// Line_ is built from Waterfall_, which is declared before it and so already set; the colour is
// chosen from the groups present when this one is built.
TKvWaterfallMarkerGroup::TKvWaterfallMarkerGroup(TCollection& collection)
    : TKvDisplayMarkerGroup(collection, GroupsOf(collection).Waterfall(), NextGroupColour(GroupsOf(collection))),
      Waterfall_(GroupsOf(collection).Waterfall()),
      Markers_(*this),
      Line_(Waterfall_, this) {
  SetName("MarkerGroup" + std::to_string(collection.Count()));
}

// Changing the mode moves no marker; it only decides whether later FollowRows calls move this
// group's markers.
void TKvWaterfallMarkerGroup::SetMode(TKvWaterfallMarkerMode mode) {
  if (mode == Mode_) return;
  Mode_ = mode;
  Changed();
}

// Needs both this group under the mouse and the legend-button highlighting option switched on.
bool TKvWaterfallMarkerGroup::IsHighlighted() const {
  return Waterfall_.MarkerGroups()->Hovered == this && Waterfall_.Highlighting()->Markers()->HiglightLegendButton();
}

// The shared pointer is cleared whenever `on` is false, whichever group holds it, so switching off
// on any group ends the legend highlight.
void TKvWaterfallMarkerGroup::SetLegendHighlight(bool on) {
  const bool fromLegend = Waterfall_.Highlighting()->Markers()->HiglightFromLegend();
  Waterfall_.MarkerGroups()->LegendHighlighted = on && fromLegend ? this : nullptr;
  Waterfall_.Redraw();
}

// Example, horizontal and not reversed: TimeMin 0, TimeMax 100, width 400, x 10 gives o 10, half
// int(400/100)/2 = 2 and a column of Left + 40 + 2; reversed, o is 100 + 0 - 10 - 1 = 89.
bool TKvWaterfallMarkerView::PixelOf(int32_t x, double y, QPoint& at) const {
  if (std::isnan(y)) return false;
  // A range under one row is taken as one, so an empty or single-row range never divides by zero.
  const double c = std::max(TimeMax - TimeMin, 1.0);
  const double d = BinMax - BinMin > 0 ? BinMax - BinMin : 1.0;
  // Reversed mirrors the row: TimeMin lands at offset c - 1 and the last row at offset 0.
  const double o = Reversed ? c + TimeMin - x - 1 : x - TimeMin;
  const int w = Rect.Width(), h = Rect.Height();
  // Half a row's pitch puts the mark in the middle of its row; the pitch is below the view's size.
  const int half = int((Vertical ? h : w) / c) / 2;
  const double across = (y - BinMin) / d;
  if (Vertical) at = {Rect.Left + RoundPixel(across * w), Rect.Top + RoundPixel(h * o / c) + half};
  else at = {Rect.Left + RoundPixel(w * o / c) + half, Rect.Top + h - RoundPixel(across * h)};
  return true;
}

const TClassInfo& TKvWaterfallMarkerGroups::StaticClassInfo() {
  return DefineClass<TKvWaterfallMarkerGroups, TLkExtCollection>("TKvWaterfallMarkerGroups");
}

TKvWaterfallMarkerGroups::TKvWaterfallMarkerGroups(TKvBasicWaterfall& waterfall)
    : TLkExtCollection(&waterfall, ItemsOf<TKvWaterfallMarkerGroup>()), Waterfall_(waterfall) {}

void TKvWaterfallMarkerGroups::ItemAdded(TCollectionItem&) { Waterfall_.Redraw(); }

// A new generation or a removed count that went backwards only resyncs the counters and moves
// nothing. Example: Removed 100, removed 103 gives rows 3, so a marker at row 2 is deleted and one
// at row 10 moves to 7.
void TKvWaterfallMarkerGroups::FollowRows(uint64_t removed, uint32_t generation) {
  if (generation != Generation || removed < Removed) {
    Generation = generation;
    Removed = removed;
    return;
  }
  const uint64_t left = removed - Removed;
  Removed = removed;
  if (left == 0) return;
  // Clamped so the cast cannot overflow; any marker whose row is below the clamp is deleted
  // anyway.
  const int32_t rows = int32_t(std::min<uint64_t>(left, uint64_t(std::numeric_limits<int32_t>::max())));
  for (int g = 0; g < Count(); ++g) {
    TKvWaterfallMarkerGroup& group = Group(g);
    if (group.Mode() != TKvWaterfallMarkerMode::mmRelative) continue;
    TKvWaterfallMarkers& markers = *group.Markers();
    // Walks backwards so that deleting index m leaves the indices still to visit unchanged.
    for (int m = markers.Count() - 1; m >= 0; --m) {
      TKvWaterfallMarkerPosition& position = *markers.Marker(m).Position();
      // Its row has left the history.
      if (position.X() < rows) markers.Delete(m);
      else position.MoveBack(rows);
    }
  }
}

// The vectors are mutable scratch space reused for every group, so their contents hold only until
// the next MapGroup call.
void TKvWaterfallMarkerGroups::MapGroup(const TKvWaterfallMarkerGroup& group,
                                        const TKvWaterfallMarkerView& view) const {
  const TKvWaterfallMarkers& markers = *group.Markers();
  Pixels.resize(size_t(markers.Count()));
  Drawn.resize(size_t(markers.Count()));
  for (int m = 0; m < markers.Count(); ++m) {
    const TKvWaterfallMarkerPosition& position = *markers.Marker(m).Position();
    Drawn[size_t(m)] = view.PixelOf(position.X(), position.Y(), Pixels[size_t(m)]);
  }
}

void TKvWaterfallMarkerGroups::Paint(TKvCanvas& canvas, const TKvWaterfallMarkerView& view) const {
  if (view.Rect.IsEmpty()) return;
  const TKvClipGuard guard(canvas);
  canvas.ClipTo(view.Rect);
  const TKvBasicWaterfall& waterfall = Waterfall_;
  const TKvDisplayItemHighlighting& highlighting = *waterfall.Highlighting()->Markers();
  const TColor highlight = highlighting.Color();
  const bool fromMouse = highlighting.HiglightFromMouse();
  for (int g = 0; g < Count(); ++g) {
    const TKvWaterfallMarkerGroup& group = Group(g);
    if (!group.Visible()) continue;
    MapGroup(group, view);
    const TKvWaterfallMarkerGroupLine& line = *group.Line();
    const bool legendHighlighted = LegendHighlighted == &group;
    const bool highlighted = (fromMouse && Hovered == &group) || legendHighlighted;
    // Joining lines are drawn only in the horizontal layout, and hover tests them only there too.
    if (line.Visible() && !view.Vertical) {
      const TColor colour = line.UsePointsColor() ? group.Pen()->Color() : line.Color();
      for (const bool under : {true, false}) {
        // The highlighted group first gets a 3-pixel underlay in the highlight colour, then its
        // line in its own width on top.
        if (under && !highlighted) continue;
        canvas.SetPen(under ? highlight : colour, under ? 3 : line.Width());
        // One polyline for each run of markers that have a pixel.
        for (size_t start = 0; start < Pixels.size();) {
          size_t end = start;
          while (end < Pixels.size() && Drawn[end]) ++end;
          // Example: Drawn 1,1,0,1 gives one polyline through markers 0 and 1; marker 3 has no
          // drawn neighbour and gets no line.
          if (end - start > 1) canvas.Polyline(&Pixels[start], int(end - start));
          // Skips the undrawn marker that ended the run.
          start = end + 1;
        }
      }
    }
    const TKvWaterfallMarkers& markers = *group.Markers();
    for (size_t m = 0; m < Pixels.size(); ++m) {
      const QPoint at = Pixels[m];
      // What lies beyond the view is not drawn at all.
      if (!Drawn[m] || !group.HitBox(at.x(), at.y(), view.Vertical).Intersects(view.Rect)) continue;
      const TKvWaterfallMarker& marker = markers.Marker(int(m));
      std::string text;
      // An empty template falls back to "%X : %Y"; X and Y become the axis labels of the row and
      // the value, and any other letter yields no value.
      if (group.Labels()->Visible())
        text = ExpandLabelTemplate(group.Labels()->Text().empty() ? "%X : %Y" : group.Labels()->Text(),
                                   [&](char letter) -> std::optional<std::string> {
                                     if (letter == 'X') return waterfall.XAxis()->LabelOf(marker.Position()->X());
                                     if (letter == 'Y') return waterfall.YAxis()->LabelOf(marker.Position()->Y());
                                     return std::nullopt;
                                   });
      // Every marker of the group hovered in the legend is drawn larger, of a hovered group only the
      // marker under the mouse.
      const bool larger = legendHighlighted || (fromMouse && HoveredMarker == &marker);
      // A null highlight colour means the mark is drawn at its normal size.
      group.PaintMarker(canvas, at.x(), at.y(), view.Vertical, larger ? &highlight : nullptr, text);
    }
  }
}

// The previous hover is replaced each call, and cleared when nothing qualifies. A line-only match
// sets the group but leaves the marker null.
void TKvWaterfallMarkerGroups::UpdateHover(const TKvWaterfallMarkerView& view, int x, int y) {
  TKvWaterfallMarkerGroup* found = nullptr;
  TKvWaterfallMarker* marker = nullptr;
  // Only what is drawn is found: nothing outside the view.
  if (view.Rect.Contains(x, y)) {
    const QPointF mouse(x, y);
    // Scans from the last group to the first, mapping each visible one again.
    for (int g = Count() - 1; g >= 0; --g) {
      TKvWaterfallMarkerGroup& group = Group(g);
      if (!group.Visible()) continue;
      MapGroup(group, view);
      TKvWaterfallMarker* direct = nullptr;
      bool near = false;
      // Stops at the first marker whose hit box holds the point; segment tests need both ends
      // drawn.
      for (size_t m = 0; m < Pixels.size() && !direct; ++m) {
        if (!Drawn[m]) continue;
        if (group.HitBox(Pixels[m].x(), Pixels[m].y(), view.Vertical).Contains(x, y))
          direct = &group.Markers()->Marker(int(m));
        else if (m > 0 && Drawn[m - 1] && group.Line()->Visible() && !view.Vertical)
          near = near || SegmentDistance(mouse, Pixels[m - 1], Pixels[m]) < LineReach;
      }
      // The lowest group that qualifies wins: a later find replaces an earlier one.
      if (direct || near) found = &group, marker = direct;
    }
  }
  Hovered = found;
  HoveredMarker = marker;
}

void TKvWaterfallMarkerGroups::ClearHover() {
  Hovered = nullptr;
  HoveredMarker = nullptr;
}
