/*
 * Links pair two scope channels by index and fill the space between their traces, either as one
 * polygon (zone) or as a bar for each sample pair. Each link finds its channels through its
 * collection's scope and uses the traces' current screen points, so painting and hit testing
 * follow the last drawn traces. Setters call Changed only on a real change. The collection paints
 * the links in order and hit-tests them in reverse, marks the hovered or legend-chosen link,
 * redraws when an item is added and relayouts when one is deleted. The two channel indices are
 * stored together as a two-item list.
 */
#include "display/scope/KvDisplayChannelLinks.h"

#include "display/base/KvCanvas.h"
#include "display/scope/KvScope.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

#include <QPolygon>

#include <algorithm>

const TEnumNames<TKvScopeChannelLinkMode>& ChannelLinkModeNames() {
  static const TEnumNames<TKvScopeChannelLinkMode> names = {{TKvScopeChannelLinkMode::clmZone, "clmZone"},
                                                            {TKvScopeChannelLinkMode::clmBar, "clmBar"}};
  return names;
}

const TClassInfo& TKvDisplayChannelLink::StaticClassInfo() {
  return DefineClass<TKvDisplayChannelLink, TKvDisplayCollectionItem>(
      "TKvDisplayChannelLink", [](TPublished<TKvDisplayChannelLink>& p) {
        using C = TKvDisplayChannelLink;
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true)
            .Object("Brush", &C::Brush_)
            .Integer("Width", &C::Width, &C::SetWidth, 5)
            .Enumeration("ChannelLinkMode", ChannelLinkModeNames(), &C::ChannelLinkMode, &C::SetChannelLinkMode,
                         TKvScopeChannelLinkMode::clmZone);
      });
}

namespace {

// This cast holds only because every link lives in a TKvDisplayChannelLinks.
TKvDisplayChannelLinks& LinksOf(TCollection& collection) { return static_cast<TKvDisplayChannelLinks&>(collection); }

}  // namespace

TKvDisplayChannelLink::TKvDisplayChannelLink(TCollection& collection)
    : TKvDisplayCollectionItem(collection, LinksOf(collection).Scope()) {
  // The name comes from the collection's count at construction.
  SetName("Link" + std::to_string(collection.Count()));
  // A change to the brush goes through the same Changed path as the setters.
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

TKvScope& TKvDisplayChannelLink::Scope() const { return LinksOf(*Collection()).Scope(); }

void TKvDisplayChannelLink::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed();
}

void TKvDisplayChannelLink::SetFirstChannelIndex(int32_t index) {
  if (index == First) return;
  First = index;
  Changed();
}

void TKvDisplayChannelLink::SetSecondChannelIndex(int32_t index) {
  if (index == Second) return;
  Second = index;
  Changed();
}

void TKvDisplayChannelLink::SetWidth(int32_t width) {
  // A zero or negative width becomes 1.
  width = std::max(width, 1);
  if (width == Width_) return;
  Width_ = width;
  Changed();
}

void TKvDisplayChannelLink::SetChannelLinkMode(TKvScopeChannelLinkMode mode) {
  if (mode == Mode) return;
  Mode = mode;
  Changed();
}

TKvScopeChannel* TKvDisplayChannelLink::ChannelAt(int32_t index) const {
  const TKvScopeChannels& channels = *Scope().Channels();
  // A negative index or one past the end gives null.
  return index >= 0 && index < channels.Count() ? &channels.Channel(index) : nullptr;
}

bool TKvDisplayChannelLink::Drawable() const {
  const TKvScopeChannel* first = ChannelAt(First);
  const TKvScopeChannel* second = ChannelAt(Second);
  // Outline, Bar and the bar loops dereference ChannelAt without checking, so they run only after
  // this returns true.
  return Visible_ && first && second && first != second && first->Visible() && second->Visible();
}

