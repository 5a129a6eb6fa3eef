/*
 * Drives a nonogram board through presses, drags, hints, time steps and clue walks, and checks
 * both its state and what it announces. The board reports to a recorder, which turns the calls
 * into short text lines, so a test compares the order of effects as well as their content. Taking
 * the log empties it, which splits a test into steps that are checked one after another. A level
 * has to go through StartLevel and BeginPlaying before presses count, and FinishLevel reports the
 * result after play has ended. The crossing tests skip that sequence: they load a picture, reveal
 * chosen cells and call a single walk.
 */
#include "puzzle/nonogram/nonogram_board.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

using Log = std::vector<std::string>;

std::string At(CellPos cell) { return std::to_string(cell.row) + "/" + std::to_string(cell.col); }

// Writes every effect the board announces as one short line.
class Recorder : public INonogramBoardObserver {
 public:
  // The exchange leaves an empty log behind, so the next Take sees only what the board announced
  // after this one.
  Log Take() { return std::exchange(log_, {}); }
  // Only the lines starting with `prefix`, the rest dropped.
  Log Take(const std::string& prefix) {
    // This drains the whole log through the other Take, so lines that do not match are lost to
    // later calls too. Searching with rfind from position 0 can match only at the start of the
    // line.
    Log kept;
    for (const std::string& line : Take()) {
      if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    }
    return kept;
  }

  void OnCellOpened(CellPos cell, bool correct) override {
    log_.push_back("open " + At(cell) + (correct ? "" : " wrong"));
  }
  void OnCellBroken(CellPos cell, int delay_ms, bool correct) override {
    // The delay is written only when it is not 0, and keeps its sign: -100 on cell 0/1 gives
    // "break 0/1 @-100", while an immediate break gives just "break 0/1".
    log_.push_back("break " + At(cell) + (delay_ms != 0 ? " @" + std::to_string(delay_ms) : "") +
                   (correct ? "" : " wrong"));
  }
  void OnMistakeCounted(CellPos cell) override { log_.push_back("mistake " + At(cell)); }
  void OnMistakeMarked(CellPos cell) override { log_.push_back("mark " + At(cell)); }
  void OnLineCluesHidden(ClueOrder order, int line) override {
    // The enum value is itself a character, so the cast yields the letter used in clue names:
    // "hide l0" is the first row and "hide t0" the first column.
    log_.push_back("hide " + std::string(1, static_cast<char>(order)) + std::to_string(line));
  }
  void OnClueCrossed(const NonogramClue& clue) override { log_.push_back("cross " + clue.name); }
  void OnLevelEnding(bool solved) override {
    log_.push_back(solved ? "ending solved" : "ending failed");
  }
  void OnLevelReported(bool solved) override {
    log_.push_back(solved ? "report solved" : "report failed");
  }
  void OnToolToggled() override { log_.push_back("toggle"); }
  void OnHintArmed(const std::string& button) override { log_.push_back("arm " + button); }
  void OnHintUsed(const std::string& button) override { log_.push_back("use " + button); }
  void OnCrossHighlighted(CellPos cell, bool on) override {
    log_.push_back(std::string(on ? "hover on " : "hover off ") + At(cell));
  }
  void OnExpertTimePassed() override { log_.push_back("expert"); }

 private:
  Log log_;
};

// Of the three flags the first says that the tools are active, the second that the arrow is chosen
// rather than the hammer, and the third that auto-completion is on. kAutoComplete leaves the tools
// inactive, so a right press with it breaks a cell instead of toggling.
constexpr PressContext kNoTools{};
constexpr PressContext kArrow{true, true, false};
constexpr PressContext kHammer{true, false, false};
constexpr PressContext kAutoComplete{false, true, true};

