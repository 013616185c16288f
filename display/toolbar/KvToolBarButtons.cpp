/*
 * Registers the published properties of the tool bar button settings and builds the two button
 * groups, each button owned by its group and flagged to redraw the display when it changes.
 */
#include "display/toolbar/KvToolBarButtons.h"

const TClassInfo& TKvDisplayToolBarButton::StaticClassInfo() {
  return DefineClass<TKvDisplayToolBarButton, TKvDisplaySettings>(
      "TKvDisplayToolBarButton", [](TPublished<TKvDisplayToolBarButton>& p) {
        using C = TKvDisplayToolBarButton;
        // Visible is published through its getter and setter with a default of true, matching the
        // field's initial value; OnClick is published as an event.
        p.Boolean("Visible", &C::Visible, &C::SetVisible, true).Event("OnClick", &C::OnClick);
      });
}

// Every button gets this group as owner and the same display; members are built in their
// declaration order in the header, which this list follows.
TKvDisplayToolBarButtons::TKvDisplayToolBarButtons(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw),
      Setup_(display, this),
      Hold_(display, this),
      ZoomOff_(display, this),
      ZoomPrevious_(display, this),
      ZoomNext_(display, this),
      ZoomIn_(display, this),
      ZoomOut_(display, this),
      ZoomMode_(display, this),
      XYZoomOn_(display, this),
      Copy_(display, this),
      Print_(display, this),
      Save_(display, this) {}

// The group publishes no values of its own, only its twelve buttons.
const TClassInfo& TKvDisplayToolBarButtons::StaticClassInfo() {
  return DefineClass<TKvDisplayToolBarButtons, TKvDisplaySettings>("TKvDisplayToolBarButtons",
                                                                   [](TPublished<TKvDisplayToolBarButtons>& p) {
                                                                     using C = TKvDisplayToolBarButtons;
                                                                     // Each button is published as a nested object under
                                                                     // its own name; the display tool bar binds actions
                                                                     // to them in its constructor.
                                                                     p.Object("Setup", &C::Setup_)
                                                                         .Object("Hold", &C::Hold_)
                                                                         .Object("ZoomOff", &C::ZoomOff_)
                                                                         .Object("ZoomPrevious", &C::ZoomPrevious_)
                                                                         .Object("ZoomNext", &C::ZoomNext_)
                                                                         .Object("ZoomIn", &C::ZoomIn_)
                                                                         .Object("ZoomOut", &C::ZoomOut_)
                                                                         .Object("ZoomMode", &C::ZoomMode_)
                                                                         .Object("XYZoomOn", &C::XYZoomOn_)
                                                                         .Object("Copy", &C::Copy_)
                                                                         .Object("Print", &C::Print_)
                                                                         .Object("Save", &C::Save_);
                                                                   });
}

// Four buttons, each owned by this group and redrawing the display when changed.
TKvAxisToolBarButtons::TKvAxisToolBarButtons(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw),
      ZoomIn_(display, this),
      ZoomOut_(display, this),
      ZoomOff_(display, this),
      ZoomOneDir_(display, this) {}

const TClassInfo& TKvAxisToolBarButtons::StaticClassInfo() {
  return DefineClass<TKvAxisToolBarButtons, TKvDisplaySettings>("TKvAxisToolBarButtons",
                                                                [](TPublished<TKvAxisToolBarButtons>& p) {
                                                                  using C = TKvAxisToolBarButtons;
                                                                  // The same nested-object publishing as the display
                                                                  // group, for the four axis buttons.
                                                                  p.Object("ZoomIn", &C::ZoomIn_)
                                                                      .Object("ZoomOut", &C::ZoomOut_)
                                                                      .Object("ZoomOff", &C::ZoomOff_)
                                                                      .Object("ZoomOneDir", &C::ZoomOneDir_);
                                                                });
}
