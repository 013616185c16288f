/*
 * Publishes a brush's colour and the names of its styles. Each property is stored only where it
 * differs from the value the brush was made with. Both setters ignore an equal value and otherwise
 * fire OnChange once, so listeners hear only of real changes.
 */
#include "display/base/KvBrush.h"

const TClassInfo& TKvBrush::StaticClassInfo() {
  using S = TKvBrushStyle;
  static const TEnumNames<TKvBrushStyle> styles = {{S::bsSolid, "bsSolid"},           {S::bsClear, "bsClear"},
                                                   {S::bsHorizontal, "bsHorizontal"}, {S::bsVertical, "bsVertical"},
                                                   {S::bsFDiagonal, "bsFDiagonal"},   {S::bsBDiagonal, "bsBDiagonal"},
                                                   {S::bsCross, "bsCross"},           {S::bsDiagCross, "bsDiagCross"}};
  return DefineClass<TKvBrush, TPersistent>("TKvBrush", [](TPublished<TKvBrush>& p) {
    p.Colour("Color", &TKvBrush::Color, &TKvBrush::SetColor, {}, [](const TKvBrush& brush) {
       return brush.Color_ != brush.DefaultColor;
     }).Enumeration("Style", styles, &TKvBrush::Style, &TKvBrush::SetStyle, {}, [](const TKvBrush& brush) {
      return brush.Style_ != brush.DefaultStyle;
    });
  });
}

void TKvBrush::SetColor(TColor color) {
  if (color == Color_) return;
  Color_ = color;
  OnChange(this);
}

void TKvBrush::SetStyle(TKvBrushStyle style) {
  if (style == Style_) return;
  Style_ = style;
  OnChange(this);
}
