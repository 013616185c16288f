/*
 * Keeps the display's bookkeeping: published properties, the lists of components, views and hosted
 * elements, the layout and picture dirty flags, and the refresh timer that commits arrived data
 * under the data lock. Adding or removing a view, a resize and a change of navigate mode cancel or
 * abandon the gesture in progress. View changes and resizes also mark the layout dirty, so the
 * next paint lays out again. Redraw only marks the picture dirty and asks Qt for a paint.
 */
#include "display/base/KvDataDisplay.h"

#include "display/base/KvDisplayComponent.h"
#include "display/base/KvDisplayView.h"
#include "display/toolbar/KvDisplayToolBar.h"
#include "display/zoom/KvDisplayZoomList.h"
#include "display/zoom/KvZoomGesture.h"
#include "platform/Published.h"

#include <algorithm>

// The published defaults here match the member initialisers: TabStop true, nmZoom, and an interval
// of 100.
const TClassInfo& TKvDataDisplay::StaticClassInfo() {
  static const TEnumNames<TKvDisplayNavigateMode> modes = {{TKvDisplayNavigateMode::nmZoom, "nmZoom"},
                                                           {TKvDisplayNavigateMode::nmPan, "nmPan"}};
  return DefineClass<TKvDataDisplay, TEzControlDrawLayer>("TKvDataDisplay", [](TPublished<TKvDataDisplay>& p) {
    using C = TKvDataDisplay;
    p.Boolean("TabStop", &C::TabStop, &C::SetTabStop, true)
        .Enumeration("NavigateMode", modes, &C::NavigateMode, &C::SetNavigateMode, TKvDisplayNavigateMode::nmZoom)
        .Unsigned("RefreshInterval", &C::RefreshInterval, &C::SetRefreshInterval, 100u)
        .Object("Zooming", &C::Zooming_)
        .Object("ToolBar", &C::ToolBar)
        .Event("OnZoomChanged", &C::OnZoomChanged);
  });
}

// The refresh timer starts here, before Loaded; RefreshTick returns early while designing. The
// opaque-paint attributes let the widget paint every pixel itself, without a background cleared
// first.
TKvDataDisplay::TKvDataDisplay(TComponent* owner)
    : TWidgetControl(owner),
      Zooming_(*this, this),
      Gesture(std::make_unique<TKvZoomGesture>(*this)),
      UndoList_(std::make_unique<TKvDisplayZoomList>()),
      RedoList_(std::make_unique<TKvDisplayZoomList>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  SetBounds(0, 0, 450, 280);
  SetColor(clBlack);
  MouseLeaveTimer.setInterval(100);
  // While the timer runs, each tick compares the global cursor position with the widget's
  // rectangle and calls MouseLeave whenever it lies outside.
  QObject::connect(&MouseLeaveTimer, &QTimer::timeout, [this] {
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) MouseLeave();
  });
  RefreshTimer.setInterval(static_cast<int>(RefreshInterval_));
  QObject::connect(&RefreshTimer, &QTimer::timeout, [this] { RefreshTick(); });
  RefreshTimer.start();
  ToolBar_ = std::make_unique<TKvDisplayToolBar>(*this);
}

TKvDataDisplay::~TKvDataDisplay() = default;

// The timers stop before the base teardown, so no tick reaches a display that is being taken
// apart.
void TKvDataDisplay::Destroying() {
  RefreshTimer.stop();
  MouseLeaveTimer.stop();
  TWidgetControl::Destroying();
}

// The change is skipped and false is returned when the lock gives no section, so the caller can
// tell the setting was not applied.
TEzLockedPersistent::TWriteLock TKvDataDisplay::WriteLocker() {
  return [this](const std::function<void()>& change) {
    const TLkLockSection section = DataLock().SettingLock();
    if (!section) return false;
    change();
    return true;
  };
}

void TKvDataDisplay::RemoveComponent(TKvDisplayComponent& component) { std::erase(Components_, &component); }

// A `before` that is null or not listed makes find return end(), so the view is appended.
void TKvDataDisplay::AddView(TKvDisplayView& view, TKvDisplayView* before) {
  const auto at = std::find(Views_.begin(), Views_.end(), before);
  Views_.insert(at, &view);
  LayoutDirty_ = true;
  Gesture->Abandon();
}

void TKvDataDisplay::RemoveView(TKvDisplayView& view) {
  std::erase(Views_, &view);
  Gesture->Abandon();
  // No virtual call here: the view may go while its display is being destroyed.
  LayoutDirty_ = true;
  BitmapDirty_ = true;
}