class NonogramBoardTest : public ::testing::Test {
 protected:
  // A level in play: the start scenario has ended.
  void Play(const std::vector<std::string>& rows, int mistakes_allowed = 3, int expert_s = 60) {
    // The column count comes from the first row text, so `rows` must hold at least one.
    board_.StartLevel(NonogramPicture::FromRows(static_cast<int>(rows.size()),
                                                static_cast<int>(rows[0].size()), rows),
                      mistakes_allowed, expert_s);
    // Without this the level stays in its starting state, where presses have no effect.
    board_.BeginPlaying();
    // Throws away whatever the start announced, so that a test's first Take holds only its own
    // moves.
    recorder_.Take();
  }
  void Press(CellPos cell, MouseButton button, const PressContext& context = kNoTools) {
    board_.MouseDown(cell, button, context);
  }
  // Left press and release.
  void Fill(CellPos cell) {
    // No tools are active here, so the button alone decides: left fills, right breaks. The release
    // ends the drag and makes the next call a separate press.
    Press(cell, MouseButton::kLeft);
    board_.MouseUp();
  }
  void Break(CellPos cell) {
    Press(cell, MouseButton::kRight);
    board_.MouseUp();
  }

  Recorder recorder_;
  // Declared after recorder_ because it keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the recorder outlives the board.
  NonogramBoard board_{&recorder_};
};

TEST_F(NonogramBoardTest, MoveTable) {
  enum Start { kClosed, kRevealed };
  struct Case {
    const char* what;
    Start start;
    CellPos cell;  // (0,0) is full, (0,1) empty
    MoveMode mode;
    bool hint;
    CellValue value;
    int mistakes;
    int remaining_full;
    // Held as an int because it is either a MoveMode value or kDragNone.
    int drag_mode;
    int hints_used;
  };
  const int kFill = static_cast<int>(MoveMode::kFill);
  const int kBreak = static_cast<int>(MoveMode::kBreak);
  const std::vector<Case> cases = {
      {"arrow on full opens", kClosed, {0, 0}, MoveMode::kFill, false, CellValue::kOpenedFull, 0, 1, kFill, 0},
      {"arrow on empty breaks, wrong", kClosed, {0, 1}, MoveMode::kFill, false, CellValue::kBroken, 1, 2, kDragNone, 0},
      {"hammer on empty breaks", kClosed, {0, 1}, MoveMode::kBreak, false, CellValue::kBroken, 0, 2, kBreak, 0},
      {"hammer on full opens, wrong", kClosed, {0, 0}, MoveMode::kBreak, false, CellValue::kOpenedFull, 1, 1, kDragNone, 0},
      {"hint on full opens", kClosed, {0, 0}, MoveMode::kFill, true, CellValue::kOpenedFull, 0, 1, kFill, 1},
      {"hint on empty breaks, no mistake", kClosed, {0, 1}, MoveMode::kFill, true, CellValue::kBroken, 0, 2, kDragNone, 1},
      {"hammer during a hint on full", kClosed, {0, 0}, MoveMode::kBreak, true, CellValue::kClosedFull, 0, 2, kDragNone, 0},
      {"hammer during a hint on empty", kClosed, {0, 1}, MoveMode::kBreak, true, CellValue::kClosedEmpty, 0, 2, kDragNone, 0},
      {"arrow on an opened cell sets the drag", kRevealed, {0, 0}, MoveMode::kFill, false, CellValue::kOpenedFull, 0, 1, kFill, 0},
      {"hammer on an opened cell sets the drag", kRevealed, {0, 0}, MoveMode::kBreak, false, CellValue::kOpenedFull, 0, 1, kBreak, 0},
      {"hammer on a broken cell sets the drag", kRevealed, {0, 1}, MoveMode::kBreak, false, CellValue::kBroken, 0, 2, kBreak, 0},
      {"a hint on a revealed cell waits", kRevealed, {0, 1}, MoveMode::kFill, true, CellValue::kBroken, 0, 2, kDragNone, 0},
  };
  for (const Case& c : cases) {
    board_ = NonogramBoard(&recorder_);  // a start keeps an armed hint: begin afresh
    // Five mistakes are allowed so that the wrong moves in the table cannot fail the level, and
    // the state can be expected to be playing for every case.
    Play({"10", "01"}, 5);
    if (c.start == kRevealed) {
      // Revealing with the mode that fits the cell costs no mistake. It does set the drag mode, so
      // the release after it is needed: otherwise the checks could not tell a drag mode set by the
      // move under test from one left by this move.
      board_.ApplyCellMove(c.cell, c.cell.col == 0 ? MoveMode::kFill : MoveMode::kBreak);
      board_.MouseUp();
    }
    if (c.hint) board_.SetHintMode(true, "hint_1");
    board_.ApplyCellMove(c.cell, c.mode);
    EXPECT_EQ(board_.Value(c.cell), c.value) << c.what;
    EXPECT_EQ(board_.Mistakes(), c.mistakes) << c.what;
    EXPECT_EQ(board_.RemainingFull(), c.remaining_full) << c.what;
    EXPECT_EQ(board_.DragMode(), c.drag_mode) << c.what;
    EXPECT_EQ(board_.HintsUsed(), c.hints_used) << c.what;
    // A hint stays armed until it reveals something. The hammer cases and the already revealed
    // cell leave the used count at 0, so there the hint must still be waiting.
    EXPECT_EQ(board_.HintArmed(), c.hint && c.hints_used == 0) << c.what;
    EXPECT_EQ(board_.State(), NonogramGameState::kPlaying) << c.what;
  }
}

