#pragma once

// Pixel places of a board's cells and clue digits, from the values of the grid definition
// for the picture's size (all in pixels, each 0 when the definition lacks it).

#include <string>

namespace qm {

struct BoardPoint {
  int left = 0;
  int top = 0;
  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

struct NonogramLayout {
  int start_x = 0;
  int start_y = 0;
  int regular_shift = 0;   // gap between neighbouring cells
  int fivefold_shift = 0;  // extra gap after every fifth cell
  int info_shift_x = 0;    // row clue 0 relative to its row's first cell
  int info_shift_y = 0;    // column clue 0 relative to its column's top cell
  int info_regular_shift = 0;  // gap between neighbouring clue digits

  // The top-left corner of cell (row, col) whose widget is width x height.
  BoardPoint CellPlace(int row, int col, int width, int height) const;
  // Row clue `index` of a row whose first cell lies at `first_cell`.
  BoardPoint RowCluePlace(BoardPoint first_cell, int digit_width, int index) const;
  // Column clue `index` of a column whose top cell lies at `top_cell`.
  BoardPoint ColumnCluePlace(BoardPoint top_cell, int digit_height, int index) const;
};

// "10_15": the name of the grid definition of a rows x cols picture.
std::string GridDefName(int rows, int cols);

}  // namespace qm
