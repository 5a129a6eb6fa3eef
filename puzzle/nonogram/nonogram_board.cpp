/*
 * Runs one nonogram level as a state machine from starting to playing to idle. A press becomes a
 * fill or break move, which reveals the cell, counts a mistake if it was wrong, and then checks
 * the cell's row and column and the whole board. Effects reach the observer during the call, so
 * their order is part of the behaviour. The picture fixes the size of the cell values and of the
 * crossed flags, so LoadPicture has to run before moves.
 */
#include "puzzle/nonogram/nonogram_board.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace qm {

int ParseAllowedMistakes(std::string_view errors) {
  int value = 0;
  const char* end = errors.data() + errors.size();
  const auto [stop, error] = std::from_chars(errors.data(), end, value);
  // The number must fill the whole text: "3" gives 3, but "3x", an empty text or an overflowing
  // number gives 0.
  if (errors.empty() || error != std::errc() || stop != end) return 0;
  return value;
}

// --- Starting a level ---

void NonogramBoard::ResetForStart() {
  hints_used_ = 0;
  mistakes_allowed_ = 0;
  mistakes_ = 0;
  playing_time_ms_ = 0;
  // The marker is paused again at every start, so it may restart once more.
  expert_time_passed_ = false;
  hover_cell_.reset();
  ClearDragLine();
}

void NonogramBoard::LoadPicture(NonogramPicture picture) {
  // The picture is stored first because Rows, Cols and IndexOf all read their sizes from it.
  picture_ = std::move(picture);
  values_.assign(static_cast<std::size_t>(Rows()) * static_cast<std::size_t>(Cols()),
                 CellValue::kClosedEmpty);
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Cols(); ++c) {
      if (picture_.IsFull({r, c})) values_[IndexOf({r, c})] = CellValue::kClosedFull;
    }
  }
  remaining_full_ = picture_.FullCount();
  row_clues_.clear();
  row_crossed_.clear();
  for (int r = 0; r < Rows(); ++r) {
    row_clues_.push_back(ComputeRowClues(picture_, r));
    // One flag per clue, in step with row_clues_, so that clue.index can address it in
    // CrossClueAt.
    row_crossed_.emplace_back(row_clues_.back().size(), false);
  }
  column_clues_.clear();
  column_crossed_.clear();
  for (int c = 0; c < Cols(); ++c) {
    column_clues_.push_back(ComputeColumnClues(picture_, c));
    column_crossed_.emplace_back(column_clues_.back().size(), false);
  }
}

void NonogramBoard::BeginStarting() {
  // In this state presses and time are ignored, and FinishLevel does nothing until BeginPlaying.
  state_ = NonogramGameState::kStarting;
  drag_mode_ = kDragNone;
}

void NonogramBoard::StartLevel(NonogramPicture picture, int mistakes_allowed,
                               int expert_time_s) {
  ResetForStart();
  LoadPicture(std::move(picture));
  SetMistakesAllowed(mistakes_allowed);
  SetExpertTime(expert_time_s);
  BeginStarting();
}

// --- Input ---

void NonogramBoard::MouseDown(std::optional<CellPos> cell, MouseButton button,
                              const PressContext& context) {
  if (state_ != NonogramGameState::kPlaying) return;
  MoveMode mode = button == MouseButton::kLeft ? MoveMode::kFill : MoveMode::kBreak;
  if (context.tools_active && !hint_armed_) {
    // With the tools active, a right press switches the tool instead of moving. A running break
    // drag is exempt because MouseMove replays it as a right press, even if a left press with the
    // hammer began it; without the exemption, dragging would toggle the tool.
    if (button == MouseButton::kRight && drag_mode_ != static_cast<int>(MoveMode::kBreak)) {
      if (observer_) observer_->OnToolToggled();
      return;
    }
    mode = context.arrow_tool ? MoveMode::kFill : MoveMode::kBreak;
  }
  // An armed hint is tested first, so a hinted press neither obeys nor records the drag line.
  if (cell && picture_.Contains(*cell) && (hint_armed_ || UseAlongDragLine(*cell))) {
    ApplyCellMove(*cell, mode);
  }
  // Only while playing: the move may just have failed the level.
  if (context.auto_complete && remaining_full_ == 0 && state_ == NonogramGameState::kPlaying) {
    AutoCompleteEmptyCells();
  }
}

void NonogramBoard::MouseMove(std::optional<CellPos> cell, const PressContext& context) {
  if (drag_mode_ == kDragNone) return;
  // The button is rebuilt from the drag mode, so each step repeats the kind of move that started
  // the drag.
  const MouseButton button = drag_mode_ == static_cast<int>(MoveMode::kBreak)
                                 ? MouseButton::kRight
                                 : MouseButton::kLeft;
  MouseDown(cell, button, context);
}

