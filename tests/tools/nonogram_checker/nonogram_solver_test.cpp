/*
 * Tests the solver on single lines, on whole pictures and against brute force. Lines and pictures
 * are written as strings, turned into marks, and reduced by CluesOf to the clues that line logic
 * and the full search must solve again. The last two tests need no hand-written answers: one
 * counts the 4 x 4 pictures that share their clues, the other compares the clues shown on the
 * board with the plain run lengths. Their random generators have fixed seeds, so a failure repeats
 * on the next run.
 */
#include "tools/nonogram_checker/nonogram_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "puzzle/nonogram/nonogram_clues.h"
#include "puzzle/nonogram/nonogram_picture.h"

namespace qm::tools {
namespace {

// "1" full, "0" empty, "." unknown.
std::vector<Mark> Line(const std::string& text) {
  std::vector<Mark> line;
  for (const char c : text) {
    // Any character other than 1 and 0 becomes unknown, so a typing error in a test line passes
    // unnoticed.
    line.push_back(c == '1' ? Mark::kFull : c == '0' ? Mark::kEmpty : Mark::kUnknown);
  }
  return line;
}

// The reverse of Line, so that results are compared as strings and a failure prints them readably.
std::string Text(const std::vector<Mark>& line) {
  std::string text;
  for (const Mark mark : line) text += mark == Mark::kFull ? '1' : mark == Mark::kEmpty ? '0' : '.';
  return text;
}

// The width comes from the first row, so there must be at least one row and none may be shorter
// than the first.
Grid Picture(const std::vector<std::string>& rows) {
  Grid grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int r = 0; r < grid.rows; ++r) {
    const std::vector<Mark> line = Line(rows[static_cast<std::size_t>(r)]);
    for (int c = 0; c < grid.cols; ++c) grid.At(r, c) = line[static_cast<std::size_t>(c)];
  }
  return grid;
}

TEST(NonogramSolver, RunLengthsReadLeftToRight) {
  // A line without full cells has no runs at all, not a single run of 0.
  EXPECT_EQ(RunLengths(Line("0000")), Runs{});
  EXPECT_EQ(RunLengths(Line("1111")), (Runs{4}));
  EXPECT_EQ(RunLengths(Line("1101001")), (Runs{2, 1, 1}));
  EXPECT_EQ(RunLengths(Line("0110")), (Runs{2}));
}

TEST(NonogramSolver, LineLogicKeepsWhatEveryPlacementAgreesOn) {
  struct Case {
    const char* what;
    Runs runs;
    const char* line;
    const char* expected;  // nullptr: no placement fits
  };
  // SolveLine narrows the line in place. A run of 3 in 5 cells can start at 0, 1 or 2, and only
  // cell 2 is full in all three placements, hence "..1..". With ".0..." a run of 2 does not fit
  // into cell 0, so that cell becomes empty; the run covers cells 2 and 3 or 3 and 4, which
  // settles cell 3 alone.
  const std::vector<Case> cases = {
      {"a run filling its line", {5}, ".....", "11111"},
      {"overlap of the two extremes", {3}, ".....", "..1.."},
      {"runs that fit exactly", {1, 1, 1}, ".....", "10101"},
      {"no run empties the line", {}, "....", "0000"},
      {"too little room", {3, 2}, ".....", nullptr},
      {"nothing to learn", {1}, "....", "...."},
      {"a known full cell pins a short run", {1}, "..1..", "00100"},
      {"a known empty cell splits the room", {2}, ".0...", "00.1."},
      {"a full cell without a run", {}, "..1.", nullptr},
      {"a run kept out of the empty cells", {2}, "0.0..", "00011"},
      {"a full cell that must start the first run", {2, 1}, "1....", "110.."},
      {"two full cells too far apart for one run", {2}, "1..1", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<Mark> line = Line(c.line);
    const bool fits = SolveLine(c.runs, line);
    EXPECT_EQ(fits, c.expected != nullptr) << c.what;
    // When no placement fits, only the return value is checked; the contents of the line are left
    // open.
    if (fits && c.expected != nullptr) {
      EXPECT_EQ(Text(line), c.expected) << c.what;
    }
  }
}

TEST(NonogramSolver, TellsLineLogicFromGuessingAndCountsSolutions) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    LineLogic logic;
    std::size_t solutions;
  };
  // Being stuck and having several solutions are separate matters: the diagonals have two
  // solutions, while the picture that needs a guess has exactly one and still stops line logic.
  const std::vector<Case> cases = {
      {"a heart", {"01010", "11111", "11111", "01110", "00100"}, LineLogic::kSolved, 1},
      {"swappable diagonals", {"10", "01"}, LineLogic::kStuck, 2},
      {"unique, but only by a guess", {"0011", "0011", "1100", "1000"}, LineLogic::kStuck, 1},
      {"empty", {"000", "000"}, LineLogic::kSolved, 1},
  };
  for (const Case& c : cases) {
    const Grid picture = Picture(c.picture);
    const Clues clues = CluesOf(picture);
    Grid grid(picture.rows, picture.cols);
    EXPECT_EQ(SolveByLineLogic(clues, grid), c.logic) << c.what;
    // A stuck grid is only partly filled, so it can be compared with the picture only after line
    // logic has finished.
    if (c.logic == LineLogic::kSolved) {
      EXPECT_EQ(grid, picture) << c.what;
    }
    // The limit of 3 lies above the highest expected count, 2, so one solution too many would
    // still show.
    const std::vector<Grid> solutions = FindSolutions(clues, 3);
    EXPECT_EQ(solutions.size(), c.solutions) << c.what;
    EXPECT_NE(std::find(solutions.begin(), solutions.end(), picture), solutions.end()) << c.what;
  }
}

