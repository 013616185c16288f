/*
 * Registers the published properties of the offset chain: TKvOffset publishes CX and CY,
 * TKvCoordinateOffset adds the mode, and TKvToolBarPosition adds the host view. Each class names
 * its base in DefineClass, following the inheritance in the header.
 */
#include "display/toolbar/KvToolBarPosition.h"

const TClassInfo& TKvOffset::StaticClassInfo() {
  return DefineClass<TKvOffset, TKvDisplaySettings>("TKvOffset", [](TPublished<TKvOffset>& p) {
    // Both default to 3, the same as the fields' initial values in the header.
    p.Integer("CX", &TKvOffset::CX, &TKvOffset::SetCX, 3).Integer("CY", &TKvOffset::CY, &TKvOffset::SetCY, 3);
  });
}

const TClassInfo& TKvCoordinateOffset::StaticClassInfo() {
  // One name per enumerator, all nine; the table is static, so it is built once and stays alive
  // for every registration that refers to it.
  static const TEnumNames<TKvCoordinateMode> modes = {{TKvCoordinateMode::cmLeftTop, "cmLeftTop"},
                                                      {TKvCoordinateMode::cmLeftBottom, "cmLeftBottom"},
                                                      {TKvCoordinateMode::cmLeftCenter, "cmLeftCenter"},
                                                      {TKvCoordinateMode::cmRightTop, "cmRightTop"},
                                                      {TKvCoordinateMode::cmRightBottom, "cmRightBottom"},
                                                      {TKvCoordinateMode::cmRightCenter, "cmRightCenter"},
                                                      {TKvCoordinateMode::cmTopCenter, "cmTopCenter"},
                                                      {TKvCoordinateMode::cmBottomCenter, "cmBottomCenter"},
                                                      {TKvCoordinateMode::cmCenter, "cmCenter"}};
  return DefineClass<TKvCoordinateOffset, TKvOffset>("TKvCoordinateOffset", [](TPublished<TKvCoordinateOffset>& p) {
    // The default cmRightTop matches CoordinateMode_'s initial value, so a new tool bar is
    // measured from the top right corner.
    p.Enumeration("CoordinateMode", modes, &TKvCoordinateOffset::CoordinateMode,
                  &TKvCoordinateOffset::SetCoordinateMode, TKvCoordinateMode::cmRightTop);
  });
}

const TClassInfo& TKvToolBarPosition::StaticClassInfo() {
  static const TEnumNames<TKvToolBarHostView> views = {{TKvToolBarHostView::thvDisplay, "thvDisplay"},
                                                       {TKvToolBarHostView::thvDataView, "thvDataView"}};
  return DefineClass<TKvToolBarPosition, TKvCoordinateOffset>(
      "TKvToolBarPosition", [](TPublished<TKvToolBarPosition>& p) {
        // The default thvDisplay matches HostView_'s initial value.
        p.Enumeration("HostView", views, &TKvToolBarPosition::HostView, &TKvToolBarPosition::SetHostView,
                      TKvToolBarHostView::thvDisplay);
      });
}
