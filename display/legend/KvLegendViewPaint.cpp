// How the legend draws its entries and scroll buttons.
#include "display/base/KvBrush.h"
#include "display/base/KvButtonGlyphs.h"
#include "display/base/KvCanvas.h"
#include "display/base/KvDataDisplay.h"
#include "display/legend/KvLegendView.h"

// The background is painted first, then the clipped entries, then the scroll buttons unclipped on
// top.
void TKvLegendView::Paint(TKvCanvas& canvas, bool exporting, bool) {
  canvas.SetFont(Font_);
  PaintBackground(canvas);
  const int left = GetLeft(), top = GetTop(), half = HalfLine();
  {
    // The guard restores the clip when the block ends, so the exclusion does not reach the scroll
    // buttons.
    const TKvClipGuard guard(canvas);
    // A caption starts above its first row; above the legend it may take two pixels, no more.
    canvas.ExcludeClip({0, 0, Display().GetExportWidth(), top - 2});
    WalkEntries(
        FirstRow(),
        [&](const TKvBasicLegendGroup& group, int y) {
          // A caption uses its own font; Font_ is set back afterwards because entry text and its
          // metrics assume it.
          canvas.SetFont(*group.Caption()->Font());
          canvas.SetClearBrush();
          // y has already been raised 6 by WalkEntries, and half the caption height is taken off
          // on top of that.
          canvas.TextOut(left + 4, y - group.CaptionMetrics().Height() / 2, group.CaptionText());
          canvas.SetFont(Font_);
        },
        [&](const TKvBasicLegendGroup& group, int index, int y) {
          // Exports get no frames; an entry is framed when hovered here or when its item is
          // highlighted from elsewhere.
          if (!exporting && (group.HoveredIndex() == index || group.IsItemHighlighted(index)))
            PaintEntryFrame(canvas, group.PressedIndex() == index || group.IsItemSelected(index), y - 1);
          // When the item does not draw its own sample, a swatch from left + 6 to left + 19 and y
          // - 1 to y + 2 is drawn in its pen and brush, each falling back to the item colour.
          if (!group.DrawItemSample(index, canvas, left + 6, y)) {
            const TColor colour = group.GetItemColor(index);
            if (group.ItemHasPen(index)) canvas.SetPen(*group.GetItemPen(index));
            else canvas.SetPen(colour);
            const TKvBrush* brush = group.ItemHasBrush(index) ? group.GetItemBrush(index) : nullptr;
            if (brush) canvas.SetBrush(*brush);
            else canvas.SetBrush(colour);
            canvas.Rectangle({left + 6, y - 1, left + 19, y + 2});
          }
          // A clear brush keeps the text from being backed by the swatch's fill.
          canvas.SetClearBrush();
          // The text top sits half a line above y, centring the line on the row.
          canvas.TextOut(left + 23, y - half, group.GetItemText(index));
        });
  }
  // The buttons show only on screen, while the mouse is over the legend and there is something to
  // scroll.
  if (!exporting && MouseOver() && CanScroll()) PaintScrollButtons(canvas);
}

void TKvLegendView::PaintEntryFrame(TKvCanvas& canvas, bool pressed, int y) const {
  const int left = GetLeft(), right = GetLeft() + GetWidth(), row = RowHeight(), half = HalfLine();
  const TColor fill = pressed ? Buttons_.MouseDownColor() : Buttons_.MouseOverColor();
  const TColor border = pressed ? Buttons_.MouseDownBorderColor() : Buttons_.MouseOverBorderColor();
  // For row 14, half 6 and y 99 the frame runs from 93 to 107.
  const int upper = y - half, lower = y + row - half;
  canvas.FillRect({left + 5, upper, right - 5, lower}, fill);
  // Rounded off by leaving the corners out of the lines and setting the pixels inside them.
  canvas.SetPen(border);
  canvas.Line(left + 5, upper, right - 5, upper);
  canvas.Line(left + 4, upper + 1, left + 4, lower);
  canvas.Line(left + 5, lower, right - 5, lower);
  canvas.Line(right - 5, upper + 1, right - 5, lower);
  // These four pixels sit just inside the gaps left at the corners, which gives the rounded look.
  for (const auto& [x, y1] : {std::pair{left + 5, upper + 1}, std::pair{left + 5, lower - 1},
                              std::pair{right - 6, upper + 1}, std::pair{right - 6, lower - 1}})
    canvas.SetPixel(x, y1, border);
}

TKvButtonColours TKvLegendView::ButtonColours() const {
  // Colours are resolved against the display's palette before the images are built.
  const QPalette palette = Display().palette();
  const auto rgb = [&](TColor color) { return ToQColor(color, palette).rgb(); };
  return {rgb(Buttons_.GlyphColor()),           rgb(Buttons_.BorderColor()),    rgb(Buttons_.ButtonColor()),
          rgb(Buttons_.MouseOverBorderColor()), rgb(Buttons_.MouseOverColor()), rgb(Buttons_.MouseDownBorderColor()),
          rgb(Buttons_.MouseDownColor()),       rgb(Buttons_.DisabledColor())};
}

void TKvLegendView::PaintScrollButtons(TKvCanvas& canvas) {
  // The images are built once from the current colours; Buttons_.OnChange empties them.
  if (!Images) Images.emplace(ButtonColours());
  // Disabled wins over hot, and a hot button looks pressed while the repeat timer runs.
  const auto look = [&](THotButton button, bool disabled) {
    if (disabled) return TKvButtonLook::Disabled;
    if (Hot != button) return TKvButtonLook::Normal;
    return Timer.Active() ? TKvButtonLook::MouseDown : TKvButtonLook::MouseOver;
  };
  const TKvRect up = UpButtonCell(), down = DownButtonCell();
  // Up is disabled at Offset 0 and down while the content fits, mirroring ScrollBy.
  Images->Draw(canvas.Painter(), up.Left, up.Top, look(THotButton::Up, Offset == 0), KvButtonGlyphs::gArrowUp);
  Images->Draw(canvas.Painter(), down.Left, down.Top, look(THotButton::Down, ContentFits()),
               KvButtonGlyphs::gArrowDown);
}
