/*
 * Registers the value axis and publishes its Format object, whose changes are reported as changes
 * of the axis. SetAlign keeps the axis on the left or right edge, and its size is measured from
 * the label font's height. Labels are formatted by Format together with the visible range, so they
 * can depend on the range's ends.
 */
#include "display/axes/KvDisplayYAxis.h"

#include "display/base/KvDataDisplay.h"

const TClassInfo& TKvDisplayYAxis::StaticClassInfo() {
  return DefineClass<TKvDisplayYAxis, TKvDisplayAxis>(
      "TKvDisplayYAxis", [](TPublished<TKvDisplayYAxis>& p) { p.Object("Format", &TKvDisplayYAxis::Format_); });
}

TKvDisplayYAxis::TKvDisplayYAxis(TKvDataDisplay& display, const std::string& caption, TKvDisplayView* before)
    : TKvDisplayAxis(display, TKvViewAlign::vaLeft, caption, before), Format_(display, this) {
  Format_.OnChange = [this](TObject*) { Changed(); };
}

void TKvDisplayYAxis::SetAlign(TKvViewAlign align) {
  if (align == TKvViewAlign::vaTop) align = TKvViewAlign::vaLeft;
  else if (align == TKvViewAlign::vaBottom) align = TKvViewAlign::vaRight;
  TKvDisplayAxis::SetAlign(align);
}

// Vertical whenever the display is not, the opposite of the sample axis.
bool TKvDisplayYAxis::IsVerticalLayout() const { return !Display().IsVertical(); }

TKvViewSize TKvDisplayYAxis::GetSize() const { return MeasuredSize(Metrics().Height()); }

std::string TKvDisplayYAxis::FormatValue(double value) const {
  return Format_.FormatValue(value, GetVisibleUnitMin(), GetVisibleUnitMax());
}