TEST_F(NonogramBoardTest, SolvingHidesEachFinishedLineAndTheEndIsReportedAfterTheFinalPicture) {
  Play({"00", "11"});
  Break({0, 0});
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/0"}));
  // This completes row 0, but column 1 still has a closed cell in row 1, so only the row's clues
  // are hidden.
  Break({0, 1});
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/1", "hide l0"}));  // the row's clue "0"
  Fill({1, 0});
  EXPECT_EQ(recorder_.Take(), (Log{"open 1/0", "hide t0"}));
  // The last closed cell finishes a row and a column at once. The row is announced first, then the
  // column, and the ending only after both.
  Fill({1, 1});
  EXPECT_EQ(recorder_.Take(), (Log{"open 1/1", "hide l1", "hide t1", "ending solved"}));
  EXPECT_EQ(board_.State(), NonogramGameState::kIdle);

  Fill({1, 1});  // no more moves
  board_.AdvanceTime(100, CellPos{0, 0});
  EXPECT_TRUE(recorder_.Take().empty());
  // The ending and the report are separate steps: the board announces the ending by itself, but
  // reports the result only when it is told that the closing scenario is over.
  board_.FinishLevel(true);  // the closing scenario ended
  EXPECT_EQ(recorder_.Take(), (Log{"report solved"}));
}

TEST_F(NonogramBoardTest, AWrongMoveOnTheLastClosedCellStillSolves) {
  // With one mistake allowed, the single wrong move below reaches the limit without passing it, so
  // the level can still be solved.
  Play({"10"}, 1);
  Fill({0, 0});
  recorder_.Take();
  Fill({0, 1});
  // The mistake is counted and marked before the lines are checked. Column 0 is missing because
  // its only cell was finished by the first fill, whose lines were already taken.
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/1 wrong", "mistake 0/1", "mark 0/1", "hide l0",
                                   "hide t1", "ending solved"}));
  EXPECT_EQ(board_.Mistakes(), 1);
}

TEST_F(NonogramBoardTest, TheAllowedMistakesPassAndOneMoreFailsWithItsErrorMark) {
  // An allowance of 0 fails on the first wrong move; an allowance of 2 lets cells 0/0 and 0/1 pass
  // and fails on 0/2.
  for (const int allowed : {0, 2}) {
    Play({"00000", "11111"}, allowed);
    // Row 0 holds only empty cells, so each fill there is one mistake.
    for (int i = 0; i < allowed; ++i) Fill({0, i});
    EXPECT_EQ(board_.State(), NonogramGameState::kPlaying) << allowed;
    EXPECT_EQ(board_.Mistakes(), allowed);
    recorder_.Take();

    Fill({0, allowed});
    // The error mark runs after the failure; no line is checked once play has ended.
    EXPECT_EQ(recorder_.Take(), (Log{"break 0/" + std::to_string(allowed) + " wrong",
                                     "mistake 0/" + std::to_string(allowed), "ending failed",
                                     "mark 0/" + std::to_string(allowed)}))
        << allowed;
    // The failing move is counted as well, so the total ends one above the allowance.
    EXPECT_EQ(board_.Mistakes(), allowed + 1);
    Fill({1, 0});
    EXPECT_TRUE(recorder_.Take().empty());
    board_.FinishLevel(false);  // the failed-level scenario ended, or could not be made
    EXPECT_EQ(recorder_.Take(), (Log{"report failed"}));
  }
}

