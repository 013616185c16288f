/*
 * Turns one strip of key-coloured button glyphs into a strip for each button look, and draws
 * single glyph cells from those strips. RecolourGlyphs maps each key colour, whatever its alpha,
 * to the glyph, border, edge or face colour, and every other pixel to transparent. Rebuild calls
 * it for the normal, mouse-over, mouse-down and disabled looks with their colours, and Draw copies
 * the cell at index from a look's strip.
 */
#include "display/base/KvDisplayButtonImages.h"

#include "display/base/KvButtonGlyphs.h"

namespace {

// Each channel halved and summed, rounding down.
QRgb Halfway(QRgb a, QRgb b) {
  // Red plus blue, (255, 0, 0) and (0, 0, 255), gives (127, 0, 127).
  return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

}  // namespace

QImage RecolourGlyphs(const QImage& strip, QRgb glyph, QRgb button, QRgb border, bool arrowsAsBorder) {
  using namespace KvButtonGlyphs;
  const QRgb opaque = 0xFF000000;
  // Full alpha is forced on so that every mapped colour comes out opaque.
  glyph |= opaque, button |= opaque, border |= opaque;
  const QRgb edge = Halfway(glyph, button) | opaque;
  QImage image(strip.size(), QImage::Format_ARGB32);
  for (int y = 0; y < strip.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      // The source alpha is forced to full, so a key pixel matches at any alpha.
      switch (in[x] | opaque) {
        case KeySymbol: out[x] = glyph; break;
        case KeyBorder: out[x] = border; break;
        case KeyArrow: out[x] = arrowsAsBorder ? border : 0; break;
        case KeyEdge: out[x] = edge; break;
        case KeyFace: out[x] = button; break;
        default: out[x] = 0;
      }
    }
  }
  return image;
}

void TKvDisplayButtonImages::Rebuild(const TKvButtonColours& c) {
  const QImage& strip = KvButtonGlyphs::Strip();
  Strips[static_cast<size_t>(TKvButtonLook::Normal)] = RecolourGlyphs(strip, c.Glyph, c.Button, c.Border, true);
  Strips[static_cast<size_t>(TKvButtonLook::MouseOver)] =
      RecolourGlyphs(strip, c.Glyph, c.MouseOverButton, c.MouseOverBorder, true);
  Strips[static_cast<size_t>(TKvButtonLook::MouseDown)] =
      RecolourGlyphs(strip, c.Glyph, c.MouseDownButton, c.MouseDownBorder, true);
  // Glyph and border both take the Disabled colour, and the arrows turn transparent.
  Strips[static_cast<size_t>(TKvButtonLook::Disabled)] = RecolourGlyphs(strip, c.Disabled, c.Button, c.Disabled, false);
}

void TKvDisplayButtonImages::Draw(QPainter& painter, int x, int y, TKvButtonLook look, int index) const {
  using namespace KvButtonGlyphs;
  // Cell index starts index times Width pixels into the strip.
  painter.drawImage(QRectF(x, y, Width, Height), Strip(look), QRectF(index * Width, 0, Width, Height));
}
