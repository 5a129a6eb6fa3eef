#include "puzzle/nonogram/nonogram_clues.h"

namespace qm {

namespace {

NonogramClue MakeClue(ClueOrder order, CellPos at, int index, int run) {
  NonogramClue clue;
  clue.order = order;
  clue.row = at.row;
  clue.col = at.col;
  clue.index = index;
  clue.run = run;
  clue.name = ClueName(order, at.row, at.col);
  clue.text = std::to_string(run);
  return clue;
}

// Walks `length` cells from the far end (step length-1) down to the first (step 0). A digit is
// emitted at an empty cell that ends a run, and at the first cell when a run reaches it or the
// line holds no full cell at all.
template <class CellAt>
std::vector<NonogramClue> WalkLine(const NonogramPicture& picture, ClueOrder order, int length,
                                   CellAt cell_at) {
  std::vector<NonogramClue> clues;
  int run = 0;
  bool in_run = false;
  bool any_full = false;
  for (int step = length - 1; step >= 0; --step) {
    const CellPos cell = cell_at(step);
    const bool full = picture.IsFull(cell);
    if (full) {
      ++run;
      in_run = true;
      any_full = true;
    }
    const bool emit = (!full && in_run) || (step == 0 && (in_run || !any_full));
    if (!emit) continue;
    clues.push_back(MakeClue(order, cell, static_cast<int>(clues.size()), run));
    run = 0;
    in_run = false;
  }
  return clues;
}

}  // namespace

std::vector<NonogramClue> ComputeRowClues(const NonogramPicture& picture, int row) {
  if (row < 0 || row >= picture.Rows()) return {};
  return WalkLine(picture, ClueOrder::kRow, picture.Cols(),
                  [row](int step) { return CellPos{row, step}; });
}

std::vector<NonogramClue> ComputeColumnClues(const NonogramPicture& picture, int col) {
  if (col < 0 || col >= picture.Cols()) return {};
  return WalkLine(picture, ClueOrder::kColumn, picture.Rows(),
                  [col](int step) { return CellPos{step, col}; });
}

std::string ClueName(ClueOrder order, int row, int col) {
  std::string name(1, static_cast<char>(order));
  name += std::to_string(row);
  name += '_';
  name += std::to_string(col);
  return name;
}

}  // namespace qm
