/*
 * Turns the note-channel analyser's per-cell levels into shades relative to the loudest cell and
 * marks the detected pitch's cell. Update must run before Shade or IsDetected read anything. It
 * compares the new state with what the last call kept and reports only the cells that differ.
 */
#include "app/LiveNoteCells.h"

#include "components/NoteTable.h"

#include <algorithm>
#include <cmath>

void TLiveNoteCells::Update(const TKvNoteChannelAnalyser& analyser, int32_t tableRate, int32_t colCount,
                            const std::function<void(int, int)>& changed) {
  Pitch_ = analyser.LastPitch();
  analyser.CopyLevels(Levels);
  const size_t cells = size_t(std::max(colCount, 0)) * NoteRowCount;
  const bool matches = std::lround(analyser.StreamRate()) == tableRate && Levels.size() == cells;
  if (!matches) Levels.assign(cells, 0.0);

  std::vector<uint8_t> shades(cells, 0);
  const double strongest = Levels.empty() ? 0 : *std::max_element(Levels.begin(), Levels.end());
  // Clamped to at most -1 so that the division below can neither divide by zero nor flip sign.
  const double floor = std::min(analyser.LevelFloor(), -1.0);
  for (size_t cell = 0; cell < cells; ++cell) {
    if (!(Levels[cell] > 0) || !(strongest > 0)) continue;
    const double below = 20 * std::log10(Levels[cell] / strongest);  // floor .. 0
    // With a floor of -60 dB, a cell at half the strongest gives below ≈ -6.02, fraction ≈ 0.9 and
    // shade 1 + lround(6.3) = 7. The strongest cell gets 8.
    const double fraction = std::clamp(1 - below / floor, 0.0, 1.0);
    shades[cell] = uint8_t(1 + std::lround(fraction * (Shades - 1)));
  }
  int32_t detected = -1;
  if (matches && !Pitch_.IsNone()) {
    const int32_t col = Pitch_.Octave + 1;
    if (col >= 1 && col < colCount) detected = col * NoteRowCount + Pitch_.Row;
  }

  const auto tell = [&](size_t cell) { changed(int(cell / NoteRowCount), int(cell % NoteRowCount)); };
  for (size_t cell = 0; cell < cells; ++cell)
    if (cell >= ShadeOf.size() || ShadeOf[cell] != shades[cell]) tell(cell);
  if (detected != DetectedCell) {
    // The old detected cell is reported too, so that its mark clears. It is skipped when the table
    // shrank past it.
    if (DetectedCell >= 0 && size_t(DetectedCell) < cells) tell(size_t(DetectedCell));
    if (detected >= 0) tell(size_t(detected));
  }
  ShadeOf = std::move(shades);
  DetectedCell = detected;
}

int TLiveNoteCells::Shade(int col, int row) const {
  const size_t cell = size_t(col) * NoteRowCount + size_t(row);
  return col >= 0 && row >= 0 && cell < ShadeOf.size() ? ShadeOf[cell] : 0;
}

bool TLiveNoteCells::IsDetected(int col, int row) const { return DetectedCell == col * NoteRowCount + row; }

QColor TLiveNoteCells::Tint(int shade, const QColor& background) {
  // One hue, from a wash at the floor to a strong blue at the strongest cell; black text stays legible.
  const QColor hue(40, 140, 255);
  // The weight rises from 0.15 at shade 1 to 0.75 at Shades.
  const double weight = 0.15 + 0.6 * (shade - 1) / (Shades - 1);
  const auto mix = [&](int from, int to) { return int(std::lround(from + (to - from) * weight)); };
  return {mix(background.red(), hue.red()), mix(background.green(), hue.green()), mix(background.blue(), hue.blue())};
}
