#pragma once

// The rules of one nonogram level, free of widgets: the cell values, every move and what it
// costs, crossing and hiding of clues, hints, drags, the hover cross, playing time, the
// expert marker and the level's end. Every move is decided against the hidden picture at
// once; a wrong move still reveals the cell as it truly is.
//
// A board control owns one NonogramBoard and maps its operations one to one:
//   command 5 / 6        -> StartLevel (after loading the level), or its steps one by one
//   command 10           -> SetHintMode(true, name)
//   command 11           -> "scenario_start_level": BeginPlaying; "scenario_end_level":
//                           FinishLevel(true); "scenario_failed_level": FinishLevel(false)
//   MouseDown / MouseMove / MouseUp -> the same names, with the cell under the pointer
//   AdvanceTime          -> AdvanceTime, with the cell under the engine's cursor
// and acts on what the observer hears. What stays with the control: loading the level and
// its grid definition (a size without one loads the empty picture), building the cell and
// digit widgets (with NonogramLayout and the clues), every widget property (cell "state" and
// "state_to_set", "highlight", the digits' "crossed", visibility and "digit_on", the
// "errors" bar, the timer), the breaking-cell effect, scenarios, sounds, cursors, the tools
// control, hint buttons, one-time hint screens, profile keys, and the solved and failed
// events with their statistics ("level_errors" is Mistakes(), the mistakes made, never the
// bar's still moving shown value).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/nonogram/nonogram_clues.h"
#include "puzzle/nonogram/nonogram_picture.h"

namespace qm {

enum class NonogramGameState : int {
  kIdle = 0,      // no level yet, or finished
  kStarting = 1,  // the start scenario runs
  kPlaying = 2,   // the only state that takes moves, highlights and time
};

enum class CellValue : int {
  kClosedEmpty = 0,
  kClosedFull = 1,
  kOpenedFull = 2,
  kBroken = 3,  // revealed empty
};

// What a press does: fill (the arrow, a left press) or break (the hammer, a right press).
enum class MoveMode : int { kFill = 0, kBreak = 1 };
inline constexpr int kDragNone = -1;

enum class MouseButton : int { kLeft = 0, kRight = 1 };

// What the control knows at a press besides the cell.
struct PressContext {
  bool tools_active = false;  // the tools control exists and its "tools_state" is "active"
  bool arrow_tool = true;     // its "active_tool" is "arrow"
  bool auto_complete = false; // the current profile's "UseAutoComplete" is "yes"
};

// Told of each effect in the order the rules make them; every call has an empty default.
class INonogramBoardObserver {
 public:
  virtual ~INonogramBoardObserver() = default;
  // The cell opened full (cell "state" "full", sound "sound_globe_ok" or "..._wrong").
  virtual void OnCellOpened(CellPos, bool /*correct*/) {}
  // The cell broke: the breaking effect runs at `delay_ms`; a negative delay postpones the
  // cell's change to "invisible" by that much, else its "state" becomes "empty" now (sound
  // "sound_empty_ok" or "..._wrong").
  virtual void OnCellBroken(CellPos, int /*delay_ms*/, bool /*correct*/) {}
  // Mistakes() has grown by one ("errors" value += 1); the level may fail right after.
  virtual void OnMistakeCounted(CellPos) {}
  // After the failure check: the error mark ("scenario_nonogram_error", first-mistake hint).
  virtual void OnMistakeMarked(CellPos) {}
  // Every cell of the line is revealed: its digits hide.
  virtual void OnLineCluesHidden(ClueOrder, int /*line*/) {}
  // A clue's run is confirmed from a line end ("crossed" := -1); told once per clue.
  virtual void OnClueCrossed(const NonogramClue&) {}
  // Play ended: the final picture (solved) or the failed-level scenario, with its sound.
  // A control that cannot run the failed scenario calls FinishLevel(false) again at once.
  virtual void OnLevelEnding(bool /*solved*/) {}
  // After the closing scenario: the solved (32773) or failed (32774) event.
  virtual void OnLevelReported(bool /*solved*/) {}
  // A right press with the tools active: command 14 without parameters.
  virtual void OnToolToggled() {}
  virtual void OnHintArmed(const std::string& /*button*/) {}
  // The armed hint was spent on a cell (tools back to the arrow or cursor "default", sound
  // "sound_using_hint", the button restarted, disabled and hidden); HintsUsed() counts it.
  virtual void OnHintUsed(const std::string& /*button*/) {}
  virtual void OnCrossHighlighted(CellPos, bool /*on*/) {}
  // The playing time first passed the expert time: "timer/expert" restarts.
  virtual void OnExpertTimePassed() {}
};

// The level's "errors" as a whole decimal number; any other text allows 0 mistakes.
int ParseAllowedMistakes(std::string_view errors);

class NonogramBoard {
 public:
  explicit NonogramBoard(INonogramBoardObserver* observer = nullptr) : observer_(observer) {}
  void SetObserver(INonogramBoardObserver* observer) { observer_ = observer; }

