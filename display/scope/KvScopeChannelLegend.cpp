// How a scope channel appears in the legend.
#include "display/base/KvCanvas.h"
#include "display/scope/KvScope.h"
#include "display/scope/KvScopeChannel.h"
#include "display/scope/KvScopeTracePaint.h"

// Draws the legend sample centred on (x, y). Unless the channel is in point mode, a bar 13 pixels
// wide and 3 high is drawn in the channel colour. Visible points then add their mark at x + 6.
// With points hidden, point mode falls back to a 3-pixel dot. The result is always true.
bool TKvScopeChannel::DrawLegendSample(TKvCanvas& canvas, int x, int y) const {
  const TColor colour = Color();
  if (ChannelMode() != TKvChannelMode::cmPoint) {
    canvas.SetPen(colour);
    canvas.SetBrush(colour);
    canvas.Rectangle({x, y - 1, x + 13, y + 2});
  }
  if (Points_.Visible()) {
    SetPointMarkColours(canvas, Points_, colour, false, 1);
    PaintPointMark(canvas, Points_.Shape(), x + 6, y, 3);
  } else if (ChannelMode() == TKvChannelMode::cmPoint) {
    canvas.SetPen(colour);
    canvas.SetBrush(colour);
    canvas.Ellipse({x + 5, y - 1, x + 8, y + 2});
  }
  return true;
}

// True only while the mouse hovers over this very channel and the scope's channel highlighting
// enables the legend button.
bool TKvScopeChannel::IsHighlighted() const {
  return Scope_.HoverChannel() == Index() && Scope_.Highlighting()->Channels()->HiglightLegendButton();
}

// The scope keeps this channel as its legend channel only when turning on and legend highlighting
// is allowed. Otherwise the entry is cleared. Either way the scope redraws.
void TKvScopeChannel::SetLegendHighlight(bool on) {
  Scope_.LegendChannel = on && Scope_.Highlighting()->Channels()->HiglightFromLegend() ? this : nullptr;
  Scope_.Redraw();
}
