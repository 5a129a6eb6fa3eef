/*
 * Solves nonograms from their clues in three layers. SolveLine narrows one line with tables of how
 * many runs fit to the left and right of each cell. SolveByLineLogic sweeps it over rows, then
 * columns, until a pass changes nothing; both read the same grid, so a cell fixed by its row helps
 * its column within the same pass. When that stalls, Search guesses an open cell and lets line
 * logic continue on a copy. A contradiction ends only the branch in which it arises.
 */
#include "tools/nonogram_checker/nonogram_solver.h"

#include <cstddef>

namespace qm::tools {

// Any mark other than kFull ends a run, an unknown one included. Full, full, empty, full gives {2,
// 1}; the last run is added after the loop because no cell follows to close it.
Runs RunLengths(const std::vector<Mark>& line) {
  Runs runs;
  int run = 0;
  for (const Mark mark : line) {
    if (mark == Mark::kFull) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

Clues CluesOf(const Grid& picture) {
  Clues clues;
  std::vector<Mark> line;
  for (int r = 0; r < picture.rows; ++r) {
    line.clear();
    for (int c = 0; c < picture.cols; ++c) line.push_back(picture.At(r, c));
    clues.rows.push_back(RunLengths(line));
  }
  for (int c = 0; c < picture.cols; ++c) {
    line.clear();
    for (int r = 0; r < picture.rows; ++r) line.push_back(picture.At(r, c));
    clues.cols.push_back(RunLengths(line));
  }
  return clues;
}

// prefix[j][i]: runs 0..j-1 fit into cells [0, i) with the rest of them empty.
// suffix[j][i]: runs j..k-1 fit into cells [i, n) with the rest of them empty.
bool SolveLine(const Runs& runs, std::vector<Mark>& line) {
  const int n = static_cast<int>(line.size());
  const int k = static_cast<int>(runs.size());
  std::vector<int> known_empty(static_cast<std::size_t>(n + 1), 0);
  std::vector<int> known_full(static_cast<std::size_t>(n + 1), 0);
  // Running counts: entry i covers the cells before i. Equal counts at a and b therefore mean no
  // such cell in [a, b), which answers may_fill and may_clear without a scan.
  for (int i = 0; i < n; ++i) {
    known_empty[i + 1] = known_empty[i] + (line[i] == Mark::kEmpty);
    known_full[i + 1] = known_full[i] + (line[i] == Mark::kFull);
  }
  const auto may_fill = [&](int a, int b) { return known_empty[b] == known_empty[a]; };
  const auto may_clear = [&](int a, int b) { return known_full[b] == known_full[a]; };
  const auto gap_at = [&](int i) { return line[i] != Mark::kFull; };

  const auto table = [&] {
    return std::vector<std::vector<char>>(static_cast<std::size_t>(k + 1),
                                          std::vector<char>(static_cast<std::size_t>(n + 2), 0));
  };
  auto prefix = table();
  auto suffix = table();
  for (int i = 0; i <= n; ++i) prefix[0][i] = may_clear(0, i);
  for (int j = 1; j <= k; ++j) {
    const int length = runs[j - 1];
    for (int i = 0; i <= n; ++i) {
      // Either cell i - 1 is empty and the runs already fit before it, or run j - 1 ends exactly
      // at i. Every run but the first also needs an empty cell before it: runs {1, 1} fit three
      // unknown cells with the second run at 2, the gap at 1 and the first run in [0, 1).
      bool fits = i > 0 && gap_at(i - 1) && prefix[j][i - 1];
      const int start = i - length;
      if (!fits && start >= 0 && may_fill(start, i)) {
        fits = j == 1 ? prefix[0][start] : start >= 1 && gap_at(start - 1) && prefix[j - 1][start - 1];
      }
      prefix[j][i] = fits;
    }
  }
  const auto right_fits = [&](int j, int end) {  // run j ends before `end`
    if (j == k - 1) return static_cast<bool>(suffix[k][end]);
    return end < n && gap_at(end) && suffix[j + 1][end + 1];
  };
  // The mirror image of prefix, filled from the right because each entry depends on i + 1 and on
  // the runs after j.
  for (int i = 0; i <= n; ++i) suffix[k][i] = may_clear(i, n);
  for (int j = k - 1; j >= 0; --j) {
    const int length = runs[j];
    for (int i = n; i >= 0; --i) {
      bool fits = i < n && gap_at(i) && suffix[j][i + 1];
      if (!fits && i + length <= n && may_fill(i, i + length)) fits = right_fits(j, i + length);
      suffix[j][i] = fits;
    }
  }
  if (!suffix[0][0]) return false;

  // Each possible placement adds 1 at its start and takes 1 off just past its end, so the running
  // sum counts the placements over a cell. A run of 3 in five unknown cells can start at 0, 1 or
  // 2, giving sums 1, 2, 3, 2, 1.
  std::vector<int> cover(static_cast<std::size_t>(n + 1), 0);
  for (int j = 0; j < k; ++j) {
    const int length = runs[j];
    for (int start = 0; start + length <= n; ++start) {
      if (!may_fill(start, start + length)) continue;
      const bool left = j == 0 ? static_cast<bool>(prefix[0][start])
                               : start >= 1 && gap_at(start - 1) && prefix[j][start - 1];
      if (!left || !right_fits(j, start + length)) continue;
      ++cover[start];
      --cover[start + length];
    }
  }
  int covered = 0;
  for (int i = 0; i < n; ++i) {
    covered += cover[i];
    bool may_be_empty = false;
    // The cell can be empty if, for some j, the first j runs fit before it and the rest after it.
    // With the run of 3 in five cells no j works for the middle cell, so it becomes full. Writing
    // in place is possible because the tables are finished and gap_at reads only the current cell.
    for (int j = 0; j <= k && !may_be_empty && gap_at(i); ++j) {
      may_be_empty = prefix[j][i] && suffix[j][i + 1];
    }
    const bool may_be_full = covered > 0;
    if (!may_be_full && !may_be_empty) return false;
    if (!may_be_empty) line[i] = Mark::kFull;
    if (!may_be_full) line[i] = Mark::kEmpty;
  }
  return true;
}

namespace {

// One pass over every line; `changed` tells whether any cell became known.
bool SolvePass(const Clues& clues, Grid& grid, bool& changed) {
  std::vector<Mark> line;
  for (int r = 0; r < grid.rows; ++r) {
    line.assign(grid.cells.begin() + r * grid.cols, grid.cells.begin() + (r + 1) * grid.cols);
    if (!SolveLine(clues.rows[r], line)) return false;
    for (int c = 0; c < grid.cols; ++c) {
      // Only ever set here; the caller clears it before each pass.
      if (grid.At(r, c) != line[c]) changed = true;
      grid.At(r, c) = line[c];
    }
  }
  for (int c = 0; c < grid.cols; ++c) {
    line.clear();
    for (int r = 0; r < grid.rows; ++r) line.push_back(grid.At(r, c));
    if (!SolveLine(clues.cols[c], line)) return false;
    for (int r = 0; r < grid.rows; ++r) {
      if (grid.At(r, c) != line[r]) changed = true;
      grid.At(r, c) = line[r];
    }
  }
  return true;
}

// The grid is taken by value, so what line logic fills in on one branch never reaches its sibling.
void Search(const Clues& clues, Grid grid, std::size_t limit, std::vector<Grid>& found) {
  switch (SolveByLineLogic(clues, grid)) {
    case LineLogic::kContradiction:
      return;
    case LineLogic::kSolved:
      found.push_back(std::move(grid));
      return;
    case LineLogic::kStuck:
      break;
  }
  // kStuck guarantees an unknown cell, so the scan below stops inside the grid.
  std::size_t open = 0;
  while (grid.cells[open] != Mark::kUnknown) ++open;
  // The two guesses exclude each other and cover both cases, so no solution is missed or found
  // twice. Testing the limit before each guess keeps `found` from growing past it.
  for (const Mark guess : {Mark::kFull, Mark::kEmpty}) {
    if (found.size() >= limit) return;
    Grid next = grid;
    next.cells[open] = guess;
    Search(clues, std::move(next), limit, found);
  }
}

}  // namespace

LineLogic SolveByLineLogic(const Clues& clues, Grid& grid) {
  // SolvePass indexes the clues by the grid's rows and columns, so the sizes must agree first.
  if (static_cast<int>(clues.rows.size()) != grid.rows ||
      static_cast<int>(clues.cols.size()) != grid.cols) {
    return LineLogic::kContradiction;
  }
  bool changed = true;
  // Ends because a known cell never changes again: each further pass needs at least one newly
  // known cell.
  while (changed) {
    changed = false;
    if (!SolvePass(clues, grid, changed)) return LineLogic::kContradiction;
  }
  for (const Mark mark : grid.cells) {
    if (mark == Mark::kUnknown) return LineLogic::kStuck;
  }
  return LineLogic::kSolved;
}

std::vector<Grid> FindSolutions(const Clues& clues, int limit) {
  std::vector<Grid> found;
  // Also keeps a negative limit from turning into a huge std::size_t below.
  if (limit <= 0) return found;
  const Grid unknown(static_cast<int>(clues.rows.size()), static_cast<int>(clues.cols.size()));
  Search(clues, unknown, static_cast<std::size_t>(limit), found);
  return found;
}

}  // namespace qm::tools