  // --- Starting a level, in this order ---
  // Zeroes hints, mistakes, allowed mistakes and time; forgets the hover cell and the drag line.
  void ResetForStart();
  // Cell values from the picture (closed full or closed empty), remaining full, the clues.
  void LoadPicture(NonogramPicture picture);
  void SetMistakesAllowed(int allowed) { mistakes_allowed_ = allowed; }
  void SetExpertTime(int seconds) { expert_time_s_ = seconds; }
  // State "starting"; no drag.
  void BeginStarting();
  // The four steps above and BeginStarting.
  void StartLevel(NonogramPicture picture, int mistakes_allowed, int expert_time_s);
  // State "playing" (the start scenario ended).
  void BeginPlaying() { state_ = NonogramGameState::kPlaying; }

  // --- Input; all of it is ignored unless playing ---
  // `cell` is the cell under the pointer, nothing off the board.
  void MouseDown(std::optional<CellPos> cell, MouseButton button, const PressContext& context);
  // While a drag runs, a press with its button along the drag line.
  void MouseMove(std::optional<CellPos> cell, const PressContext& context);
  void MouseUp();
  // The hover cross follows `pointer_cell`, then the playing time grows by `ms`.
  void AdvanceTime(int ms, std::optional<CellPos> pointer_cell);

  // --- The rules, callable on their own (tutorial and bonus boards reuse them) ---
  void ApplyCellMove(CellPos cell, MoveMode mode);
  void OpenFullCell(CellPos cell, bool correct);
  void BreakCell(CellPos cell, int delay_ms, bool correct);
  void RegisterMistake(CellPos cell);
  void CheckLines(CellPos cell);
  void CrossRowClues(int row);
  void CrossColumnClues(int col);
  // Breaks every closed empty cell in row-major order, -100 ms, -200 ms, ... apart.
  void AutoCompleteEmptyCells();
  // On: a hint is armed by `button`. Off: it was used (counted, OnHintUsed).
  void SetHintMode(bool on, const std::string& button);
  // From playing: the end begins (OnLevelEnding). From idle: the result (OnLevelReported).
  // While starting: nothing.
  void FinishLevel(bool solved);
  void ClearDragLine();
  // The cell continues the line of first and second: same row as both, or same column.
  static bool IsInDragLine(CellPos first, CellPos second, CellPos cell);

  // --- Observation ---
  NonogramGameState State() const { return state_; }
  const NonogramPicture& Picture() const { return picture_; }
  int Rows() const { return picture_.Rows(); }
  int Cols() const { return picture_.Cols(); }
  // kClosedEmpty outside the picture.
  CellValue Value(CellPos cell) const;
  bool IsClosed(CellPos cell) const;
  const std::vector<NonogramClue>& RowClues(int row) const;
  const std::vector<NonogramClue>& ColumnClues(int col) const;
  bool IsCrossed(const NonogramClue& clue) const;
  int RemainingFull() const { return remaining_full_; }
  int Mistakes() const { return mistakes_; }
  int MistakesAllowed() const { return mistakes_allowed_; }
  int HintsUsed() const { return hints_used_; }
  int PlayingTimeMs() const { return playing_time_ms_; }
  int ExpertTimeSeconds() const { return expert_time_s_; }
  bool ExpertTimePassed() const { return expert_time_passed_; }
  // kDragNone, or the MoveMode of the running drag as an integer.
  int DragMode() const { return drag_mode_; }
  bool HintArmed() const { return hint_armed_; }
  const std::string& HintButton() const { return hint_button_; }
  std::optional<CellPos> HoverCell() const { return hover_cell_; }

 private:
  bool IsRevealed(CellPos cell) const;
  bool IsLineRevealed(ClueOrder order, int line) const;
  void CrossLineClues(ClueOrder order, int line);
  void CrossClueAt(ClueOrder order, int line, CellPos at);
  // Whether a press without a hint uses `cell`, moving the drag line along.
  bool UseAlongDragLine(CellPos cell);
  void SetValue(CellPos cell, CellValue value);
  std::size_t IndexOf(CellPos cell) const;

  INonogramBoardObserver* observer_ = nullptr;
  NonogramGameState state_ = NonogramGameState::kIdle;
  NonogramPicture picture_;
  std::vector<CellValue> values_;  // row-major
  std::vector<std::vector<NonogramClue>> row_clues_;
  std::vector<std::vector<NonogramClue>> column_clues_;
  std::vector<std::vector<bool>> row_crossed_;     // per row, per clue index
  std::vector<std::vector<bool>> column_crossed_;  // per column, per clue index
  int remaining_full_ = 0;
  int hints_used_ = 0;
  int mistakes_allowed_ = 0;
  int mistakes_ = 0;
  int playing_time_ms_ = 0;
  int expert_time_s_ = 0;
  bool expert_time_passed_ = false;
  int drag_mode_ = kDragNone;
  std::optional<CellPos> drag_first_;
  std::optional<CellPos> drag_second_;
  std::optional<CellPos> hover_cell_;
  bool hint_armed_ = false;
  std::string hint_button_;
};

}  // namespace qm
