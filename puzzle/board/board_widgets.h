#pragma once

// The widgets of one nonogram board: the cell widgets and clue digits built from a group's
// widget templates at the places of the grid layout, and the widget side of every effect of
// the board rules (cell looks, highlights, hidden and crossed clues).
//
// Templates, S = rows + "_" + cols:
//   "cell" + S + "_" + code   one cell of that colour code; parameter "name" = row + "_" + col,
//                             the template names the widget "cell" + name
//   "digit" + S               one clue digit; parameters "name" (the clue's name) and "text",
//                             named "digit" + name, with a child "digit_on" (the highlight)
// Cells get "row", "col" and "state" = "closed"; digits "order", "row", "col" and their copies
// "orderon", "rowon", "colon". A template the factories lack leaves that widget out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/nonogram/nonogram_board.h"
#include "puzzle/nonogram/nonogram_layout.h"
#include "widgets/widget.h"
#include "widgets/widget_owner.h"

namespace qm {

// Every child dead, the dead removed, the list emptied.
void ClearWidgetGroup(const WidgetPtr& group);

class TNonogramBoardWidgets {
 public:
  // The cells and digit groups; either may be nil.
  void SetGroups(WidgetPtr cells, WidgetPtr digits);
  const WidgetPtr& CellsGroup() const { return cells_group_; }
  const WidgetPtr& DigitsGroup() const { return digits_group_; }

  // Empties both groups and builds the board's cells and clue digits from Factories'
  // templates. Nothing without both groups.
  void Build(IWidgetOwner& factories, const NonogramBoard& board, const NonogramLayout& layout);
  // Empties both groups.
  void Clear();
  // Forgets the widgets without touching the groups.
  void Release();

  // Nil outside the board or where the template was missing.
  WidgetPtr Cell(CellPos cell) const;
  // The first cell whose hit test takes Point (in the cells' owner's space); nothing when none
  // does or the widget tells no place on the board.
  std::optional<CellPos> FindCellAt(const TPoint& point) const;
  // Nil when the digits group has no digit of that clue name ("l3_0").
  WidgetPtr Digit(std::string_view clue_name) const;

  void SetCellState(CellPos cell, std::string_view state);
  // "highlight" on the cells of the row and column, "digit_on" of their clue digits.
  void HighlightCross(CellPos cell, bool on);
  void HideLineDigits(const std::vector<NonogramClue>& clues);
  void CrossDigit(const NonogramClue& clue);

 private:
  WidgetPtr cells_group_;
  WidgetPtr digits_group_;
  int rows_ = 0;
  int cols_ = 0;
  std::vector<WidgetPtr> cells_;  // row-major
};

}  // namespace qm