void NonogramBoard::MouseUp() {
  drag_mode_ = kDragNone;
  ClearDragLine();
}

void NonogramBoard::AdvanceTime(int ms, std::optional<CellPos> pointer_cell) {
  if (state_ != NonogramGameState::kPlaying) return;
  // A position outside the picture counts as no pointer, so the old highlight goes out and no new
  // one is lit.
  if (pointer_cell && !picture_.Contains(*pointer_cell)) pointer_cell.reset();
  if (pointer_cell != hover_cell_) {
    if (hover_cell_ && observer_) observer_->OnCrossHighlighted(*hover_cell_, false);
    if (pointer_cell && IsClosed(*pointer_cell) && observer_) {
      observer_->OnCrossHighlighted(*pointer_cell, true);
    }
  }
  hover_cell_ = pointer_cell;

  playing_time_ms_ += ms;
  // Widened before multiplying, so a large number of seconds cannot overflow an int.
  const std::int64_t expert_ms = static_cast<std::int64_t>(expert_time_s_) * 1000;
  // The limit itself is still in time: with 120 seconds, 120000 ms does not trigger it and 120001
  // ms does. The flag keeps it to one call per start.
  if (!expert_time_passed_ && playing_time_ms_ > expert_ms) {
    expert_time_passed_ = true;
    if (observer_) observer_->OnExpertTimePassed();
  }
}

bool NonogramBoard::UseAlongDragLine(CellPos cell) {
  // The last two accepted cells form a sliding window. After (2,1) and (2,2), the cell (2,3) is
  // accepted and the window becomes (2,2) and (2,3); (3,3) is then refused because it leaves row
  // 2. A repeat of the latest cell is refused too, so a pointer resting on it makes no second
  // move.
  if (!drag_first_) {
    drag_first_ = cell;
    return true;
  }
  if (!drag_second_) {
    if (cell == *drag_first_) return false;
    drag_second_ = cell;
    return true;
  }
  if (cell == *drag_second_ || !IsInDragLine(*drag_first_, *drag_second_, cell)) return false;
  drag_first_ = drag_second_;
  drag_second_ = cell;
  return true;
}

bool NonogramBoard::IsInDragLine(CellPos first, CellPos second, CellPos cell) {
  return (first.row == second.row && cell.row == first.row) ||
         (first.col == second.col && cell.col == first.col);
}

void NonogramBoard::ClearDragLine() {
  drag_first_.reset();
  drag_second_.reset();
}

// --- The rules ---

void NonogramBoard::ApplyCellMove(CellPos cell, MoveMode mode) {
  if (!picture_.Contains(cell)) return;
  const bool full = picture_.IsFull(cell);
  if (!IsClosed(cell)) {
    // A revealed cell costs nothing, yet it sets the mode so that a drag can start on it. An armed
    // hint stays armed, waiting for a closed cell.
    if (!hint_armed_) drag_mode_ = static_cast<int>(mode);
    return;
  }
  if (mode == MoveMode::kFill) {
    drag_mode_ = static_cast<int>(MoveMode::kFill);
    if (full) {
      OpenFullCell(cell, true);
      // Lowered after the reveal, so observers called from OpenFullCell still see the old count.
      --remaining_full_;
    } else {
      // Filling an empty cell reveals it as broken and, without a hint, counts a mistake. The drag
      // then ends, so further pointer movement cannot add more mistakes.
      BreakCell(cell, 0, false);
      drag_mode_ = kDragNone;
      ClearDragLine();
    }
    // Disarmed only after the reveal, because OpenFullCell and BreakCell read hint_armed_ to treat
    // the move as correct.
    if (hint_armed_) SetHintMode(false, hint_button_);
    return;
  }
  if (hint_armed_) return;  // the hammer does nothing while a hint waits
  drag_mode_ = static_cast<int>(MoveMode::kBreak);
  if (!full) {
    BreakCell(cell, 0, true);
    return;
  }
  // Breaking a full cell is the mistake here. The cell still opens as full and leaves the
  // remaining count, and the drag stops.
  OpenFullCell(cell, false);
  --remaining_full_;
  drag_mode_ = kDragNone;
  ClearDragLine();
}

void NonogramBoard::OpenFullCell(CellPos cell, bool correct) {
  // Does not lower remaining_full_; ApplyCellMove does that itself, so a direct caller leaves the
  // count as it was.
  if (!picture_.Contains(cell)) return;
  correct = correct || hint_armed_;
  SetValue(cell, CellValue::kOpenedFull);
  if (observer_) observer_->OnCellOpened(cell, correct);
  if (!correct) RegisterMistake(cell);
  // The mistake may just have failed the level and set the state to idle. Checking lines then
  // could call FinishLevel(true) on a fully revealed board and report a failed level as solved.
  if (state_ != NonogramGameState::kIdle) CheckLines(cell);
}

