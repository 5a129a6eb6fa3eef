/*
 * Checks how the runs of full cells in a picture's rows and columns become clues. Clues are listed
 * from the right or the bottom, and a clue's name holds the position of the empty cell before its
 * run, or 0 when the run starts at the edge.
 */
#include "puzzle/nonogram/nonogram_clues.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// "text@name" per clue, clue 0 first.
std::string Describe(const std::vector<NonogramClue>& clues) {
  std::string text;
  for (const NonogramClue& clue : clues) {
    if (!text.empty()) text += " ";
    text += clue.text + "@" + clue.name;
  }
  return text;
}

TEST(NonogramClues, RowCluesRunFromTheRightAndAreNamedAtTheEmptyCellBeforeTheirRun) {
  struct Case {
    const char* what;
    const char* row;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"empty row", "00000", "0@l0_0"},
      {"full row", "11111", "5@l0_0"},
      {"runs at both edges", "11011", "2@l0_2 2@l0_0"},
      {"run inside", "00110", "2@l0_1"},
      {"one cell at each end", "10001", "1@l0_3 1@l0_0"},
      {"colour codes count alike", "12034", "2@l0_2 2@l0_0"},
      {"three runs", "1011001", "1@l0_5 2@l0_1 1@l0_0"},
  };
  for (const Case& c : cases) {
    // The width is taken from the text, so the right edge of the picture is the last character of
    // the case.
    const NonogramPicture sized =
        NonogramPicture::FromRows(1, static_cast<int>(std::string(c.row).size()), {c.row});
    EXPECT_EQ(Describe(ComputeRowClues(sized, 0)), c.expected) << c.what;
  }
}

TEST(NonogramClues, ColumnCluesRunFromTheBottom) {
  const NonogramPicture picture =
      NonogramPicture::FromRows(5, 2, {"10", "00", "10", "10", "00"});
  // Rows 2 and 3 form the lower run, named t1_0 after the empty row 1 above it. The cell in row 0
  // has nothing above it and becomes t0_0.
  EXPECT_EQ(Describe(ComputeColumnClues(picture, 0)), "2@t1_0 1@t0_0");
  EXPECT_EQ(Describe(ComputeColumnClues(picture, 1)), "0@t0_1");
  const std::vector<NonogramClue> clues = ComputeColumnClues(picture, 0);
  EXPECT_EQ(clues[1].order, ClueOrder::kColumn);
  EXPECT_EQ(clues[1].index, 1);
  EXPECT_EQ(clues[1].run, 1);
  EXPECT_EQ(clues[1].Line(), 0);
}

TEST(NonogramClues, LinesOutsideThePictureHaveNone) {
  const NonogramPicture picture = NonogramPicture::FromRows(2, 2, {"11", "11"});
  // A line outside the picture gives no clues at all, unlike an empty line inside it, which has
  // the clue "0".
  EXPECT_TRUE(ComputeRowClues(picture, 2).empty());
  EXPECT_TRUE(ComputeColumnClues(picture, -1).empty());
  EXPECT_TRUE(ComputeRowClues(NonogramPicture{}, 0).empty());
}

}  // namespace
}  // namespace qm