TEST(NonogramSolver, ContradictoryCluesHaveNoSolution) {
  Clues clues;
  // Each line can be filled on its own, but row 0 needs both cells full while column 1 allows
  // none. The contradiction appears only where rows and columns meet.
  clues.rows = {{2}, {}};
  clues.cols = {{1}, {}};
  Grid grid(2, 2);
  EXPECT_EQ(SolveByLineLogic(clues, grid), LineLogic::kContradiction);
  EXPECT_TRUE(FindSolutions(clues, 2).empty());
}

// Every 4 x 4 picture against the search: the number of pictures sharing its clues.
TEST(NonogramSolver, SolutionCountsMatchEveryPictureOfTheSameClues) {
  // One digit per run is enough because no run in a 4 x 4 picture exceeds 4. The bar after each
  // line keeps lines apart: one line with runs 1 and 1 gives "11|", two lines with one run each
  // give "1|1|".
  const auto clue_key = [](const Clues& clues) {
    std::string key;
    for (const auto* lines : {&clues.rows, &clues.cols}) {
      for (const Runs& runs : *lines) {
        for (const int run : runs) key += static_cast<char>('0' + run);
        key += '|';
      }
    }
    return key;
  };
  std::map<std::string, std::size_t> pictures_per_clues;
  std::vector<Grid> all;
  // The 16 bits of the counter are the 16 cells, so the loop visits all 65536 pictures once.
  for (int bits = 0; bits < (1 << 16); ++bits) {
    Grid grid(4, 4);
    for (int i = 0; i < 16; ++i) {
      grid.cells[static_cast<std::size_t>(i)] = (bits >> i) & 1 ? Mark::kFull : Mark::kEmpty;
    }
    // Counting has to come before the push_back, which moves the grid away.
    ++pictures_per_clues[clue_key(CluesOf(grid))];
    all.push_back(std::move(grid));
  }
  std::mt19937 random(21);
  for (int sample = 0; sample < 300; ++sample) {
    const Grid& picture = all[random() % all.size()];
    const Clues clues = CluesOf(picture);
    // The limit of 100 must stay above the largest group of pictures with equal clues, or the
    // search would stop short of the count. One full cell in every row and column, for example,
    // already gives 24 pictures.
    EXPECT_EQ(FindSolutions(clues, 100).size(), pictures_per_clues[clue_key(clues)]);
  }
}

// The board shows its clues nearest-first; the checker reads plain run lengths left to right.
TEST(NonogramSolver, BoardCluesEqualPlainRunLengthsOnRandomPictures) {
  std::mt19937 random(5);
  for (const auto& [rows, cols] : {std::pair{5, 5}, std::pair{10, 10}, std::pair{10, 15}}) {
    for (int sample = 0; sample < 50; ++sample) {
      std::vector<std::string> texts(static_cast<std::size_t>(rows));
      Grid grid(rows, cols);
      const unsigned density = 2 + random() % 6;  // from sparse to dense pictures
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
          // With density from 2 to 7, a cell is full with a chance of 2/8 to 7/8.
          const bool full = random() % 8 < density;
          // Full cells get a random colour from 1 to 5, so neighbours often differ. The clues must
          // still match the plain runs, which know no colours.
          texts[static_cast<std::size_t>(r)] += full ? static_cast<char>('1' + random() % 5) : '0';
          grid.At(r, c) = full ? Mark::kFull : Mark::kEmpty;
        }
      }
      const NonogramPicture picture = NonogramPicture::FromRows(rows, cols, texts);
      const Clues plain = CluesOf(grid);
      // An empty line shows the one clue "0", where the plain runs have none.
      const auto board_runs = [](const std::vector<NonogramClue>& clues) {
        Runs runs;
        if (clues.size() == 1 && clues[0].text == "0") return runs;
        // Reading backwards turns nearest-first into reading order: clues "3", "1" become the runs
        // 1, 3.
        for (auto clue = clues.rbegin(); clue != clues.rend(); ++clue) {
          runs.push_back(std::stoi(clue->text));
        }
        return runs;
      };
      for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(board_runs(ComputeRowClues(picture, r)), plain.rows[static_cast<std::size_t>(r)])
            << rows << "x" << cols << " row " << r << " of " << texts[static_cast<std::size_t>(r)];
      }
      for (int c = 0; c < cols; ++c) {
        EXPECT_EQ(board_runs(ComputeColumnClues(picture, c)), plain.cols[static_cast<std::size_t>(c)])
            << rows << "x" << cols << " column " << c;
      }
    }
  }
}

}  // namespace
}  // namespace qm::tools
