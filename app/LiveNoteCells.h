#pragma once

// The note table's live layer: how strongly each cell sounds, in a few shades, and which cell holds
// the detected note, as the note-channel analyser last found them. Results of a stream at another
// rate than the table's light nothing: their cells would not be the table's.

#include "components/KvNoteChannelAnalyser.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <vector>

class TLiveNoteCells {
public:
  static constexpr int Shades = 8;

  // Takes the analyser's latest results for a table of `colCount` columns at `tableRate`, and tells
  // `changed` every cell whose look changes.
  void Update(const TKvNoteChannelAnalyser& analyser, int32_t tableRate, int32_t colCount,
              const std::function<void(int col, int row)>& changed);
  // 0 for a silent cell, else 1 (at the floor) up to Shades (the strongest cell).
  int Shade(int col, int row) const;
  bool IsDetected(int col, int row) const;
  const TKvNotePitch& Pitch() const { return Pitch_; }

  // The fill of a cell of `shade` over `background`.
  static QColor Tint(int shade, const QColor& background);

private:
  std::vector<double> Levels;
  std::vector<uint8_t> ShadeOf;  // by cell, 12 * col + row
  int32_t DetectedCell = -1;
  TKvNotePitch Pitch_;
};
