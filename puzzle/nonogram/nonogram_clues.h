#pragma once

// The clue digits of a board's rows and columns, named and ordered as the board's digit
// widgets are: a line is walked from its far end (a row from the right, a column from the
// bottom), so clue 0 is the run nearest the grid and an empty line has the one clue "0".

#include <string>
#include <vector>

#include "puzzle/nonogram/nonogram_picture.h"

namespace qm {

enum class ClueOrder : char {
  kRow = 'l',     // left of the grid
  kColumn = 't',  // on top of the grid
};

struct NonogramClue {
  ClueOrder order = ClueOrder::kRow;
  // Where the walk emitted it: the empty cell before the run's near end, or the line's first
  // cell (column 0 of a row, row 0 of a column).
  int row = 0;
  int col = 0;
  int index = 0;  // 0 next to the grid, counting outward
  int run = 0;    // cells of the run; 0 for an empty line
  std::string name;  // "l" or "t" + row + "_" + col; the digit widget is "digit" + name
  std::string text;  // the run in decimal

  int Line() const { return order == ClueOrder::kRow ? row : col; }
};

// The clues of row r, clue 0 first; none outside the picture.
std::vector<NonogramClue> ComputeRowClues(const NonogramPicture& picture, int row);
// The clues of column c, clue 0 first; none outside the picture.
std::vector<NonogramClue> ComputeColumnClues(const NonogramPicture& picture, int col);

// "l3_0": the name of the digit a line walk emits at (row, col).
std::string ClueName(ClueOrder order, int row, int col);

}  // namespace qm
