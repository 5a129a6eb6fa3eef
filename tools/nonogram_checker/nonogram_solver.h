#pragma once

// A plain nonogram solver: clues as run lengths of full cells, line logic (every cell that
// all placements of a line's runs agree on), and a search that counts solutions.

#include <cstdint>
#include <vector>

namespace qm::tools {

enum class Mark : std::int8_t { kUnknown = -1, kEmpty = 0, kFull = 1 };

using Runs = std::vector<int>;  // left to right (top to bottom); empty for a line of no run

struct Grid {
  int rows = 0;
  int cols = 0;
  std::vector<Mark> cells;  // row-major

  Grid() = default;
  Grid(int row_count, int col_count, Mark fill = Mark::kUnknown)
      : rows(row_count), cols(col_count),
        cells(static_cast<std::size_t>(row_count * col_count), fill) {}
  Mark& At(int row, int col) { return cells[static_cast<std::size_t>(row * cols + col)]; }
  Mark At(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
  friend bool operator==(const Grid&, const Grid&) = default;
};

struct Clues {
  std::vector<Runs> rows;
  std::vector<Runs> cols;
};

Runs RunLengths(const std::vector<Mark>& line);
// The clues of a grid of full and empty cells.
Clues CluesOf(const Grid& picture);

// Narrows `line` to what every placement of `runs` consistent with it agrees on; false when
// no placement fits.
bool SolveLine(const Runs& runs, std::vector<Mark>& line);

enum class LineLogic { kSolved, kStuck, kContradiction };
// Applies SolveLine to every row and column until nothing changes.
LineLogic SolveByLineLogic(const Clues& clues, Grid& grid);

// The solutions of the clues, at most `limit` of them.
std::vector<Grid> FindSolutions(const Clues& clues, int limit);

}  // namespace qm::tools