void NonogramBoard::BreakCell(CellPos cell, int delay_ms, bool correct) {
  if (!picture_.Contains(cell)) return;
  correct = correct || hint_armed_;
  SetValue(cell, CellValue::kBroken);
  // The delay is only passed on to the observer; the value has already changed.
  if (observer_) observer_->OnCellBroken(cell, delay_ms, correct);
  if (!correct) RegisterMistake(cell);
  if (state_ != NonogramGameState::kIdle) CheckLines(cell);
}

void NonogramBoard::RegisterMistake(CellPos cell) {
  ++mistakes_;
  if (observer_) observer_->OnMistakeCounted(cell);
  // With 3 mistakes allowed, the fourth one fails the level. OnMistakeMarked still follows, after
  // the observer has heard of the ending.
  if (mistakes_ > mistakes_allowed_) FinishLevel(false);
  if (observer_) observer_->OnMistakeMarked(cell);
}

void NonogramBoard::CheckLines(CellPos cell) {
  if (!picture_.Contains(cell)) return;
  // Only the two lines through the changed cell can have altered. A fully revealed line hides its
  // clues, so crossing single ones is needed only for unfinished lines.
  if (IsLineRevealed(ClueOrder::kRow, cell.row)) {
    if (observer_) observer_->OnLineCluesHidden(ClueOrder::kRow, cell.row);
  } else {
    CrossRowClues(cell.row);
  }
  if (IsLineRevealed(ClueOrder::kColumn, cell.col)) {
    if (observer_) observer_->OnLineCluesHidden(ClueOrder::kColumn, cell.col);
  } else {
    CrossColumnClues(cell.col);
  }
  // Closed empty cells count as well, so opening every full cell is not enough: the empty ones
  // must be broken too before the level is solved.
  const bool all_revealed = std::none_of(values_.begin(), values_.end(), [](CellValue value) {
    return value == CellValue::kClosedEmpty || value == CellValue::kClosedFull;
  });
  if (all_revealed) FinishLevel(true);
}

void NonogramBoard::CrossRowClues(int row) {
  if (row >= 0 && row < Rows()) CrossLineClues(ClueOrder::kRow, row);
}

void NonogramBoard::CrossColumnClues(int col) {
  if (col >= 0 && col < Cols()) CrossLineClues(ClueOrder::kColumn, col);
}

// A run is confirmed once a walk from a line end over revealed cells has passed it and the
// revealed empty cell behind it. Its digit is named at the empty cell before its near end (or
// at the line's first cell): the walk from the far end meets that cell right after the run,
// the walk from the first cell passed it just before.
void NonogramBoard::CrossLineClues(ClueOrder order, int line) {
  const int length = order == ClueOrder::kRow ? Cols() : Rows();
  const auto cell_at = [order, line](int step) {
    return order == ClueOrder::kRow ? CellPos{line, step} : CellPos{step, line};
  };
  bool seen_full = false;
  int step = length - 1;
  // Walks inward from the far end and stops at the first closed cell. A run is named by the empty
  // cell where the walk leaves it, which is also the cell before its near end.
  for (; step >= 0 && IsRevealed(cell_at(step)); --step) {
    if (Value(cell_at(step)) == CellValue::kOpenedFull) {
      seen_full = true;
    } else if (seen_full) {
      CrossClueAt(order, line, cell_at(step));
      seen_full = false;
    }
  }
  // The walk crossed the whole line without meeting a closed cell, so a second walk from the front
  // has nothing to add.
  if (step < 0) return;

  seen_full = false;
  // Starts at the first cell, so a run touching the line's start is named there. For a row of
  // empty, full, full, empty, closed, the name stays at column 0 through the run, and the empty
  // cell at column 3 confirms it.
  CellPos name_at = cell_at(0);
  for (step = 0; step < length && IsRevealed(cell_at(step)); ++step) {
    if (Value(cell_at(step)) == CellValue::kOpenedFull) {
      seen_full = true;
      continue;
    }
    if (seen_full) {
      CrossClueAt(order, line, name_at);
      seen_full = false;
    }
    name_at = cell_at(step);
  }
}

