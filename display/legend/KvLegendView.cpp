/*
 * Publishes the legend's font and scroll-button colours and works out its layout. The row height
 * comes from the font; each group's height and width comes from its caption and visible entries.
 * Content height separates counted groups with blank rows. From these the view chooses the size it
 * asks for. A font change drops the cached metrics and relayouts the display; a button change
 * drops the rendered glyph images and redraws. Scrolling is the Offset subtracted from the first
 * row, and ContentFits and CaptionClearance weigh it against the display's height. Button
 * properties of older layouts are read but never written.
 */
#include "display/legend/KvLegendView.h"

#include "display/base/KvDataDisplay.h"
#include "display/legend/KvLegendGroup.h"
#include "platform/LayoutReader.h"

#include <algorithm>

const TClassInfo& TKvLegendViewButtonSettings::StaticClassInfo() {
  return DefineClass<TKvLegendViewButtonSettings, TKvViewButtonSettings>(
      "TKvLegendViewButtonSettings", [](TPublished<TKvLegendViewButtonSettings>& p) {
        using C = TKvLegendViewButtonSettings;
        // The defaults repeat the settings' field initialisers in the header.
        p.Colour("GlyphColor", &C::GlyphColor, &C::SetGlyphColor, clYellow)
            .Colour("BorderColor", &C::BorderColor, &C::SetBorderColor, clGreen)
            .Colour("ButtonColor", &C::ButtonColor, &C::SetButtonColor, clBlack)
            .Colour("DisabledColor", &C::DisabledColor, &C::SetDisabledColor, clGreen);
      });
}

const TClassInfo& TKvLegendView::StaticClassInfo() {
  return DefineClass<TKvLegendView, TKvOptionalView>("TKvLegendView", [](TPublished<TKvLegendView>& p) {
    p.Object("Font", &TKvLegendView::Font_).Object("Buttons", &TKvLegendView::Buttons_);
  });
}

TKvLegendView::TKvLegendView(TKvDataDisplay& display)
    : TKvOptionalView(display, TKvViewAlign::vaRight), Buttons_(display, this) {
  // Row height, half line and text widths all come from Metrics, so they are remeasured after a
  // font change.
  Font_.OnChange = [this](TObject*) {
    Metrics_.reset();
    Display().Relayout();
  };
  Buttons_.OnChange = [this](TObject*) {
    // The glyphs are recoloured at the next paint.
    Images.reset();
    Display().Redraw();
  };
}

void TKvLegendView::AddGroup(TKvBasicLegendGroup& group) {
  // Only a pointer is stored, so a group must be removed before it is destroyed; adding the same
  // group twice lists it twice, and RemoveGroup's erase drops every copy.
  Groups_.push_back(&group);
  Display().Relayout();
}

void TKvLegendView::RemoveGroup(TKvBasicLegendGroup& group) {
  std::erase(Groups_, &group);
  Display().Relayout();
}

const TKvTextMetrics& TKvLegendView::Metrics() const {
  if (!Metrics_) Metrics_.emplace(Font_);
  return *Metrics_;
}

// For example, a font 13 pixels high gives 6.
int TKvLegendView::HalfLine() const { return Metrics().Height() / 2; }

int TKvLegendView::GroupHeight(const TKvBasicLegendGroup& group) const {
  if (!group.IsListed()) return 0;
  // WalkEntries moves y up 6 before a caption and then adds the caption's full row, so the net is
  // the row less 6. A 16-pixel caption font gives 17 - 6 = 11; with a 14-pixel entry row and three
  // visible entries the group needs 11 + 42 = 53.
  int height = group.Caption()->Visible() ? RowHeightOf(group.CaptionMetrics()) - 6 : 0;
  for (int i = 0; i < group.GetItemCount(); ++i)
    if (group.IsItemVisible(i)) height += RowHeight();
  return height;
}

int TKvLegendView::GroupWidth(const TKvBasicLegendGroup& group) const {
  if (!group.IsListed()) return 0;
  // The +23 and +30 leave room for the sample, since Paint starts entry text at left + 23.
  int width = group.Caption()->Visible() ? group.CaptionMetrics().Width(group.CaptionText()) + 23 : 0;
  for (int i = 0; i < group.GetItemCount(); ++i)
    if (group.IsItemVisible(i)) width = std::max(width, Metrics().Width(group.GetItemText(i)) + 30);
  return width;
}

