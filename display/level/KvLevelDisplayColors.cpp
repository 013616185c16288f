/*
 * Holds the configured colours of a level scale as a collection and turns them into pixels. A new
 * item starts with the candidate colour the other items use least. Changing a colour takes the
 * display's setting lock, and any collection change redraws the display.
 */
#include "display/level/KvLevelDisplayColors.h"

#include "display/base/KvDataDisplay.h"
#include "platform/Published.h"

#include <array>
#include <climits>

namespace {

constexpr TColor Cream = 0xF0FBFF;
// The order new colours are taken in (aqua twice, as the scale has always listed it).
constexpr std::array<TColor, 15> NewColors = {clBlack, clBlue,   clLime,   clYellow,  clRed,  clAqua, Cream, clOlive,
                                              clWhite, clSilver, clPurple, clFuchsia, clAqua, clTeal, clNavy};

// Counts how many items use each candidate and keeps the first one with the fewest uses, since
// ties do not replace it. With black and blue present, lime, which is used 0 times, wins.
TColor LeastUsedColor(const TKvLevelDisplayColors& colors) {
  TColor chosen = NewColors.front();
  int fewest = INT_MAX;
  for (const TColor candidate : NewColors) {
    int uses = 0;
    for (int i = 0; i < colors.Count(); ++i) uses += colors.ColorAt(i).Color() == candidate;
    if (uses < fewest) fewest = uses, chosen = candidate;
  }
  return chosen;
}

}  // namespace

const TClassInfo& TKvLevelDisplayColor::StaticClassInfo() {
  return DefineClass<TKvLevelDisplayColor, TLkExtCollectionItem>(
      "TKvLevelDisplayColor", [](TPublished<TKvLevelDisplayColor>& p) {
        p.Colour("Color", &TKvLevelDisplayColor::Color, &TKvLevelDisplayColor::SetColor);
      });
}

TKvLevelDisplayColor::TKvLevelDisplayColor(TCollection& collection)
    : TLkExtCollectionItem(collection), Color_(LeastUsedColor(static_cast<TKvLevelDisplayColors&>(collection))) {}

void TKvLevelDisplayColor::SetColor(TColor color) {
  if (color == Color_) return;
  auto& colors = static_cast<TKvLevelDisplayColors&>(*Collection());
  const TLkLockSection section = colors.Display().DataLock().SettingLock();
  // If the setting lock is not obtained, the colour stays as it was and nothing redraws.
  if (!section) return;
  Color_ = color;
  colors.Display().Redraw();
}

const TClassInfo& TKvLevelDisplayColors::StaticClassInfo() {
  return DefineClass<TKvLevelDisplayColors, TLkExtCollection>("TKvLevelDisplayColors");
}

TKvLevelDisplayColors::TKvLevelDisplayColors(TKvDataDisplay& display, TPersistent* owner)
    : TLkExtCollection(owner, ItemsOf<TKvLevelDisplayColor>()), Display_(display) {}

std::vector<QRgb> TKvLevelDisplayColors::Pixels(const QPalette& palette) const {
  std::vector<QRgb> pixels;
  for (int i = 0; i < Count(); ++i) pixels.push_back(ToQColor(ColorAt(i).Color(), palette).rgb());
  return pixels;
}

void TKvLevelDisplayColors::Notify(TCollectionItem& item, TCollectionNotification action) {
  // The base runs first, so the collection already reflects the change when the display redraws.
  TLkExtCollection::Notify(item, action);
  Display_.Redraw();
}
