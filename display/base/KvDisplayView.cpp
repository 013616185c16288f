/*
 * Registers each view in its display's layout order for its lifetime and publishes the view
 * settings in layers: a background colour, then a size and an edge, then a Visible switch. A
 * change of edge or visibility relayouts the display.
 */
#include "display/base/KvDisplayView.h"

#include "display/base/KvCanvas.h"
#include "display/base/KvDataDisplay.h"

const TEnumNames<TKvViewAlign>& ViewAlignNames() {
  static const TEnumNames<TKvViewAlign> names = {{TKvViewAlign::vaTop, "vaTop"},
                                                 {TKvViewAlign::vaBottom, "vaBottom"},
                                                 {TKvViewAlign::vaLeft, "vaLeft"},
                                                 {TKvViewAlign::vaRight, "vaRight"}};
  return names;
}

const TClassInfo& TKvDisplayView::StaticClassInfo() {
  return DefineClass<TKvDisplayView, TKvDisplayComponent>("TKvDisplayView");
}

// The component base has already joined the display's components, so the view is in both lists;
// the destructor leaves the view list before the base leaves the components.
TKvDisplayView::TKvDisplayView(TKvDataDisplay& display, TKvDisplayView* before) : TKvDisplayComponent(display) {
  display.AddView(*this, before);
}

TKvDisplayView::~TKvDisplayView() { Display().RemoveView(*this); }

// Invalidates the stored rectangle even when the view is inactive.
void TKvDisplayView::InvalidateView() { Display().InvalidateRect(Rect_); }

const TClassInfo& TKvCustomColorDisplayView::StaticClassInfo() {
  return DefineClass<TKvCustomColorDisplayView, TKvDisplayView>(
      "TKvCustomColorDisplayView", [](TPublished<TKvCustomColorDisplayView>& p) {
        p.Object("Background", &TKvCustomColorDisplayView::Background_);
      });
}

void TKvCustomColorDisplayView::PaintBackground(TKvCanvas& canvas) const {
  // With the control colour nothing is filled, so the display's own background shows.
  if (!Background_.UseControlColor()) canvas.FillRect(ViewRect(), Background_.Color());
}

const TClassInfo& TKvCustomSizeDisplayView::StaticClassInfo() {
  return DefineClass<TKvCustomSizeDisplayView, TKvCustomColorDisplayView>(
      "TKvCustomSizeDisplayView", [](TPublished<TKvCustomSizeDisplayView>& p) {
        using C = TKvCustomSizeDisplayView;
        p.Object("ViewSize", &C::ViewSize_).Enumeration("Align", ViewAlignNames(), &C::Align, &C::SetAlign);
      });
}

TKvCustomSizeDisplayView::TKvCustomSizeDisplayView(TKvDataDisplay& display, TKvViewAlign align, TKvDisplayView* before)
    : TKvCustomColorDisplayView(display, before), ViewSize_(display, this), Align_(align) {}

void TKvCustomSizeDisplayView::SetAlign(TKvViewAlign align) {
  if (align == Align_) return;
  // When the lock refuses, Align_ keeps its value and no relayout is asked for.
  if (!Locked([&] { Align_ = align; })) return;
  Display().Relayout();
}

const TClassInfo& TKvOptionalView::StaticClassInfo() {
  return DefineClass<TKvOptionalView, TKvCustomSizeDisplayView>("TKvOptionalView", [](TPublished<TKvOptionalView>& p) {
    p.Boolean("Visible", &TKvOptionalView::Visible, &TKvOptionalView::SetVisible, true);
  });
}

void TKvOptionalView::SetVisible(bool visible) {
  if (visible == Visible_) return;
  // A hidden view drops out of the layout through IsVisible, so the other views must be laid out
  // again.
  if (!Locked([&] { Visible_ = visible; })) return;
  Display().Relayout();
}
