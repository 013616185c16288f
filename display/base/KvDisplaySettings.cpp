/*
 * Binds a settings group to its display's write lock and sends each reported change either to a
 * bound OnChange or to the display.
 */
#include "display/base/KvDisplaySettings.h"

#include "display/base/KvDataDisplay.h"
#include "platform/Published.h"

const TClassInfo& TKvDisplaySettings::StaticClassInfo() {
  return DefineClass<TKvDisplaySettings, TEzLockedPersistentNotify>("TKvDisplaySettings");
}

TKvDisplaySettings::TKvDisplaySettings(TKvDataDisplay& display, TPersistent* owner, TKvChangeNeed need)
    : TEzLockedPersistentNotify(owner), Display_(display), Need(need) {
  SetWriteLock(display.WriteLocker());
}

void TKvDisplaySettings::Changed() {
  // A bound OnChange replaces the request to the display entirely.
  if (OnChange) return OnChange(this);
  if (Need == TKvChangeNeed::Relayout) Display_.Relayout();
  else Display_.Redraw();
}