TEST(NonogramBoardRules, AllowedMistakesAreAWholeNumberOrNone) {
  struct Case {
    const char* errors;
    int allowed;
  };
  // The text must be a whole number from its first character to its last. A fraction, a word, a
  // blank at either end, empty text or a number too large for an int all give 0, while "-1" is
  // kept as -1.
  for (const Case c : std::vector<Case>{{"3", 3}, {"0", 0}, {"12", 12}, {"-1", -1}, {"", 0},
                                        {"3.5", 0}, {"three", 0}, {" 3", 0}, {"3 ", 0},
                                        {"99999999999", 0}}) {
    EXPECT_EQ(ParseAllowedMistakes(c.errors), c.allowed) << '"' << c.errors << '"';
  }
}

TEST_F(NonogramBoardTest, RightPressTogglesTheToolsWhenTheyAreActiveAndBreaksWhenNot) {
  struct Case {
    const char* what;
    PressContext context;
    MouseButton button;
    CellPos cell;  // (0,0) full, (0,1) empty
    Log log;
  };
  const std::vector<Case> cases = {
      {"right with the arrow toggles", kArrow, MouseButton::kRight, {0, 1}, {"toggle"}},
      {"right with the hammer toggles", kHammer, MouseButton::kRight, {0, 1}, {"toggle"}},
      {"left with the hammer breaks", kHammer, MouseButton::kLeft, {0, 1}, {"break 0/1"}},
      {"left with the arrow opens", kArrow, MouseButton::kLeft, {0, 0}, {"open 0/0"}},
      {"right without tools breaks", kNoTools, MouseButton::kRight, {0, 1}, {"break 0/1"}},
      {"left without tools opens", kNoTools, MouseButton::kLeft, {0, 0}, {"open 0/0"}},
  };
  for (const Case& c : cases) {
    // With three columns and two rows, no single press can complete a line, so the log holds the
    // effect of the press and no "hide" lines.
    Play({"100", "000"});
    Press(c.cell, c.button, c.context);
    EXPECT_EQ(recorder_.Take(), c.log) << c.what;
  }

  // A hammer drag goes on with the right button instead of toggling.
  Play({"100", "000"});
  // The left press with the hammer sets the drag to breaking, and the move then continues in that
  // mode: cell 0/2 is broken and no "toggle" appears.
  Press({0, 1}, MouseButton::kLeft, kHammer);
  board_.MouseMove(CellPos{0, 2}, kHammer);
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/1", "break 0/2"}));
  EXPECT_EQ(board_.Value({0, 2}), CellValue::kBroken);
}

TEST_F(NonogramBoardTest, DuringAHintTheHammerDoesNothingAndALeftPressRevealsTheTruth) {
  // No mistakes are allowed, so a reveal that counted as one would fail the level. That it is
  // still playing at the end shows that the hint cost nothing.
  Play({"10"}, 0);
  board_.SetHintMode(true, "hint_2");
  EXPECT_EQ(recorder_.Take(), (Log{"arm hint_2"}));
  Press({0, 0}, MouseButton::kRight, kHammer);  // no toggle while a hint waits
  Press({0, 1}, MouseButton::kRight, kNoTools);
  Press({5, 5}, MouseButton::kLeft, kHammer);  // off the board
  EXPECT_TRUE(recorder_.Take().empty());
  EXPECT_TRUE(board_.HintArmed());

  Press({0, 1}, MouseButton::kLeft, kHammer);  // the button, not the hammer, decides
  // Cell 0/1 is the whole of column 1, so that column is hidden, while row 0 keeps its closed cell
  // 0/0. The hint is announced as used only after the line check.
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/1", "hide t1", "use hint_2"}));
  EXPECT_EQ(board_.Mistakes(), 0);
  EXPECT_EQ(board_.HintsUsed(), 1);
  EXPECT_FALSE(board_.HintArmed());
  EXPECT_EQ(board_.State(), NonogramGameState::kPlaying);
}

