/*
 * Checks ComputeNoteTable in several ways. Two rates are compared cell by cell against worked
 * tables read from text files. Seven capture rates are checked against a summary of their shape,
 * filled-cell count, group boundaries and highest note. Further tests pin rounding ties, empty
 * cells below the last group and above Nyquist, the agreement of each cell's text with its numeric
 * fields and the note-number helpers, and the refusal of rates too low to give a note column.
 */
#include "components/NoteTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads an expected table: one line per row, "| <row> <name> | <column 1> | ... |", "–" empty.
std::vector<std::vector<std::string>> ReadExpectedRows(const std::string& file) {
  // NOTE_TABLE_DATA_DIR comes from the build. EXPECT rather than ASSERT lets a missing file yield
  // no rows, so the row-count check fails with the file name already reported.
  std::ifstream in(std::string(NOTE_TABLE_DATA_DIR) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    // Only lines beginning with '|' are table rows.
    if (line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    // Dropping the leading '|' and splitting on '|' gives one field per cell. getline yields no
    // empty field after the trailing '|', so a row has the label plus one field per note column.
    std::stringstream fields(line.substr(1));
    for (std::string field; std::getline(fields, field, '|');) {
      const auto first = field.find_first_not_of(' ');
      const auto last = field.find_last_not_of(' ');
      // A field made only of spaces becomes an empty string.
      field = first == std::string::npos ? "" : field.substr(first, last - first + 1);
      cells.push_back(field == "–" ? "" : field);
    }
    rows.push_back(cells);
  }
  return rows;
}

struct TWorkedTable {
  int32_t Rate;
  const char* File;
  int32_t ColCount;
  std::vector<int32_t> BoundaryCols;
  int32_t BoundaryRow;
};

// BoundaryCols runs from the highest column with notes down to column 1, one entry per group.
// BoundaryRows repeats the same row for every group.
TEST(NoteTable, MatchesTheWorkedTablesCellByCell) {
  const TWorkedTable worked[] = {
      {44100, "note_table_44100.txt", 12, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5},
      {8000, "note_table_8000.txt", 9, {8, 7, 6, 5, 4, 3, 2, 1}, 0},
  };
  for (const TWorkedTable& w : worked) {
    SCOPED_TRACE(w.Rate);
    const TNoteTable table = ComputeNoteTable(w.Rate);
    ASSERT_EQ(table.ColCount, w.ColCount);
    const auto rows = ReadExpectedRows(w.File);
    ASSERT_EQ(rows.size(), size_t(NoteRowCount));
    for (size_t r = 0; r < rows.size(); ++r) {
      // Each row holds ColCount fields, the row label followed by columns 1 to ColCount - 1.
      ASSERT_EQ(rows[r].size(), size_t(w.ColCount));  // the row label, then the note columns
      EXPECT_EQ(rows[r][0], std::to_string(r) + " " + NoteNames[r]);
      // Column 0 of the table holds the note names.
      EXPECT_EQ(table.Cells[0][r].Text, NoteNames[r]);
      for (size_t k = 1; k < rows[r].size(); ++k)
        EXPECT_EQ(table.Cells[k][r].Text, rows[r][k]) << "column " << k << " row " << r;
    }
    EXPECT_EQ(table.BoundaryCols, w.BoundaryCols);
    EXPECT_EQ(table.BoundaryRows, std::vector<int32_t>(w.BoundaryCols.size(), w.BoundaryRow));
  }
}

struct TRateSummary {
  int32_t Rate;
  int32_t ColCount;
  int FilledCells;
  size_t Groups;
  int32_t FirstCol;
  int32_t FirstRow;
  const char* FirstText;
  int32_t BoundaryRow;
};

// FirstCol and FirstRow mark the highest note that fits, and FirstText is that cell's text in the
// format the cell test below pins.
TEST(NoteTable, EveryCaptureRateHasItsShapeGroupsAndFirstNote) {
  const TRateSummary summaries[] = {
      {8000, 9, 96, 8, 8, 11, "8-1 1(2*1)3951", 0},       {11025, 10, 96, 8, 9, 4, "8-1 1(2*1)5274", 5},
      {22050, 11, 108, 9, 10, 4, "9-1 1(2*1)10548", 5},   {33075, 11, 120, 10, 10, 11, "10-1 1(2*1)15804", 0},
      {44100, 12, 120, 10, 11, 4, "10-1 1(2*1)21096", 5}, {48000, 12, 120, 10, 11, 6, "10-1 1(2*1)23680", 7},
      {96000, 13, 132, 11, 12, 6, "11-1 1(2*1)47359", 7},
  };
  for (const TRateSummary& s : summaries) {
    SCOPED_TRACE(s.Rate);
    const TNoteTable table = ComputeNoteTable(s.Rate);
    ASSERT_EQ(table.ColCount, s.ColCount);
    int filled = 0;
    std::pair<int, int> first{-1, -1};  // highest note that fits: last column first, top row first
    // The scan runs from the last column down and the top row down, so the first in-group cell
    // found is the highest note.
    for (int k = table.ColCount - 1; k >= 1; --k)
      for (int r = NoteRowCount - 1; r >= 0; --r)
        if (table.Cell(k, r).InGroup()) {
          ++filled;
          if (first.first < 0) first = {k, r};
        }
    EXPECT_EQ(filled, s.FilledCells);
    EXPECT_EQ(first, std::pair(s.FirstCol, s.FirstRow));
    EXPECT_EQ(table.Cell(s.FirstCol, s.FirstRow).Text, s.FirstText);
    ASSERT_EQ(table.BoundaryCols.size(), s.Groups);
    ASSERT_EQ(table.BoundaryRows.size(), s.Groups);
    for (size_t n = 0; n < s.Groups; ++n) {
      // One group ends per column, from the highest column with notes down to column 1.
      EXPECT_EQ(table.BoundaryCols[n], int32_t(s.Groups - n));
      EXPECT_EQ(table.BoundaryRows[n], s.BoundaryRow);
    }
  }
}

TEST(NoteTable, TiesRoundToEven) {
  const TNoteTable table = ComputeNoteTable(44100);
  // 441000 / 17740 = 24.86 -> 25 -> 2.5 -> 2; rounding halves up would give 3.
  EXPECT_EQ(table.Cell(11, 1).Text, "10-1 4(2*1)17740");
  // A0 is exactly 27.5 Hz and shows as 28.
  EXPECT_EQ(table.Cell(1, 9).Text, "1-10 8(3*512)28");
}

TEST(NoteTable, TheLastGroupStopsAtTwelveNotesBelowOctaveOne) {
  const TNoteTable table = ComputeNoteTable(44100);
  // C0 to E0 lie above 10 Hz but group 10 is full when they are reached.
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(table.Cell(1, r).Text, "") << "row " << r;
  // Above the Nyquist frequency nothing is shown.
  for (int r = 5; r < NoteRowCount; ++r) EXPECT_EQ(table.Cell(11, r).Text, "") << "row " << r;
}

TEST(NoteTable, CellsCarryTheFiguresTheirTextsShow) {
  for (int32_t rate : {8000, 11025, 22050, 33075, 44100, 48000, 96000}) {
    SCOPED_TRACE(rate);
    const TNoteTable table = ComputeNoteTable(rate);
    EXPECT_EQ(table.SampleRate, rate);
    for (int k = 1; k < table.ColCount; ++k)
      for (int r = 0; r < NoteRowCount; ++r) {
        const TNoteCell& cell = table.Cell(k, r);
        if (!cell.InGroup()) {
          EXPECT_EQ(cell.Text, "");
          continue;
        }
        EXPECT_EQ(cell.Text, std::to_string(cell.Octave) + "-" + std::to_string(cell.Group) + " " +
                                 std::to_string(cell.Index) + "(" + std::to_string(cell.SamplesPerPeriod) + "*" +
                                 std::to_string(cell.Decimation) + ")" + std::to_string(cell.Frequency));
        // The group's rate halves once per group.
        EXPECT_EQ(cell.Decimation, 1 << (cell.Group - 1));
        EXPECT_LE(cell.Group, table.GroupCount());
        // NoteNumber, NoteColumn and NoteRow must round-trip for every in-group cell.
        EXPECT_EQ(NoteColumn(NoteNumber(k, r)), k);
        EXPECT_EQ(NoteRow(NoteNumber(k, r)), r);
      }
  }
  const TNoteTable table = ComputeNoteTable(44100);
  EXPECT_EQ(NoteNumber(5, 9), 0);  // A4
  EXPECT_EQ(ScientificOctave(5), 4);
  EXPECT_EQ(table.Cell(5, 9).Frequency, 440);
  EXPECT_EQ(table.Cell(5, 9).Group, 6);
  EXPECT_EQ(NoteColumn(-58), 0);  // B-1, below the table's first column
  EXPECT_EQ(NoteRow(-58), 11);
}

TEST(NoteTable, RatesThatLeaveNoNoteColumnAreRefused) {
  // Every rate up to 39 is refused with std::invalid_argument. At 40 the table has the names
  // column and one note column.
  for (int32_t rate : {-44100, 0, 1, 39}) EXPECT_THROW(ComputeNoteTable(rate), std::invalid_argument) << rate;
  EXPECT_EQ(ComputeNoteTable(40).ColCount, 2);
}

}  // namespace
