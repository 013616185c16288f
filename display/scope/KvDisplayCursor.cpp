/*
 * Implements a scope cursor, its position and the cursor collection, and registers their published
 * properties. Each setter stores a value only when it differs and then calls `Changed`. A cursor
 * finds its scope through its owning `TKvDisplayCursors`, resolves its axes by index with the main
 * axes as fallback, and reports legend highlight and selection through the scope's cursor layer.
 * The collection picks each new cursor's colour from the palette, redraws when a cursor is added
 * and relays out the scope on every other notification.
 */
#include "display/scope/KvDisplayCursor.h"

#include "display/axes/KvAxisIndexProperty.h"
#include "display/base/KvPalette.h"
#include "display/scope/KvCursorSnap.h"
#include "display/scope/KvScope.h"

#include <algorithm>

// Built once on first call; these are the names the `Kind` property is streamed under.
const TEnumNames<TKvDisplayCursorKind>& CursorKindNames() {
  static const TEnumNames<TKvDisplayCursorKind> names = {{TKvDisplayCursorKind::ckVertical, "ckVertical"},
                                                         {TKvDisplayCursorKind::ckHorizontal, "ckHorizontal"},
                                                         {TKvDisplayCursorKind::ckBoth, "ckBoth"}};
  return names;
}

const TClassInfo& TKvDisplayCursorPosition::StaticClassInfo() {
  return DefineClass<TKvDisplayCursorPosition, TEzLockedPersistent>(
      "TKvDisplayCursorPosition", [](TPublished<TKvDisplayCursorPosition>& p) {
        using C = TKvDisplayCursorPosition;
        p.Float("X", &C::X, &C::SetX, 0.0).Float("Y", &C::Y, &C::SetY, 0.0);
      });
}

TKvDisplayCursorPosition::TKvDisplayCursorPosition(TKvDisplayCursor& cursor)
    : TEzLockedPersistent(&cursor), Cursor(cursor) {}

// At design time the raw value is returned; at run time it is clamped into the axis's full range
// after conversion to label units. Taking min and max first allows a reversed range: if the ends
// convert to 10 and 0 and X_ is 15, the result is 10.
double TKvDisplayCursorPosition::X() const {
  if (Cursor.Scope().IsDesigning()) return X_;
  const TKvBasicScopeXAxis& axis = Cursor.XAxis();
  const double a = axis.ToLabelUnits(axis.GetFullMin()), b = axis.ToLabelUnits(axis.GetFullMax());
  // A range that is not a number leaves the value alone rather than make one up.
  if (!(std::min(a, b) <= std::max(a, b))) return X_;
  return std::clamp(X_, std::min(a, b), std::max(a, b));
}

// Compares and stores the raw value, not the clamped reading, so the cursor can return to it when
// the range widens.
void TKvDisplayCursorPosition::SetX(double x) {
  if (x == X_) return;
  X_ = x;
  Cursor.Changed();
}

// Snapping happens before the comparison, so a value that snaps to the current Y changes nothing.
void TKvDisplayCursorPosition::SetY(double y) {
  y = SnapCursorValue(Cursor.Scope(), Cursor.YAxis(), false, y);
  if (y == Y_) return;
  Y_ = y;
  Cursor.Changed();
}

const TClassInfo& TKvDisplayCursor::StaticClassInfo() {
  return DefineClass<TKvDisplayCursor, TKvDisplayCollectionItem>(
      "TKvDisplayCursor", [](TPublished<TKvDisplayCursor>& p) {
        using C = TKvDisplayCursor;
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true)
            .Object("Position", &C::Position_)
            .Colour("Color", &C::Color, &C::SetColor)
            .Enumeration("Kind", CursorKindNames(), &C::Kind, &C::SetKind, TKvDisplayCursorKind::ckVertical)
            .Collection("Channels", &C::Channels_)
            .Event("OnClick", &C::OnClick)
            .Event("OnMouseDown", &C::OnMouseDown)
            .Event("OnMouseUp", &C::OnMouseUp);
      });
}

