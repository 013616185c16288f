#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How the notes of the equal-tempered chromatic scale (A4 = 440 Hz) that a sample rate can carry
// fall into the octave groups of a multi-rate analysis: group 1 works at the full rate, each further
// group at half the rate of the one before, and a group holds the notes that have 2 to 4 samples a
// period at its rate, about one octave. The window shows it as a grid; the note-channel analyser
// runs it.
constexpr int NoteRowCount = 12;

// Row names of the grid's fixed column, from C up to B (UTF-8).
extern const std::array<const char*, NoteRowCount> NoteNames;

// One cell of the table: column k (1 and up) holds octave k - 1 in scientific numbering, row r the
// r-th note from C.
struct TNoteCell {
  // Column 0: the note's name; a note in a group: "octave-group index(q*F)frequency"; else empty.
  std::string Text;
  int32_t Group = 0;             // 1 and up; 0 outside every group and in column 0
  int32_t Octave = 0;            // steps up at every A (A4 has 5), as the text shows it
  int32_t Index = 0;             // place in the group, from its highest note
  int32_t SamplesPerPeriod = 0;  // at the group's rate
  int32_t Decimation = 0;        // the group's rate is the sample rate divided by it
  int64_t Frequency = 0;         // rounded to whole hertz

  bool InGroup() const { return Group > 0; }
};

struct TNoteTable {
  int32_t SampleRate = 0;
  int32_t ColCount = 0;
  // [column][row]; column 0 holds the note names.
  std::vector<std::array<TNoteCell, NoteRowCount>> Cells;
  // Entry n: column and row of the last cell of group n + 1, its lowest note.
  std::vector<int32_t> BoundaryCols;
  std::vector<int32_t> BoundaryRows;

  int32_t GroupCount() const { return static_cast<int32_t>(BoundaryCols.size()); }
  const TNoteCell& Cell(int col, int row) const { return Cells[static_cast<size_t>(col)][static_cast<size_t>(row)]; }
};

// Semitones from A4 of the note in column `col`, row `row`.
constexpr int32_t NoteNumber(int32_t col, int32_t row) { return 12 * col + row - 69; }
// Column and row of the note `semitones` from A4 (a column below 1 or past the table is possible).
constexpr int32_t NoteColumn(int32_t semitones) {
  return (semitones + 69 >= 0 ? semitones + 69 : semitones + 69 - 11) / 12;
}
constexpr int32_t NoteRow(int32_t semitones) { return ((semitones + 69) % 12 + 12) % 12; }
// The scientific octave of a column (column 5 holds A4).
constexpr int32_t ScientificOctave(int32_t col) { return col - 1; }

// Throws std::invalid_argument when the rate leaves no column for notes (rates below 40 Hz).
TNoteTable ComputeNoteTable(int32_t sampleRate);