void NonogramBoard::CrossClueAt(ClueOrder order, int line, CellPos at) {
  const auto& clues = order == ClueOrder::kRow ? row_clues_[static_cast<std::size_t>(line)]
                                               : column_clues_[static_cast<std::size_t>(line)];
  auto& crossed = order == ClueOrder::kRow ? row_crossed_[static_cast<std::size_t>(line)]
                                           : column_crossed_[static_cast<std::size_t>(line)];
  for (const NonogramClue& clue : clues) {
    if (clue.row != at.row || clue.col != at.col) continue;
    // Later checks of the same line find the same runs again; the flag ensures that the observer
    // hears of each clue once.
    if (crossed[static_cast<std::size_t>(clue.index)]) return;
    crossed[static_cast<std::size_t>(clue.index)] = true;
    if (observer_) observer_->OnClueCrossed(clue);
    return;
  }
}

void NonogramBoard::AutoCompleteEmptyCells() {
  int delay_ms = 0;
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Cols(); ++c) {
      if (Value({r, c}) != CellValue::kClosedEmpty) continue;
      // Delays grow more negative cell by cell: -100, -200, -300. Every BreakCell also checks the
      // lines, so if no full cell is closed, the last break ends the level as solved.
      delay_ms -= 100;
      BreakCell({r, c}, delay_ms, true);
    }
  }
}

void NonogramBoard::SetHintMode(bool on, const std::string& button) {
  if (on) {
    hint_armed_ = true;
    hint_button_ = button;
    if (observer_) observer_->OnHintArmed(button);
    return;
  }
  // Switching off always counts a used hint, so it is no way to cancel one. hint_button_ keeps its
  // name afterwards.
  hint_armed_ = false;
  ++hints_used_;
  if (observer_) observer_->OnHintUsed(button);
}

void NonogramBoard::FinishLevel(bool solved) {
  switch (state_) {
    case NonogramGameState::kPlaying:
      // The state changes before the observer is told, so an observer may call FinishLevel again
      // from inside OnLevelEnding and reach the report. The level thus ends in two calls: the
      // first announces the ending, the second its result.
      state_ = NonogramGameState::kIdle;
      if (observer_) observer_->OnLevelEnding(solved);
      break;
    case NonogramGameState::kIdle:
      if (observer_) observer_->OnLevelReported(solved);
      break;
    case NonogramGameState::kStarting:
      break;
  }
}

// --- Observation ---

CellValue NonogramBoard::Value(CellPos cell) const {
  if (!picture_.Contains(cell)) return CellValue::kClosedEmpty;
  return values_[IndexOf(cell)];
}

bool NonogramBoard::IsClosed(CellPos cell) const {
  const CellValue value = Value(cell);
  return value == CellValue::kClosedEmpty || value == CellValue::kClosedFull;
}

bool NonogramBoard::IsRevealed(CellPos cell) const {
  // Value reports cells outside the picture as closed empty; the bounds test keeps the answer
  // explicit for them.
  return picture_.Contains(cell) && !IsClosed(cell);
}

bool NonogramBoard::IsLineRevealed(ClueOrder order, int line) const {
  const int length = order == ClueOrder::kRow ? Cols() : Rows();
  for (int step = 0; step < length; ++step) {
    const CellPos cell = order == ClueOrder::kRow ? CellPos{line, step} : CellPos{step, line};
    if (!IsRevealed(cell)) return false;
  }
  return true;
}

const std::vector<NonogramClue>& NonogramBoard::RowClues(int row) const {
  // A static empty list gives the returned reference something lasting to point to when the row is
  // out of range.
  static const std::vector<NonogramClue> kNone;
  if (row < 0 || row >= Rows()) return kNone;
  return row_clues_[static_cast<std::size_t>(row)];
}

const std::vector<NonogramClue>& NonogramBoard::ColumnClues(int col) const {
  static const std::vector<NonogramClue> kNone;
  if (col < 0 || col >= Cols()) return kNone;
  return column_clues_[static_cast<std::size_t>(col)];
}

bool NonogramBoard::IsCrossed(const NonogramClue& clue) const {
  const auto& lines = clue.order == ClueOrder::kRow ? row_crossed_ : column_crossed_;
  const int line = clue.Line();
  // Line and index are both checked, so a clue that does not fit the current picture's lists gives
  // false.
  if (line < 0 || line >= static_cast<int>(lines.size())) return false;
  const auto& crossed = lines[static_cast<std::size_t>(line)];
  if (clue.index < 0 || clue.index >= static_cast<int>(crossed.size())) return false;
  return crossed[static_cast<std::size_t>(clue.index)];
}

// There is no bounds check here; OpenFullCell and BreakCell test Contains before calling.
void NonogramBoard::SetValue(CellPos cell, CellValue value) { values_[IndexOf(cell)] = value; }

std::size_t NonogramBoard::IndexOf(CellPos cell) const {
  // Row-major position: with 5 columns, row 2 and column 3 give 2 * 5 + 3 = 13.
  return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(Cols()) +
         static_cast<std::size_t>(cell.col);
}

}  // namespace qm
