/*
 * Sizes and paints a display's title. Its size across the edge follows the font unless a fixed
 * size is set, and a font change relayouts the display. The text is centred along the display and
 * turned on a side edge.
 */
#include "display/base/KvDisplayTitle.h"

#include "display/base/KvCanvas.h"
#include "display/base/KvDataDisplay.h"

namespace {

// The text's distance from the edge it sits at.
constexpr int TitleGap = 4;

}  // namespace

const TClassInfo& TKvDisplayTitle::StaticClassInfo() {
  return DefineClass<TKvDisplayTitle, TKvOptionalView>("TKvDisplayTitle", [](TPublished<TKvDisplayTitle>& p) {
    using C = TKvDisplayTitle;
    p.String("Text", &C::Text, &C::SetText, {}, [](const C& c) {
       // The text is stored only when it differs from the one given at construction.
       return c.Text() != c.DefaultText;
     }).Object("Font", &C::Font_);
  });
}

TKvDisplayTitle::TKvDisplayTitle(TKvDataDisplay& display, const std::string& text)
    : TKvOptionalView(display, TKvViewAlign::vaTop), Text_(text), DefaultText(text) {
  // A new font can change the line height, so it asks for a relayout rather than a redraw.
  Font_.OnChange = [this](TObject*) { Display().Relayout(); };
}

void TKvDisplayTitle::SetText(const std::string& text) {
  if (text == Text_) return;
  if (!Locked([&] { Text_ = text; })) return;
  // A new text only redraws, because the size depends on the font and not on the text.
  Display().Redraw();
}

TKvViewSize TKvDisplayTitle::GetSize() const {
  const int size = ViewSize()->AutoSize() ? TKvTextMetrics(Font_).Height() + 16 : static_cast<int>(ViewSize()->Size());
  const TKvViewAlign align = GetAlign();
  // On a side edge the size is the width and the height is -1, so the layout gives the view the
  // full remaining height.
  if (align == TKvViewAlign::vaLeft || align == TKvViewAlign::vaRight) return {size, -1};
  return {-1, size};
}

void TKvDisplayTitle::Paint(TKvCanvas& canvas, bool, bool) {
  PaintBackground(canvas);
  if (Background()->UseControlColor()) canvas.SetClearBrush();
  else canvas.SetBrush(Background()->Color());
  canvas.SetFont(Font_);
  const int width = canvas.TextWidth(Text_);
  const int displayWidth = Display().GetExportWidth(), displayHeight = Display().GetExportHeight();
  const TKvRect& rect = ViewRect();
  switch (GetAlign()) {
    case TKvViewAlign::vaLeft:
      // At 90 the text starts at (height + width) / 2 and at 270 at (height − width) / 2, which
      // centres it within the display's export height rather than the view's rectangle.
      canvas.RotatedTextOut(rect.Left + TitleGap, (displayHeight + width) / 2, Text_, 90);
      break;
    case TKvViewAlign::vaRight:
      canvas.RotatedTextOut(rect.Right - TitleGap, (displayHeight - width) / 2, Text_, 270);
      break;
    default: canvas.TextOut((displayWidth - width) / 2, rect.Top + TitleGap, Text_); break;
  }
}
