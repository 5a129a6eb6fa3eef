#include "puzzle/board/board_widgets.h"

#include <gtest/gtest.h>

#include "tests/puzzle/board_test_support.h"

namespace qm {
namespace {

// The board as the player sees it after a short game: a row solved by fills and right-button
// breaks, whose clue has gone and whose fills cross the top clues of their columns, a broken
// cell in the row below and a wrong fill counted as a mistake.
class BoardWidgetsTest : public testing::BoardScreenTest {};

TEST_F(BoardWidgetsTest, TheBoardAfterASolvedRowABrokenCellAndAMistake) {
  crossing_shown_ = true;
  LoadBoard();
  testing::TTestLevel level;
  level.ref = "japan_1";
  level.rows = 5;
  level.cols = 5;
  level.cells = {"11100", "00000", "10101", "01110", "11011"};
  SetLevels({level});
  Play("japan_1");
  Frame();

  for (const int col : {0, 1, 2}) Click(0, col);
  for (const int col : {3, 4}) Click(0, col, true);
  Click(1, 0, true);
  Click(1, 2);
  Frames(5);

  EXPECT_EQ(Find("control_game_nonogram/errors")->GetProperty("value").AsInt(), 1);
  EXPECT_EQ(CellState(1, 0), "empty");
  EXPECT_FALSE(Digit("l0_0")->IsVisible()) << "the solved row's clue";
  ExpectPicture("board_after_moves");
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm
