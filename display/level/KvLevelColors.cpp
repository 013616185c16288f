/*
 * Maps a place within a range to a colour in one of four ways: by grey level, by interpolating
 * configured colours, by scaling one colour, or through the built-in palette. ScaledIndex does the
 * shared rounding and clamping for grey and the palette. The colour table fills its grey or
 * palette look-up once at construction. Pixel then tries grey, configured colours and the palette,
 * in that order.
 */
#include "display/level/KvLevelColors.h"

#include <algorithm>
#include <cmath>

namespace {

// round(offset / range × steps) within 0 … steps, ties to even; 0 for an empty range.
int ScaledIndex(double range, double offset, int steps) {
  // Written as a negation so that a zero, negative or NaN range also returns 0.
  if (!(range > 0)) return 0;
  const double scaled = std::nearbyint(offset / range * steps);
  // A negative or NaN offset lands on the low end.
  if (!(scaled > 0)) return 0;
  return scaled >= steps ? steps : static_cast<int>(scaled);
}

int Component(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

int BuiltInLevelIndex(double range, double offset) {
  return ScaledIndex(range, offset, TKvLevelColorTable::PaletteSteps);
}

// The 1409 indices fall into bands of 256, chosen by c/256, with low stepping inside a band. Index
// 600 is in band 2 with low 88, giving (0,255,167). The last band holds only 1280…1408, so it ends
// at (255,0,128).
QRgb BuiltInLevelColor(int index) {
  const int c = std::clamp(index, 0, TKvLevelColorTable::PaletteSteps);
  const int low = c % 256;
  switch (c / 256) {
    case 0: return qRgb(0, 0, c);
    case 1: return qRgb(0, low, 255);
    case 2: return qRgb(0, 255, 255 - low);
    case 3: return qRgb(low, 255, 0);
    case 4: return qRgb(255, 255 - low, 0);
    default: return qRgb(255, 0, low);
  }
}

QRgb GreyLevelColor(double range, double offset) {
  const int g = ScaledIndex(range, offset, 255);
  return qRgb(g, g, g);
}

QRgb InterpolatedLevelColor(const std::vector<QRgb>& colours, double range, double offset) {
  const int n = static_cast<int>(colours.size());
  if (n == 0) return BuiltInLevelColor(0);
  if (n == 1 || !(range > 0)) return colours.front();
  // Within the range; what is not a number counts as the low end.
  offset = offset > 0 ? std::min(offset, range) : 0;
  const double f = offset / range;
  // k is the segment the offset falls in. The top end belongs to the last segment, and the min
  // guards against f·(n−1) rounding up to n−1.
  const int k = f == 1 ? n - 2 : std::min(static_cast<int>(f * (n - 1)), n - 2);
  // t is the place within segment k, from 0 to 1. With three colours, a range of 100 and an offset
  // of 75, k is 1 and t is 0.5, halfway between the second and third colours.
  const double t = (offset - range * k / (n - 1)) / (range / (n - 1));
  const QRgb from = colours[size_t(k)], to = colours[size_t(k) + 1];
  const auto blend = [t](int a, int b) { return (a + Component((b - a) * t)) & 0xFF; };
  return qRgb(blend(qRed(from), qRed(to)), blend(qGreen(from), qGreen(to)), blend(qBlue(from), qBlue(to)));
}

QRgb ScaledLevelColor(QRgb colour, double range, double offset) {
  if (!(range > 0)) return colour;
  const double f = offset > 0 ? std::min(offset / range, 1.0) : 0;
  return qRgb(Component(qRed(colour) * f), Component(qGreen(colour) * f), Component(qBlue(colour) * f));
}

TKvLevelColorTable::TKvLevelColorTable(bool grey, std::vector<QRgb> colours)
    : Grey(grey), Colours(grey || colours.size() < 2 ? std::vector<QRgb>{} : std::move(colours)) {
  if (Grey) {
    for (int g = 0; g < 256; ++g) Table.push_back(qRgb(g, g, g));
  } else if (Colours.empty()) {
    for (int c = 0; c <= PaletteSteps; ++c) Table.push_back(BuiltInLevelColor(c));
  }
}

QRgb TKvLevelColorTable::Pixel(double range, double offset) const {
  // Grey indices of 0…255 fit its 256 entries, and palette indices of 0…1408 fit its 1409 entries.
  if (Grey) return Table[size_t(ScaledIndex(range, offset, 255))];
  if (!Colours.empty()) return InterpolatedLevelColor(Colours, range, offset);
  return Table[size_t(ScaledIndex(range, offset, PaletteSteps))];
}