// Groups of height 0 add nothing, not even a separator. Groups of 53 and 28 with 14-pixel rows
// give 53 + 14 + 28 = 95.
int TKvLegendView::ContentHeight() const {
  int height = 0;
  bool first = true;
  for (const TKvBasicLegendGroup* group : Groups_) {
    const int own = GroupHeight(*group);
    if (own == 0) continue;
    // A blank row between groups.
    if (!first) height += RowHeight();
    height += own;
    first = false;
  }
  return height;
}

int TKvLegendView::DisplayHeight() const { return Display().GetExportHeight(); }

bool TKvLegendView::ContentFits() const {
  // Offset counts against the content, so scrolling down eventually makes this true, and ScrollBy
  // then refuses further downward steps.
  return ContentHeight() + CaptionClearance() + GetTop() - Offset <= DisplayHeight();
}

int TKvLegendView::CaptionClearance() const {
  // The first caption's text starts above the first row. Below other views the band above the
  // legend takes what it reaches; at the display's top edge the rows move down instead, so that
  // the caption is not cut off.
  for (const TKvBasicLegendGroup* group : Groups_) {
    if (!group->IsListed()) continue;
    if (!group->Caption()->Visible()) return 0;
    // This is the caption's text top for the first listed group before scrolling: the first row at
    // top + row/2 + 2, raised 6, less half the caption height. With top 0, row 14 and caption
    // height 16 it gives 0 + 7 + 2 - 6 - 8 = -5, so the clearance is 5; with top 20 it is 15 and
    // no clearance is needed.
    const int textTop = GetTop() + RowHeight() / 2 + 2 - 6 - group->CaptionMetrics().Height() / 2;
    return std::max(0, -textTop);
  }
  return 0;
}

// With row 14, top 0, clearance 5 and Offset 10 the first row is at 7 + 0 + 2 + 5 - 10 = 4.
int TKvLegendView::FirstRow() const { return RowHeight() / 2 + GetTop() + 2 + CaptionClearance() - Offset; }

TKvViewSize TKvLegendView::GetSize() const {
  const TKvViewAlign align = GetAlign();
  const bool across = align == TKvViewAlign::vaTop || align == TKvViewAlign::vaBottom;
  // The fixed size is used as is unless AutoSize replaces it.
  int size = static_cast<int>(ViewSize()->Size());
  if (ViewSize()->AutoSize()) {
    size = 0;
    if (across) {
      // The whole height of the entries, with the room the first caption reaches above them: the
      // whole edge would leave the other views nothing.
      const int content = ContentHeight();
      // For content 95, clearance 5 and row 14 the height is 95 + 5 + 7 + 4 = 111; with nothing
      // listed it stays 0.
      if (content > 0) size = content + CaptionClearance() + RowHeight() / 2 + 4;
    } else {
      // The widest group sets the width; hidden and empty groups give 0.
      for (const TKvBasicLegendGroup* group : Groups_) size = std::max(size, GroupWidth(*group));
    }
  }
  // -1 leaves the other dimension to the layout.
  return across ? TKvViewSize{-1, size} : TKvViewSize{size, -1};
}

void TKvLegendView::InvalidateView() {
  const TKvRect rect = GetRect();
  // The rectangle runs from two pixels above the view, where Paint lets captions reach, down to
  // the display's bottom, which WalkEntries may draw to.
  Display().InvalidateRect({rect.Left, rect.Top - 2, rect.Right, DisplayHeight()});
}

void TKvLegendView::DefineProperties(TFiler& filer) {
  TKvOptionalView::DefineProperties(filer);
  // The writer does nothing, so these legacy names are only read into the current settings.
  const auto never = [](TLayoutWriter&) {};
  // The member pointer picks which button setter receives the decoded colour.
  const auto colour = [&](const char* name, void (TKvViewButtonSettings::*set)(TColor)) {
    filer.DefineProperty(
        name, [this, set](TLayoutReader& reader) { (Buttons_.*set)(published_detail::TColourCodec{}.Read(reader)); },
        never, false);
  };
  colour("MouseOverBorderColor", &TKvViewButtonSettings::SetMouseOverBorderColor);
  colour("MouseOverButtonColor", &TKvViewButtonSettings::SetMouseOverColor);
  colour("MouseDownBorderColor", &TKvViewButtonSettings::SetMouseDownBorderColor);
  colour("MouseDownButtonColor", &TKvViewButtonSettings::SetMouseDownColor);
  // The legacy switch maps onto Buttons_.Enabled, which also gates hovering and clicks.
  filer.DefineProperty(
      "ButtonsEnabled", [this](TLayoutReader& reader) { Buttons_.SetEnabled(reader.ReadBoolean()); }, never, false);
}
