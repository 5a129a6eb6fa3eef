/*
 * Checks the pixel arithmetic that places cells and clues, and the name built from a grid's size.
 */
#include "puzzle/nonogram/nonogram_layout.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(NonogramLayout, EveryFifthCellAddsTheFivefoldGap) {
  NonogramLayout layout;
  layout.start_x = 100;
  layout.start_y = 50;
  layout.regular_shift = 1;
  layout.fivefold_shift = 4;
  // 20 x 18 cells: 21 and 19 pixels apart, 4 more after every fifth.
  EXPECT_EQ(layout.CellPlace(0, 0, 20, 18), (BoardPoint{100, 50}));
  EXPECT_EQ(layout.CellPlace(0, 4, 20, 18), (BoardPoint{184, 50}));
  // Column 5 is the first one past a group of five: 100 + 5 * 21 + 4 = 209.
  EXPECT_EQ(layout.CellPlace(0, 5, 20, 18), (BoardPoint{209, 50}));
  // Two gaps across, 100 + 10 * 21 + 2 * 4 = 318, and one down, 50 + 9 * 19 + 4 = 225.
  EXPECT_EQ(layout.CellPlace(9, 10, 20, 18), (BoardPoint{318, 225}));
}

TEST(NonogramLayout, CluesStepOutwardFromTheirLine) {
  NonogramLayout layout;
  layout.info_shift_x = -30;
  layout.info_shift_y = -25;
  layout.info_regular_shift = 2;
  const BoardPoint first_cell{100, 60};
  EXPECT_EQ(layout.RowCluePlace(first_cell, 12, 0), (BoardPoint{70, 60}));
  // The third clue lies two steps of 12 + 2 beyond the first: 100 - 30 - 28 = 42.
  EXPECT_EQ(layout.RowCluePlace(first_cell, 12, 2), (BoardPoint{42, 60}));
  EXPECT_EQ(layout.ColumnCluePlace(first_cell, 16, 0), (BoardPoint{100, 35}));
  EXPECT_EQ(layout.ColumnCluePlace(first_cell, 16, 3), (BoardPoint{100, -19}));
}

TEST(NonogramLayout, GridDefinitionIsNamedRowsThenCols) {
  EXPECT_EQ(GridDefName(10, 15), "10_15");
  EXPECT_EQ(GridDefName(5, 5), "5_5");
}

}  // namespace
}  // namespace qm
