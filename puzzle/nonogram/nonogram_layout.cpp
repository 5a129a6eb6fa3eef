/*
 * Works out pixel positions from the grid definition values by integer arithmetic; the clue places
 * start from a cell place that the caller supplies.
 */
#include "puzzle/nonogram/nonogram_layout.h"

namespace qm {

BoardPoint NonogramLayout::CellPlace(int row, int col, int width, int height) const {
  // Integer division counts the complete groups of five before the cell: column 7, width 20,
  // regular_shift 1, fivefold_shift 3 and start_x 10 give 3 + 147 + 10 = 160.
  return {(col / 5) * fivefold_shift + col * (width + regular_shift) + start_x,
          (row / 5) * fivefold_shift + row * (height + regular_shift) + start_y};
}

BoardPoint NonogramLayout::RowCluePlace(BoardPoint first_cell, int digit_width,
                                        int index) const {
  return {first_cell.left + info_shift_x - (digit_width + info_regular_shift) * index,
          first_cell.top};
}

BoardPoint NonogramLayout::ColumnCluePlace(BoardPoint top_cell, int digit_height,
                                           int index) const {
  return {top_cell.left,
          top_cell.top + info_shift_y - (digit_height + info_regular_shift) * index};
}

std::string GridDefName(int rows, int cols) {
  return std::to_string(rows) + "_" + std::to_string(cols);
}

}  // namespace qm
