/*
 * Measures text through Qt font metrics built from the platform font's QFont; a width is the
 * horizontal advance of the text.
 */
#include "display/base/KvTextMetrics.h"

#include "platform/Font.h"

#include <QString>

TKvTextMetrics::TKvTextMetrics(const TFont& font) : TKvTextMetrics(font.ToQFont()) {}

int TKvTextMetrics::Width(const std::string& text) const {
  return Metrics.horizontalAdvance(QString::fromStdString(text));
}