TEST_F(NonogramBoardTest, AutoCompletionBreaksTheRestHundredMillisecondsApart) {
  Play({"100", "010"});
  // One full cell is still closed after this press, so the completion must not start yet.
  Press({0, 0}, MouseButton::kLeft, kAutoComplete);
  board_.MouseUp();
  EXPECT_TRUE(recorder_.Take("break").empty());
  Press({1, 1}, MouseButton::kLeft, kAutoComplete);
  // Opening the last full cell sets off the completion. It goes through the closed cells row by
  // row and gives each a delay 100 further below zero, so the fourth, 1/2, gets -400.
  EXPECT_EQ(recorder_.Take("break"),
            (Log{"break 0/1 @-100", "break 0/2 @-200", "break 1/0 @-300", "break 1/2 @-400"}));
  EXPECT_EQ(board_.Mistakes(), 0);
  EXPECT_EQ(board_.State(), NonogramGameState::kIdle);

  // The same two cells are opened without the completion flag. The four empty cells stay closed,
  // so the level is not solved although no full cell is left.
  Play({"100", "010"});
  Fill({0, 0});
  Fill({1, 1});
  EXPECT_TRUE(recorder_.Take("break").empty()) << "off in the profile";
  EXPECT_EQ(board_.State(), NonogramGameState::kPlaying);
}

TEST_F(NonogramBoardTest, AutoCompletionDoesNotFollowAMoveThatFailedTheLevel) {
  Play({"10", "00"}, 0);
  // Hammering a full cell opens it but counts a mistake, and with none allowed that ends the
  // level. Cell 1/1 staying closed shows that the completion did not run afterwards.
  Press({0, 0}, MouseButton::kRight, kAutoComplete);  // the last full cell, hammered
  EXPECT_EQ(recorder_.Take(), (Log{"open 0/0 wrong", "mistake 0/0", "ending failed", "mark 0/0"}));
  EXPECT_EQ(board_.Value({1, 1}), CellValue::kClosedEmpty);
}

TEST_F(NonogramBoardTest, TheExpertMarkerRestartsOnceWhenPlayingTimeFirstExceedsTheExpertTime) {
  // Started directly rather than through Play, which would leave the starting state at once. The
  // last argument is the expert time, 2 seconds.
  board_.StartLevel(NonogramPicture::FromRows(1, 2, {"10"}), 3, 2);
  board_.AdvanceTime(5000, std::nullopt);  // the start scenario runs: no time counts
  EXPECT_EQ(board_.PlayingTimeMs(), 0);
  board_.BeginPlaying();
  board_.AdvanceTime(1500, std::nullopt);
  board_.AdvanceTime(500, std::nullopt);  // exactly 2 s: not past it
  EXPECT_TRUE(recorder_.Take().empty());
  // The total goes from 2000 to 2001 ms and passes the limit, which announces the marker. The next
  // 1000 ms bring it to 3001 without a second announcement.
  board_.AdvanceTime(1, std::nullopt);
  board_.AdvanceTime(1000, std::nullopt);
  EXPECT_EQ(recorder_.Take(), (Log{"expert"}));
  EXPECT_EQ(board_.PlayingTimeMs(), 3001);

  // A restart pauses the marker again.
  board_.StartLevel(NonogramPicture::FromRows(1, 2, {"10"}), 3, 2);
  board_.BeginPlaying();
  board_.AdvanceTime(2001, std::nullopt);
  EXPECT_EQ(recorder_.Take(), (Log{"expert"}));
}

TEST_F(NonogramBoardTest, ADragPaintsAlongItsLineOnly) {
  Play({"1111", "1111", "1111"});
  Press({0, 0}, MouseButton::kLeft);
  board_.MouseMove(CellPos{0, 1}, kNoTools);
  // Repeating the cell the pointer is already on must not open it again, so the log below holds
  // "open 0/1" once.
  board_.MouseMove(CellPos{0, 1}, kNoTools);
  board_.MouseMove(CellPos{0, 2}, kNoTools);
  // Leaving the row or the board does not end the drag: cell 1/2 is skipped, and the drag paints
  // again once the pointer is back on row 0 at 0/3.
  board_.MouseMove(CellPos{1, 2}, kNoTools);  // leaves the row
  board_.MouseMove(std::nullopt, kNoTools);   // off the board
  board_.MouseMove(CellPos{0, 3}, kNoTools);
  board_.MouseUp();
  board_.MouseMove(CellPos{1, 0}, kNoTools);  // released
  EXPECT_EQ(recorder_.Take("open"), (Log{"open 0/0", "open 0/1", "open 0/2", "open 0/3"}));

  // Starting on a revealed cell sets the drag mode and paints the closed cells that follow.
  Press({0, 0}, MouseButton::kLeft);
  board_.MouseMove(CellPos{1, 0}, kNoTools);
  board_.MouseMove(CellPos{2, 0}, kNoTools);
  board_.MouseUp();
  EXPECT_EQ(recorder_.Take("open"), (Log{"open 1/0", "open 2/0"}));
}

