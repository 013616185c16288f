/*
 * Publishes a channel's point settings for layouts, each with a getter, a setter and a default,
 * and has every change to the settings, the pen or the brush ask the display to redraw. A property
 * named Color from older layouts is read into both the pen and the brush but is never written, so
 * a layout saved afterwards holds Pen and Brush instead.
 */
#include "display/scope/KvScopePoints.h"

#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

const TEnumNames<TKvScopePointShape>& PointShapeNames() {
  static const TEnumNames<TKvScopePointShape> names = {
      {TKvScopePointShape::psCircle, "psCircle"},   {TKvScopePointShape::psSquare, "psSquare"},
      {TKvScopePointShape::psDiamond, "psDiamond"}, {TKvScopePointShape::psPlus, "psPlus"},
      {TKvScopePointShape::psCross, "psCross"},     {TKvScopePointShape::psStar, "psStar"}};
  return names;
}

const TClassInfo& TKvScopePoints::StaticClassInfo() {
  return DefineClass<TKvScopePoints, TKvDisplaySettings>("TKvScopePoints", [](TPublished<TKvScopePoints>& p) {
    using C = TKvScopePoints;
    p.Boolean("Visible", &C::Visible, &C::SetVisible, false)
        .Enumeration("Shape", PointShapeNames(), &C::Shape, &C::SetShape, TKvScopePointShape::psCircle)
        .Unsigned("Size", &C::Size, &C::SetSize, 3u)
        .Boolean("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor, true)
        .Object("Pen", &C::Pen_)
        .Object("Brush", &C::Brush_);
  });
}

// The pen and brush are edited in place through Pen() and Brush(), not through a setter, so their
// own change events have to call Changed to get the redraw.
TKvScopePoints::TKvScopePoints(TKvDataDisplay& display, TPersistent* owner)
    : TKvDisplaySettings(display, owner, TKvChangeNeed::Redraw) {
  Pen_.OnChange = [this](TObject*) { Changed(); };
  Brush_.OnChange = [this](TObject*) { Changed(); };
}

void TKvScopePoints::DefineProperties(TFiler& filer) {
  TKvDisplaySettings::DefineProperties(filer);
  filer.DefineProperty(
      "Color",
      [this](TLayoutReader& reader) {
        // One stored colour becomes both the outline and the fill.
        const TColor colour = published_detail::TColourCodec{}.Read(reader);
        Pen_.SetColor(colour);
        Brush_.SetColor(colour);
      },
      [](TLayoutWriter&) {}, false);
}