const std::vector<QPoint>& TKvDisplayChannelLink::Outline() const {
  const std::vector<QPoint>& first = ChannelAt(First)->Trace().Points();
  const std::vector<QPoint>& second = ChannelAt(Second)->Trace().Points();
  // The first trace goes forward and the second backward, so first [A1, A2, A3] with second [B1,
  // B2, B3] gives A1 A2 A3 B3 B2 B1, a closed walk around the gap. Points is reused, and the
  // returned reference holds only until the next call.
  Points.assign(first.begin(), first.end());
  Points.insert(Points.end(), second.rbegin(), second.rend());
  return Points;
}

void TKvDisplayChannelLink::Bar(size_t k, QPoint corners[4]) const {
  const QPoint a = ChannelAt(First)->Trace().Points()[k], b = ChannelAt(Second)->Trace().Points()[k];
  // Across the bar: along X in a horizontal scope, along Y in a vertical one.
  const QPoint side = Scope().Vertical() ? QPoint(0, 1) : QPoint(1, 0);
  // Width 5 gives before 2 and after 3, so the bar spans from 2 pixels before the sample point to
  // 3 pixels after it across the trace direction.
  const int before = Width_ / 2, after = Width_ - Width_ / 2;
  corners[0] = a - side * before;
  corners[1] = a + side * after;
  corners[2] = b + side * after;
  corners[3] = b - side * before;
}

void TKvDisplayChannelLink::Paint(TKvCanvas& canvas, const TColor* highlight) const {
  if (!Drawable()) return;
  const bool filled = Brush_.Style() != TKvBrushStyle::bsClear;
  const auto shapes = [&](bool under) {
    // The highlight pass draws a 3-pixel outline with no fill; the normal pass then paints over
    // it, so only a rim of the highlight colour shows.
    if (under) canvas.SetPen(*highlight, 3), canvas.SetClearBrush();
    else if (filled) canvas.SetPen(Brush_.Color()), canvas.SetBrush(Brush_);
    else canvas.SetPen(Brush_.Color(), 1, TPenStyle::psClear), canvas.SetClearBrush();
    if (Mode == TKvScopeChannelLinkMode::clmZone) {
      const std::vector<QPoint>& outline = Outline();
      // A polygon needs at least two points.
      if (outline.size() > 1) canvas.Polygon(outline.data(), int(outline.size()));
      return;
    }
    // Bars are drawn only for the sample positions that both traces have.
    const size_t pairs =
        std::min(ChannelAt(First)->Trace().Points().size(), ChannelAt(Second)->Trace().Points().size());
    QPoint corners[4];
    for (size_t k = 0; k < pairs; ++k) {
      Bar(k, corners);
      canvas.Polygon(corners, 4);
    }
  };
  // The highlight goes first so the regular shape covers its inner part.
  if (highlight) shapes(true);
  shapes(false);
}

bool TKvDisplayChannelLink::Contains(int x, int y) const {
  if (!Drawable()) return false;
  const QPoint p(x, y);
  if (Mode == TKvScopeChannelLinkMode::clmZone) {
    const std::vector<QPoint>& outline = Outline();
    // Odd-even filling treats the parts where the traces cross over as outside alternately, so a
    // point counts as inside only where the crossing count is odd.
    return QPolygon(outline.begin(), outline.end()).containsPoint(p, Qt::OddEvenFill);
  }
  const size_t pairs = std::min(ChannelAt(First)->Trace().Points().size(), ChannelAt(Second)->Trace().Points().size());
  QPoint corners[4];
  for (size_t k = 0; k < pairs; ++k) {
    Bar(k, corners);
    // The first bar containing the point decides; the remaining bars are not tested.
    if (QPolygon({corners[0], corners[1], corners[2], corners[3]}).containsPoint(p, Qt::OddEvenFill)) return true;
  }
  return false;
}

bool TKvDisplayChannelLink::DrawLegendSample(TKvCanvas& canvas, int x, int y) const {
  const bool bar = Mode == TKvScopeChannelLinkMode::clmBar;
  canvas.SetBrush(Brush_);
  // Bar mode fills a 5-pixel strip in the middle, zone mode the full 13 pixels. The channel-colour
  // lines on the top and bottom edges are drawn only when both indices are valid, and the method
  // returns true either way.
  canvas.FillRect({bar ? x + 4 : x, y - 4, bar ? x + 9 : x + 13, y + 5});
  const TKvScopeChannel* first = ChannelAt(First);
  const TKvScopeChannel* second = ChannelAt(Second);
  if (first && second) {
    canvas.SetPen(first->Color());
    canvas.Line(x, y - 4, x + 13, y - 4);
    canvas.SetPen(second->Color());
    canvas.Line(x, y + 4, x + 13, y + 4);
  }
  return true;
}