TEST_F(NonogramBoardTest, AWrongMoveEndsTheDrag) {
  // Five mistakes are allowed so that the level goes on after the wrong cell. The full cells 0/2
  // and 0/3 then stay closed because the drag ended, not because play did.
  Play({"1011"}, 5);
  Press({0, 0}, MouseButton::kLeft);
  board_.MouseMove(CellPos{0, 1}, kNoTools);  // empty: wrong
  board_.MouseMove(CellPos{0, 2}, kNoTools);
  board_.MouseMove(CellPos{0, 3}, kNoTools);
  EXPECT_EQ(recorder_.Take("open"), (Log{"open 0/0"}));
  EXPECT_EQ(board_.Value({0, 2}), CellValue::kClosedFull);
  EXPECT_EQ(board_.DragMode(), kDragNone);
}

TEST_F(NonogramBoardTest, TheHoverCrossFollowsThePointerAndLightsOnlyOverClosedCells) {
  Play({"11", "11"});
  board_.AdvanceTime(10, CellPos{0, 0});
  // The pointer has not moved, so this step announces nothing.
  board_.AdvanceTime(10, CellPos{0, 0});
  EXPECT_EQ(recorder_.Take(), (Log{"hover on 0/0"}));
  Fill({1, 1});
  recorder_.Take();
  board_.AdvanceTime(10, CellPos{1, 1});  // an opened cell: the old cross goes off only
  board_.AdvanceTime(10, CellPos{1, 0});
  board_.AdvanceTime(10, std::nullopt);
  board_.AdvanceTime(10, std::nullopt);
  // Leaving 1/1 announces "hover off" although its cross was never lit, because the board follows
  // the pointer over opened cells too. The second step without a cell adds nothing.
  EXPECT_EQ(recorder_.Take(),
            (Log{"hover off 0/0", "hover off 1/1", "hover on 1/0", "hover off 1/0"}));
}

TEST_F(NonogramBoardTest, FinishingWhileStartingDoesNothingAndPressesWait) {
  // BeginPlaying is left out on purpose: in the starting state neither a finish nor a press may
  // have an effect.
  board_.StartLevel(NonogramPicture::FromRows(1, 2, {"10"}), 3, 60);
  board_.FinishLevel(true);
  Press({0, 0}, MouseButton::kLeft);
  EXPECT_TRUE(recorder_.Take().empty());
  EXPECT_EQ(board_.State(), NonogramGameState::kStarting);
  EXPECT_EQ(board_.Value({0, 0}), CellValue::kClosedFull);
}

// Crossing, on a board at rest so that only the walk under test runs.
class NonogramCrossingTest : public ::testing::Test {
 protected:
  // `revealed`: "x" reveals the cell as it truly is, "." keeps it closed.
  Log CrossRow(const std::string& row, const std::string& revealed) {
    // Loading a picture closes all cells and forgets crossed clues, so the calls in a table do not
    // affect one another.
    board_.LoadPicture(NonogramPicture::FromRows(1, static_cast<int>(row.size()), {row}));
    for (int c = 0; c < static_cast<int>(revealed.size()); ++c) {
      if (revealed[static_cast<std::size_t>(c)] != 'x') continue;
      // The mode is chosen from the picture, so the cell is revealed without a wrong move.
      board_.ApplyCellMove({0, c}, row[static_cast<std::size_t>(c)] == '0' ? MoveMode::kBreak
                                                                          : MoveMode::kFill);
    }
    recorder_.Take();
    board_.CrossRowClues(0);
    return recorder_.Take();
  }

