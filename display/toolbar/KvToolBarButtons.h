/*
 * Declares the settings a tool bar button carries and two fixed groups of them, one for a
 * display's tool bar and one for an axis's. Each group holds its buttons by value and hands out
 * pointers to them, so a button lives exactly as long as its group. A caller binds behaviour to a
 * button through that pointer, as the display tool bar's constructor does.
 */
#pragma once

#include "display/base/KvDisplaySettings.h"
#include "platform/Event.h"
#include "platform/Published.h"

// A click on a tool bar button; a handler that sets `handled` replaces the button's own action.
using TKvToolBarButtonClickEvent = void(TObject* sender, bool& handled);

// A tool bar button as the user sees it: whether it is shown, and what a click does besides (or
// instead of) its action. Hiding it redraws the display.
class TKvDisplayToolBarButton : public TKvDisplaySettings {
public:
  PUBLISHED_CLASS_INFO

  TKvDisplayToolBarButton(TKvDataDisplay& display, TPersistent* owner)
      : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {}

  bool Visible() const { return Visible_; }
  void SetVisible(bool visible) { Update(Visible_, visible); }
  TEvent<TKvToolBarButtonClickEvent> OnClick;

private:
  // Starts true, which is also the default the class registry publishes for Visible.
  bool Visible_ = true;
};

// The buttons of a display's tool bar.
class TKvDisplayToolBarButtons : public TKvDisplaySettings {
public:
  PUBLISHED_CLASS_INFO

  TKvDisplayToolBarButtons(TKvDataDisplay& display, TPersistent* owner);

  // Each accessor pair returns the same member as mutable or const; the pointer is never null.
  TKvDisplayToolBarButton* Setup() { return &Setup_; }

  const TKvDisplayToolBarButton* Setup() const { return &Setup_; }
  TKvDisplayToolBarButton* Hold() { return &Hold_; }
  const TKvDisplayToolBarButton* Hold() const { return &Hold_; }
  TKvDisplayToolBarButton* ZoomOff() { return &ZoomOff_; }
  const TKvDisplayToolBarButton* ZoomOff() const { return &ZoomOff_; }
  TKvDisplayToolBarButton* ZoomPrevious() { return &ZoomPrevious_; }
  const TKvDisplayToolBarButton* ZoomPrevious() const { return &ZoomPrevious_; }
  TKvDisplayToolBarButton* ZoomNext() { return &ZoomNext_; }
  const TKvDisplayToolBarButton* ZoomNext() const { return &ZoomNext_; }
  TKvDisplayToolBarButton* ZoomIn() { return &ZoomIn_; }
  const TKvDisplayToolBarButton* ZoomIn() const { return &ZoomIn_; }
  TKvDisplayToolBarButton* ZoomOut() { return &ZoomOut_; }
  const TKvDisplayToolBarButton* ZoomOut() const { return &ZoomOut_; }
  TKvDisplayToolBarButton* ZoomMode() { return &ZoomMode_; }
  const TKvDisplayToolBarButton* ZoomMode() const { return &ZoomMode_; }
  TKvDisplayToolBarButton* XYZoomOn() { return &XYZoomOn_; }
  const TKvDisplayToolBarButton* XYZoomOn() const { return &XYZoomOn_; }
  TKvDisplayToolBarButton* Copy() { return &Copy_; }
  const TKvDisplayToolBarButton* Copy() const { return &Copy_; }
  TKvDisplayToolBarButton* Print() { return &Print_; }
  const TKvDisplayToolBarButton* Print() const { return &Print_; }
  TKvDisplayToolBarButton* Save() { return &Save_; }
  const TKvDisplayToolBarButton* Save() const { return &Save_; }

private:
  // Declared in the order the constructor initialises them; C++ builds members in this order
  // whatever the initialiser list says.
  TKvDisplayToolBarButton Setup_, Hold_, ZoomOff_, ZoomPrevious_, ZoomNext_, ZoomIn_, ZoomOut_, ZoomMode_, XYZoomOn_,
      Copy_, Print_, Save_;
};

// The buttons of an axis's tool bar.
class TKvAxisToolBarButtons : public TKvDisplaySettings {
public:
  PUBLISHED_CLASS_INFO

  TKvAxisToolBarButtons(TKvDataDisplay& display, TPersistent* owner);

  // Same mutable and const pointer pairs as the display group.
  TKvDisplayToolBarButton* ZoomIn() { return &ZoomIn_; }

  const TKvDisplayToolBarButton* ZoomIn() const { return &ZoomIn_; }
  TKvDisplayToolBarButton* ZoomOut() { return &ZoomOut_; }
  const TKvDisplayToolBarButton* ZoomOut() const { return &ZoomOut_; }
  TKvDisplayToolBarButton* ZoomOff() { return &ZoomOff_; }
  const TKvDisplayToolBarButton* ZoomOff() const { return &ZoomOff_; }
  TKvDisplayToolBarButton* ZoomOneDir() { return &ZoomOneDir_; }
  const TKvDisplayToolBarButton* ZoomOneDir() const { return &ZoomOneDir_; }

private:
  // Four buttons, built in this order and published under the same names.
  TKvDisplayToolBarButton ZoomIn_, ZoomOut_, ZoomOff_, ZoomOneDir_;
};
