/*
 * Turns the canvas's stored pen, brush and font into QPainter calls that keep to whole logical
 * pixels. The setters only record state: pen colour, width, style and mode, an optional fill, and
 * font metrics. Each drawing call builds a QPen or QBrush from that state when it draws. Calls
 * that set a raster operation put source-over back before returning, so one pen mode never
 * combines the next call's pixels. Thin straight lines become filled pixel runs, while slanted,
 * wide or patterned ones go through PrepareStroke and StrokeLine.
 */
#include "display/base/KvCanvas.h"

#include "platform/Font.h"

#include <QPaintDevice>

#include <cstdlib>

namespace {

// Each pen mode maps to the raster operation that combines source and destination bits the same
// way; pmCopy, pmNop and any unlisted mode fall to ordinary source-over painting.
QPainter::CompositionMode CompositionOf(TPenMode mode) {
  switch (mode) {
    case TPenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case TPenMode::pmNotCopy: return QPainter::RasterOp_NotSource;
    case TPenMode::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case TPenMode::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case TPenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case TPenMode::pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case TPenMode::pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case TPenMode::pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// Any style not listed, psSolid included, draws a solid line.
Qt::PenStyle QtStyleOf(TPenStyle style) {
  switch (style) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace

// Ratio is 1.0 when the painter has no device; PrepareStroke compares it with 1 to choose between
// the cosmetic pen and centre-aligned strokes.
TKvCanvas::TKvCanvas(QPainter& painter, const QPalette& palette)
    : Painter_(painter),
      Palette(palette),
      Ratio(painter.device() ? painter.device()->devicePixelRatioF() : 1.0),
      Metrics_(painter.font()) {
  // Whole pixels only: edges never blend into their neighbours. Text keeps its own smoothing.
  Painter_.setRenderHint(QPainter::Antialiasing, false);
}

// Zero or negative widths become 1, and psInsideFrame is stored as psSolid, so LineTo's
// whole-pixel path treats it as a solid pen.
void TKvCanvas::SetPen(TColor color, int width, TPenStyle style, TPenMode mode) {
  PenColor = color;
  PenWidth = width < 1 ? 1 : width;
  PenStyle = style == TPenStyle::psInsideFrame ? TPenStyle::psSolid : style;
  PenMode = mode;
}

void TKvCanvas::SetFont(const TFont& font) { SetFont(font.ToQFont(), font.Color()); }

// Metrics are rebuilt only when the font differs from the one they already measure; the colour is
// stored every time.
void TKvCanvas::SetFont(const QFont& font, TColor color) {
  if (font != Metrics_.Font()) Metrics_ = TKvTextMetrics(font);
  FontColor = color;
}

QRectF TKvCanvas::ToRect(const TKvRect& rect) const { return QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// A clear style empties the fill, so brush fills, text backgrounds and shape interiors draw
// nothing; any other style keeps its pattern in the given colour.
void TKvCanvas::SetBrush(const TKvBrush& brush, TColor color) {
  if (brush.Style() == TKvBrushStyle::bsClear) SetClearBrush();
  else Brush = TFill{color, brush.Style()};
}

// The switch has no default, so a style outside the listed ones falls through to a plain solid
// brush of the colour.
QBrush TKvCanvas::ToBrush(const TFill& fill) const {
  switch (fill.Style) {
    case TKvBrushStyle::bsHorizontal: return {ToColor(fill.Color), Qt::HorPattern};
    case TKvBrushStyle::bsVertical: return {ToColor(fill.Color), Qt::VerPattern};
    case TKvBrushStyle::bsFDiagonal: return {ToColor(fill.Color), Qt::FDiagPattern};
    case TKvBrushStyle::bsBDiagonal: return {ToColor(fill.Color), Qt::BDiagPattern};
    case TKvBrushStyle::bsCross: return {ToColor(fill.Color), Qt::CrossPattern};
    case TKvBrushStyle::bsDiagCross: return {ToColor(fill.Color), Qt::DiagCrossPattern};
    case TKvBrushStyle::bsClear: return Qt::NoBrush;
    case TKvBrushStyle::bsSolid: break;
  }
  return ToColor(fill.Color);
}

// No fill set means a clear brush; this is what lets TextOut leave the background under text
// untouched.
void TKvCanvas::FillRect(const TKvRect& rect) {
  if (!Brush || rect.IsEmpty()) return;
  Painter_.fillRect(ToRect(rect), ToBrush(*Brush));
}

void TKvCanvas::FillRect(const TKvRect& rect, TColor color) {
  if (rect.IsEmpty()) return;
  Painter_.fillRect(ToRect(rect), ToColor(color));
}

// For {0,0,4,3} the fill is {1,1,3,2} and the four lines cover (0..2,0), (3,0..1), (1..3,2) and
// (0,1..2): each border pixel is drawn once, which keeps xor modes from cancelling corners.
void TKvCanvas::Rectangle(const TKvRect& rect) {
  if (rect.IsEmpty()) return;
  FillRect({rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1});
  MoveTo(rect.Left, rect.Top);
  LineTo(rect.Right - 1, rect.Top);
  LineTo(rect.Right - 1, rect.Bottom - 1);
  LineTo(rect.Left, rect.Bottom - 1);
  LineTo(rect.Left, rect.Top);
}

// The pen moves before any early return, so a clear or no-op pen, or a zero-length line, still
// advances the position.
void TKvCanvas::LineTo(int x, int y) {
  const int x1 = PenX, y1 = PenY;
  MoveTo(x, y);
  if (PenStyle == TPenStyle::psClear || PenMode == TPenMode::pmNop || (x1 == x && y1 == y)) return;
  const bool straight = x1 == x || y1 == y;
  // The run includes the start pixel and excludes the end in either direction: from (5,2) to (1,2)
  // it is {2,2,6,3}, covering x 2..5.
  if (!straight || PenWidth > 1 || PenStyle != TPenStyle::psSolid) return StrokeLine(x1, y1, x, y);
  // A thin straight line is a run of whole pixels from the start up to, not including, the end.
  const TKvRect run = x1 == x ? TKvRect{x, std::min(y1, y + 1), x + 1, std::max(y1 + 1, y)}
                              : TKvRect{std::min(x1, x + 1), y, std::max(x1 + 1, x), y + 1};
  // The run is filled through the pen mode's raster operation; source-over is restored right
  // after.
  Painter_.setCompositionMode(CompositionOf(PenMode));
  FillRect(run, PenColor);
  Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The caller draws right after this and resets the composition mode itself; the brush is cleared
// so a stroke never fills.
bool TKvCanvas::PrepareStroke() {
  QPen pen(ToColor(PenColor));
  pen.setStyle(QtStyleOf(PenStyle));
  Painter_.setCompositionMode(CompositionOf(PenMode));
  Painter_.setBrush(Qt::NoBrush);
  if (PenWidth == 1 && Ratio == 1) {
    // The one-pixel pen of the platform leaves the last pixel out, as a flat cap does.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    Painter_.setPen(pen);
    return false;
  }
  // Wide pens and every pen on a denser device run through the pixel centres, so that a
  // one-pixel line covers whole device pixels of its logical pixel.
  pen.setWidth(PenWidth);
  pen.setCapStyle(PenWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  Painter_.setPen(pen);
  return true;
}

// The half-pixel shift puts the ends on pixel centres: on a ratio-2 device a one-pixel line at y =
// 3 then covers logical row 3 (3.0 to 4.0), instead of straddling rows 2 and 3.
void TKvCanvas::StrokeLine(int x1, int y1, int x2, int y2) {
  if (PrepareStroke()) Painter_.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
  else Painter_.drawLine(QPoint(x1, y1), QPoint(x2, y2));
  Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The pen moves to the last point even when nothing is drawn (one point, a clear pen or pmNop).
// Unlike LineTo, a thin solid polyline is drawn by the platform's pen, not as filled runs.
void TKvCanvas::Polyline(const QPoint* points, int count) {
  if (count <= 0) return;
  MoveTo(points[count - 1].x(), points[count - 1].y());
  if (count < 2 || PenStyle == TPenStyle::psClear || PenMode == TPenMode::pmNop) return;
  if (PrepareStroke()) {
    // The translation is undone at once so that later painter calls are not shifted.
    Painter_.translate(0.5, 0.5);
    Painter_.drawPolyline(points, count);
    Painter_.translate(-0.5, -0.5);
  } else {
    Painter_.drawPolyline(points, count);
  }
  Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Unlike strokes, the shape pen keeps its default cap and no half-pixel shift, and no composition
// mode is set, so PenMode does not affect ellipses and polygons.
void TKvCanvas::PrepareShape() {
  if (PenStyle == TPenStyle::psClear) {
    Painter_.setPen(Qt::NoPen);
  } else {
    QPen pen(ToColor(PenColor));
    pen.setStyle(QtStyleOf(PenStyle));
    pen.setWidth(PenWidth);
    Painter_.setPen(pen);
  }
  if (Brush) Painter_.setBrush(ToBrush(*Brush));
  else Painter_.setBrush(Qt::NoBrush);
}

void TKvCanvas::Ellipse(const TKvRect& rect) {
  if (rect.IsEmpty()) return;
  PrepareShape();
  // Aliased shapes cover the pixels their corners name: one less than the rectangle's extent.
  Painter_.drawEllipse(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
  // The brush is cleared so that a later shape drawn straight through Painter() is not filled with
  // this one's brush.
  Painter_.setBrush(Qt::NoBrush);
}

// Two points draw only an outline segment; drawPolygon closes the last point back to the first.
void TKvCanvas::Polygon(const QPoint* points, int count) {
  if (count < 2) return;
  PrepareShape();
  Painter_.drawPolygon(points, count);
  Painter_.setBrush(Qt::NoBrush);
}

// The background cell, as wide as the metrics measure and one line high, is filled first; text is
// placed on the baseline at y plus the ascent, so (x, y) is the cell's top-left. The painter keeps
// the font colour as its pen afterwards.
void TKvCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  const QString string = QString::fromStdString(text);
  FillRect({x, y, x + Metrics_.Width(text), y + Metrics_.Height()});
  Painter_.setFont(Metrics_.Font());
  Painter_.setPen(ToColor(FontColor));
  Painter_.drawText(QPointF(x, y + Metrics_.Ascent()), string);
}

// save/restore undo the translation, the rotation, and the pen and font that TextOut set. The
// angle is negated because positive QPainter angles turn clockwise on a y-down device; 90 degrees
// makes the text read upward from (x, y).
void TKvCanvas::RotatedTextOut(int x, int y, const std::string& text, int degrees) {
  Painter_.save();
  Painter_.translate(x, y);
  Painter_.rotate(-degrees);
  TextOut(0, 0, text);
  Painter_.restore();
}

// The side strips skip the corner pixels that the top and bottom strips already cover, so no pixel
// is xored twice. Drawing the same rectangle again restores what was there.
void TKvCanvas::FocusRect(const TKvRect& rect) {
  if (rect.IsEmpty()) return;
  // Every other pixel of each edge, inverted: a checker pattern over one-pixel strips.
  const QBrush dots(Qt::white, Qt::Dense4Pattern);
  Painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const TKvRect& edge : {TKvRect{rect.Left, rect.Top, rect.Right, rect.Top + 1},
                              TKvRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom},
                              TKvRect{rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1},
                              TKvRect{rect.Right - 1, rect.Top + 1, rect.Right, rect.Bottom - 1}})
    Painter_.fillRect(ToRect(edge), dots);
  Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A negative width or height becomes an empty clip that allows no drawing. An existing clip is
// intersected, so nested calls only narrow it; RemoveClip or TKvClipGuard widen it again.
void TKvCanvas::ClipTo(const TKvRect& rect) {
  const QRect area(rect.Left, rect.Top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  Painter_.setClipRect(area, Painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

// QPainter has no exclusion clip, so the kept region is set directly: the present clip region, or
// a square of plus and minus KvPixelLimit when there is none, minus the rectangle.
void TKvCanvas::ExcludeClip(const TKvRect& rect) {
  if (rect.IsEmpty()) return;
  const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
  // Without clipping everything a coordinate can reach is drawable.
  const int limit = static_cast<int>(KvPixelLimit);
  const QRegion base = Painter_.hasClipping() ? Painter_.clipRegion() : QRegion(-limit, -limit, 2 * limit, 2 * limit);
  Painter_.setClipRegion(base.subtracted(area));
}