  Recorder recorder_;
  NonogramBoard board_{&recorder_};
};

TEST_F(NonogramCrossingTest, RunsAreConfirmedFromEitherEndOverRevealedCells) {
  struct Case {
    const char* what;
    const char* row;
    const char* revealed;
    Log crossed;
  };
  const std::vector<Case> cases = {
      {"from the right, up to a closed cell", "1101110", "..xxxxx", {"cross l0_2"}},
      {"from the left", "1101110", "xxx....", {"cross l0_0"}},
      {"from the left, not the run beyond", "1101110", "xxxxxx.", {"cross l0_0"}},
      {"a run whose near end is closed", "1101110", "...xxxx", {}},
      {"a closed cell between the runs", "1101110", "xx.xxxx", {}},
      {"the left walk starts at an empty cell", "0110110", "xxxx...", {"cross l0_0"}},
      {"a run whose near end is closed, from the right", "0110110", "....xxx", {}},
      {"runs at both edges", "1100011", "xxxxx.x", {"cross l0_0"}},
      {"two runs from one end", "1011001", "xxxxx..", {"cross l0_0", "cross l0_1"}},
      {"nothing revealed", "1011001", ".......", {}},
  };
  // A run is crossed only when a walk from an edge gets over it and the empty cell behind it
  // through revealed cells. In "1101110" with "..xxxxx" the right walk passes columns 6 to 2 and
  // confirms the run of three, named l0_2 after its empty cell in column 2. With "...xxxx" that
  // cell is closed, so nothing is crossed.
  for (const Case& c : cases) {
    EXPECT_EQ(CrossRow(c.row, c.revealed), c.crossed) << c.what;
  }
}

TEST_F(NonogramCrossingTest, ColumnsAreWalkedUpFromTheBottomAndDownFromTheTop) {
  board_.LoadPicture(NonogramPicture::FromRows(4, 1, {"1", "0", "1", "1"}));
  for (const int r : {1, 2, 3}) {
    board_.ApplyCellMove({r, 0}, r == 1 ? MoveMode::kBreak : MoveMode::kFill);
  }
  recorder_.Take();
  board_.CrossColumnClues(0);
  // The walk up passes rows 3 and 2 and the broken row 1, which confirms the lower run. The closed
  // row 0 keeps the upper one unconfirmed.
  EXPECT_EQ(recorder_.Take(), (Log{"cross t1_0"}));

  board_.LoadPicture(NonogramPicture::FromRows(4, 1, {"1", "0", "1", "1"}));
  board_.ApplyCellMove({0, 0}, MoveMode::kFill);
  board_.ApplyCellMove({1, 0}, MoveMode::kBreak);
  recorder_.Take();
  board_.CrossColumnClues(0);
  EXPECT_EQ(recorder_.Take(), (Log{"cross t0_0"}));
  // Column clues are stored from the bottom, so index 1 is the single cell at the top that was
  // just confirmed, and index 0 the still closed run of two.
  EXPECT_TRUE(board_.IsCrossed(board_.ColumnClues(0)[1]));
  EXPECT_FALSE(board_.IsCrossed(board_.ColumnClues(0)[0]));
}

TEST_F(NonogramCrossingTest, AClueIsCrossedOnce) {
  // Columns 0 to 2 are revealed, but the cell behind the run of two, column 3, is still closed, so
  // the run is not confirmed yet.
  EXPECT_EQ(CrossRow("01101", "xxx.."), (Log{}));
  board_.ApplyCellMove({0, 3}, MoveMode::kBreak);
  board_.CrossRowClues(0);
  EXPECT_EQ(recorder_.Take(), (Log{"break 0/3", "cross l0_0"}));
  board_.ApplyCellMove({0, 4}, MoveMode::kFill);
  recorder_.Take();
  board_.CrossRowClues(0);  // the walk from the right meets "2" again, after the new "1"
  EXPECT_EQ(recorder_.Take(), (Log{"cross l0_3"}));
  EXPECT_TRUE(board_.IsCrossed(board_.RowClues(0)[0]));
  EXPECT_TRUE(board_.IsCrossed(board_.RowClues(0)[1]));
}

}  // namespace
}  // namespace qm
