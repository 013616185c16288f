/*
 * Maps layout colour values to their layout names and back, and turns a stored colour into a
 * QColor to paint with. One table serves both name lookups by a linear scan, first match winning,
 * and ColorNames hands out that same table. ToQColor splits a plain colour into its bytes and
 * sends a system colour, which is negative, through SystemRole to a role of the palette it is
 * given.
 */
#include "platform/Colors.h"

#include <array>
#include <utility>

namespace {

// Plain colours come first, then system colours, the order ColorNames promises; the count in the
// type must equal the number of entries.
constexpr std::array<std::pair<TColor, const char*>, 33> Names = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

// Several system colours share a role (clWindowFrame and cl3DDkShadow both give Shadow), and any
// unlisted one falls back to Button; ToQColor handles clGrayText before this is called.
QPalette::ColorRole SystemRole(TColor color) {
  switch (color) {
    case clWindow: return QPalette::Base;
    case clWindowText: return QPalette::Text;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    case clBtnShadow: return QPalette::Dark;
    case clBtnText: return QPalette::ButtonText;
    case clBtnHighlight: return QPalette::Light;
    case cl3DDkShadow: return QPalette::Shadow;
    case cl3DLight: return QPalette::Midlight;
    case clInfoText: return QPalette::ToolTipText;
    case clInfoBk: return QPalette::ToolTipBase;
    case clWindowFrame: return QPalette::Shadow;
    case clActiveCaption: return QPalette::Highlight;
    default: return QPalette::Button;  // button face, scroll bar, desktop and the rest
  }
}

}  // namespace

// A value not in the table, such as any plain colour besides the sixteen named ones, gives
// nullopt.
std::optional<std::string> ColorToIdent(TColor color) {
  for (const auto& [value, name] : Names)
    if (value == color) return name;
  return std::nullopt;
}

// An exact, case-sensitive comparison: "clred" is not found.
std::optional<TColor> IdentToColor(const std::string& name) {
  for (const auto& [value, each] : Names)
    if (name == each) return value;
  return std::nullopt;
}

std::span<const std::pair<TColor, const char*>> ColorNames() { return Names; }

QColor ToQColor(TColor color, const QPalette& palette) {
  // Grey text has no role of its own, so the disabled group's text colour stands in for it.
  if (color == clGrayText) return palette.color(QPalette::Disabled, QPalette::Text);
  // SystemColor sets the top bit, so every system colour is negative as an int32_t.
  if (color < 0) return palette.color(SystemRole(color));
  // clOlive, 0x008080, gives red 0x80, green 0x80 and blue 0x00, that is QColor(128, 128, 0).
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