bool TKvDisplayChannelLink::IsHighlighted() const {
  const TKvDisplayChannelLinks& links = LinksOf(*Collection());
  return links.Hovered == this && Scope().Highlighting()->ChannelLinks()->HiglightLegendButton();
}

void TKvDisplayChannelLink::SetLegendHighlight(bool on) {
  TKvDisplayChannelLinks& links = LinksOf(*Collection());
  // A single pointer holds the legend choice, so choosing one link replaces the last. Turning it
  // off, or having the setting disabled, clears it.
  links.LegendHighlighted = on && Scope().Highlighting()->ChannelLinks()->HiglightFromLegend() ? this : nullptr;
  Scope().Redraw();
}

void TKvDisplayChannelLink::DefineProperties(TFiler& filer) {
  TKvDisplayCollectionItem::DefineProperties(filer);
  filer.DefineProperty(
      "ChannelIndex_",
      [this](TLayoutReader& reader) {
        reader.ReadListBegin();
        // Each value is read within the int32 range, first and then second, in the same order the
        // writer uses.
        const int64_t first = reader.ReadInteger(INT32_MIN, INT32_MAX);
        const int64_t second = reader.ReadInteger(INT32_MIN, INT32_MAX);
        reader.ReadListEnd();
        SetFirstChannelIndex(int32_t(first));
        SetSecondChannelIndex(int32_t(second));
      },
      [this](TLayoutWriter& writer) {
        writer.WriteListBegin();
        writer.WriteInteger(First);
        writer.WriteInteger(Second);
        writer.WriteListEnd();
      },
      true);
}

const TClassInfo& TKvDisplayChannelLinks::StaticClassInfo() {
  return DefineClass<TKvDisplayChannelLinks, TLkExtCollection>("TKvDisplayChannelLinks");
}

TKvDisplayChannelLinks::TKvDisplayChannelLinks(TKvScope& scope)
    : TLkExtCollection(&scope, ItemsOf<TKvDisplayChannelLink>()), Scope_(scope) {}

// A new link only redraws.
void TKvDisplayChannelLinks::ItemAdded(TCollectionItem&) { Scope_.Redraw(); }

void TKvDisplayChannelLinks::Notify(TCollectionItem& item, TCollectionNotification action) {
  TLkExtCollection::Notify(item, action);
  // The relayout is skipped while the scope is being destroyed.
  if (action == TCollectionNotification::cnDeleting && !Scope_.IsDestroying()) Scope_.Relayout();
}

bool TKvDisplayChannelLinks::AnyDrawable() const {
  for (int i = 0; i < Count(); ++i)
    if (Link(i).Drawable()) return true;
  return false;
}

void TKvDisplayChannelLinks::Paint(TKvCanvas& canvas) const {
  const TKvChannelItemHighlighting& highlighting = *Scope_.Highlighting()->ChannelLinks();
  const TColor colour = highlighting.Color();
  for (int i = 0; i < Count(); ++i) {
    const TKvDisplayChannelLink& link = Link(i);
    // A link is highlighted when chosen from the legend, or when it is hovered and mouse
    // highlighting is on.
    const bool highlighted = LegendHighlighted == &link || (highlighting.HiglightFromMouse() && Hovered == &link);
    link.Paint(canvas, highlighted ? &colour : nullptr);
  }
}

TKvDisplayChannelLink* TKvDisplayChannelLinks::HitTest(int x, int y) const {
  // Later links are painted over earlier ones, so searching from the end finds the topmost link
  // first.
  for (int i = Count() - 1; i >= 0; --i)
    if (Link(i).Contains(x, y)) return &Link(i);
  return nullptr;
}
