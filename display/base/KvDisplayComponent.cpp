/*
 * Ties a mouse-taking part to its display for its lifetime: it takes the display's write lock,
 * registers when built and unregisters when destroyed, and turns mouse moves into hover enter and
 * leave calls.
 */
#include "display/base/KvDisplayComponent.h"

#include "display/base/KvDataDisplay.h"
#include "platform/Published.h"

const TClassInfo& TKvDisplayComponent::StaticClassInfo() {
  return DefineClass<TKvDisplayComponent, TEzLockedPersistent>("TKvDisplayComponent");
}

TKvDisplayComponent::TKvDisplayComponent(TKvDataDisplay& display) : TEzLockedPersistent(&display), Display_(display) {
  SetWriteLock(display.WriteLocker());
  display.AddComponent(*this);
}

TKvDisplayComponent::~TKvDisplayComponent() { Display_.RemoveComponent(*this); }

void TKvDisplayComponent::MouseMoveAt(Qt::KeyboardModifiers, int x, int y, bool& handled) {
  // Once an earlier component has handled the move, this one loses its hover even when the point
  // is inside its rectangle.
  const bool over = !handled && GetRect().Contains(x, y);
  if (over) handled = true;
  SetHovered(over);
}

void TKvDisplayComponent::MouseLeaveDisplay() { SetHovered(false); }

void TKvDisplayComponent::SetHovered(bool hovered) {
  // Enter and leave fire only when the state changes, never twice in a row.
  if (hovered == Hovered_) return;
  Hovered_ = hovered;
  if (hovered) HoverEnter();
  else HoverLeave();
}