bool TKvDataDisplay::IsComponent(const TKvDisplayComponent* component) const {
  return std::find(Components_.begin(), Components_.end(), component) != Components_.end();
}

// The stable partition keeps the reversed order within each group: made A, T, B with T a tool bar
// gives T, B, A.
std::vector<TKvDisplayComponent*> TKvDataDisplay::InputOrder() const {
  std::vector<TKvDisplayComponent*> order(Components_.rbegin(), Components_.rend());
  std::stable_partition(order.begin(), order.end(), [](const TKvDisplayComponent* c) { return c->IsToolBar(); });
  return order;
}

void TKvDataDisplay::InvalidateDisplay() {
  BitmapDirty_ = true;
  update();
}

// The whole picture is marked dirty even for a part; only the update area is limited, and an empty
// rectangle marks it without asking for a paint.
void TKvDataDisplay::InvalidateRect(const TKvRect& rect) {
  BitmapDirty_ = true;
  if (!rect.IsEmpty()) update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TKvDataDisplay::Redraw() { InvalidateDisplay(); }

void TKvDataDisplay::Relayout() {
  LayoutDirty_ = true;
  Redraw();
}

// Reading and clearing together makes each layout request run once.
bool TKvDataDisplay::TakeLayoutDirty() {
  const bool dirty = LayoutDirty_;
  LayoutDirty_ = false;
  return dirty;
}

void TKvDataDisplay::Loaded() {
  TWidgetControl::Loaded();
  LayoutDirty_ = true;
}

void TKvDataDisplay::Resized() {
  // The band's pixels no longer mean the values they meant.
  CancelGestures();
  Relayout();
  TWidgetControl::Resized();
}

void TKvDataDisplay::SetTabStop(bool tabStop) {
  TabStop_ = tabStop;
  setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TKvDataDisplay::SetNavigateMode(TKvDisplayNavigateMode mode) {
  if (mode == NavigateMode_) return;
  CancelGestures();
  NavigateMode_ = mode;
  Redraw();
}

// The stored value keeps the full range, while QTimer gets at most INT32_MAX because its interval
// is an int.
void TKvDataDisplay::SetRefreshInterval(uint32_t interval) {
  RefreshInterval_ = interval;
  RefreshTimer.setInterval(static_cast<int>(std::min<uint32_t>(interval, INT32_MAX)));
}

// With no section this tick is skipped and the data waits for the next one; Redraw runs after the
// section closes.
void TKvDataDisplay::RefreshTick() {
  if (IsDesigning() || IsDestroying()) return;
  bool redraw = false;
  {
    const TLkLockSection section = DataLock().WriteLock();
    if (!section) return;
    redraw = RefreshData();
  }
  if (redraw) Redraw();
}

bool TKvDataDisplay::RefreshUnderLock() {
  const TLkLockSection section = DataLock().WriteLock();
  return section && RefreshData();
}

void TKvDataDisplay::CommitWaitingData() {
  RefreshUnderLock();
  Redraw();
}

// Hold is stored before HoldChanged and the refresh, so both already see the new state; a hold and
// a release each refresh once.
void TKvDataDisplay::SetZoomHold(bool hold) {
  if (hold == Hold.load()) return;
  Hold.store(hold);
  HoldChanged(hold);
  RefreshUnderLock();
  Redraw();
}

// Only the first change remembers the cursor, so after a chain of changes RestoreCursor still
// brings back the display's own.
void TKvDataDisplay::ChangeCursor(TCursor cursor) {
  if (!RememberedCursor) RememberedCursor = this->cursor();
  setCursor(ToQtCursor(cursor));
}

void TKvDataDisplay::RestoreCursor() {
  if (!RememberedCursor) return;
  setCursor(*RememberedCursor);
  RememberedCursor.reset();
}

// The display itself and elements already hosted are ignored; FreeNotification makes an element's
// removal reach Notification.
void TKvDataDisplay::HostElement(TKvCustomControlItem& element) {
  if (&element == this || std::find(Elements.begin(), Elements.end(), &element) != Elements.end()) return;
  Elements.push_back(&element);
  FreeNotification(&element);
  Redraw();
}

void TKvDataDisplay::UnhostElement(TKvCustomControlItem& element) {
  if (std::erase(Elements, &element) == 0) return;
  RemoveFreeNotification(&element);
  Redraw();
}

// A removed component that was hosted leaves the list and the picture is redrawn; every
// notification then passes to the base.
void TKvDataDisplay::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && std::erase(Elements, component) > 0) Redraw();
  TWidgetControl::Notification(component, operation);
}
