/*
 * Registers the sample axis class and keeps the axis on the top or bottom edge. Its layout follows
 * the display's orientation, and its size is measured from the caption font's height.
 */
#include "display/axes/KvDisplayXAxis.h"

#include "display/base/KvDataDisplay.h"

const TClassInfo& TKvDisplayXAxis::StaticClassInfo() {
  return DefineClass<TKvDisplayXAxis, TKvDisplayAxis>("TKvDisplayXAxis");
}

void TKvDisplayXAxis::SetAlign(TKvViewAlign align) {
  if (align == TKvViewAlign::vaLeft) align = TKvViewAlign::vaTop;
  else if (align == TKvViewAlign::vaRight) align = TKvViewAlign::vaBottom;
  TKvDisplayAxis::SetAlign(align);
}

bool TKvDisplayXAxis::IsVerticalLayout() const { return Display().IsVertical(); }

TKvViewSize TKvDisplayXAxis::GetSize() const { return MeasuredSize(CaptionMetrics().Height()); }

void TKvDisplayXAxis::StoreSamples(int samples) {
  if (samples == Samples_) return;
  // The new count is written only under the lock; when the lock refuses, nothing changes and no
  // change is reported.
  if (!Locked([&] { Samples_ = samples; })) return;
  Changed();
}