// The owning collection must be a `TKvDisplayCursors`: it supplies the scope and the starting
// colour. The name is built from the collection's count at construction.
TKvDisplayCursor::TKvDisplayCursor(TCollection& collection)
    : TKvDisplayCollectionItem(collection, static_cast<TKvDisplayCursors&>(collection).Scope()),
      Position_(*this),
      Color_(static_cast<TKvDisplayCursors&>(collection).NextColor()),
      Channels_(*this) {
  TKvDisplayCollectionItem::SetName("Cursor" + std::to_string(collection.Count()));
}

TKvScope& TKvDisplayCursor::Scope() const { return static_cast<TKvDisplayCursors*>(Collection())->Scope(); }

void TKvDisplayCursor::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed();
}

void TKvDisplayCursor::SetColor(TColor color) {
  if (color == Color_) return;
  Color_ = color;
  Changed();
}

void TKvDisplayCursor::SetKind(TKvDisplayCursorKind kind) {
  if (kind == Kind_) return;
  Kind_ = kind;
  Changed();
}

// Only negative indices are rejected; an index past the existing axes is kept because `XAxis`
// falls back to the main axis.
void TKvDisplayCursor::SetXAxisIndex(int32_t index) {
  if (index < 0 || index == XAxisIndex_) return;
  XAxisIndex_ = index;
  Changed();
}

void TKvDisplayCursor::SetYAxisIndex(int32_t index) {
  if (index < 0 || index == YAxisIndex_) return;
  YAxisIndex_ = index;
  Changed();
}

// A missing axis at the index resolves to the scope's main X axis.
TKvBasicScopeXAxis& TKvDisplayCursor::XAxis() const {
  TKvBasicScopeXAxis* axis = Scope().GetXAxisByIndex(XAxisIndex_);
  return axis ? *axis : *Scope().XAxis();
}

TKvBasicScopeYAxis& TKvDisplayCursor::YAxis() const {
  TKvBasicScopeYAxis* axis = Scope().GetYAxisByIndex(YAxisIndex_);
  return axis ? *axis : *Scope().YAxis();
}

// True only when the scope's cursor highlighting enables legend buttons and the layer has this
// cursor under the mouse or being dragged.
bool TKvDisplayCursor::IsHighlighted() const {
  const TKvScopeCursorLayer& layer = Scope().CursorLayer();
  return Scope().Highlighting()->Cursors()->HiglightLegendButton() && (layer.Hovered(this) || layer.Dragged(this));
}

// Turning the highlight off, or having legend-driven highlighting disabled, passes null and so
// clears the layer's legend cursor.
void TKvDisplayCursor::SetLegendHighlight(bool on) {
  Scope().CursorLayer().SetLegendCursor(on && Scope().Highlighting()->Cursors()->HiglightFromLegend() ? this : nullptr);
}

bool TKvDisplayCursor::IsSelected() const { return Scope().CursorLayer().Dragged(this); }

// Base properties are defined first, then the combined axis-index property.
void TKvDisplayCursor::DefineProperties(TFiler& filer) {
  TKvDisplayCollectionItem::DefineProperties(filer);
  DefineAxisIndexProperty(filer, *this);
}

const TClassInfo& TKvDisplayCursors::StaticClassInfo() {
  return DefineClass<TKvDisplayCursors, TLkExtCollection>("TKvDisplayCursors");
}

TKvDisplayCursors::TKvDisplayCursors(TKvScope& scope)
    : TLkExtCollection(&scope, ItemsOf<TKvDisplayCursor>()), Scope_(scope) {}

// Hands the palette, the current count and each cursor's colour to `LeastUsedColor`.
TColor TKvDisplayCursors::NextColor() const {
  return LeastUsedColor(Palette, Count(), [this](int i) { return Cursor(i).Color(); });
}

void TKvDisplayCursors::ItemAdded(TCollectionItem&) { Scope_.Redraw(); }

// Adding a cursor only redraws (through `ItemAdded`); every other notification also relays out the
// scope.
void TKvDisplayCursors::Notify(TCollectionItem& item, TCollectionNotification action) {
  TLkExtCollection::Notify(item, action);
  if (action != TCollectionNotification::cnAdded) Scope_.Relayout();
}
