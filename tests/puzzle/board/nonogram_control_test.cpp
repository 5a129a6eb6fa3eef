/*
 * Plays small nonogram levels on a board screen and checks what the control does with its widgets,
 * scenarios, sounds and events. A level is put in the list and started; the board stays in its
 * starting state until the start scenario ends, then takes presses and drags until it is solved or
 * has too many mistakes. Results go to the screen as events once the closing scenarios have
 * finished. Many checks read widget properties by path, and the plain Frame step is 10 ms, which
 * the timing checks rely on.
 */
#include "puzzle/board/nonogram_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/abstract_object.h"
#include "puzzle/game_codes.h"
#include "tests/puzzle/board_test_support.h"

namespace qm {
namespace {

using testing::BoxTemplate;
using testing::BrokenTemplate;
using testing::TTestLevel;

// An empty value reads as empty text, so a property that was not set can be compared like the
// others.
std::string Text(const Variant& value) { return value.IsEmpty() ? std::string() : value.AsString(); }

// 2 x 3: row 0 "101", row 1 empty.
TTestLevel Lantern(const std::string& errors = "3") {
  // The row clues are 1 1 and 0, the column clues 1, 0 and 1. Cells (0,0) and (0,2) are the full
  // ones, so two fills and four breaks solve the level.
  TTestLevel level;
  level.ref = "japan_1";
  level.rows = 2;
  level.cols = 3;
  level.cells = {"101", "000"};
  // Kept as text because one test passes a value that is no whole number.
  level.errors = errors;
  // These values come back unchanged in the parameters of the solved event.
  level.list_properties = R"(<param name="level_points" value="300"/><param name="level_time_bonus" value="100"/>
      <param name="level_hint_bonus" value="50"/><param name="level_mistake_bonus" value="40"/>
      <param name="tip" value="corners"/>)";
  return level;
}

class NonogramControlTest : public testing::BoardScreenTest {
 protected:
  // Leaves the board in the playing state with the start scenario behind it. "scenarios" adds or
  // replaces templates and has to be known when the board is loaded.
  void PlayLantern(const std::string& errors = "3", const std::string& scenarios = {}) {
    LoadBoard(scenarios);
    SetLevels({Lantern(errors)});
    Play("japan_1");
  }
  // Gives null once a scenario has ended or was not created, which the tests use to see whether
  // one is running.
  WidgetPtr Scenario(const std::string& name) { return Find("control_game_nonogram/scenario_group/" + name); }
  WidgetPtr Screen(const std::string& name) { return Find(name); }
  // Reads the value on the error bar, which can differ from the board's own count in
  // Board().Mistakes().
  int ErrorsValue() { return static_cast<int>(Find("control_game_nonogram/errors")->GetProperty("value").AsInt()); }
  // Looks at the cell's "closed" part; a highlight that was not set counts as off. The cell must
  // exist.
  bool Highlighted(int row, int col) { return Find("control_game_nonogram/grid/cells/cell" + std::to_string(row) + "_" + std::to_string(col) + "/closed")->GetProperty("highlight").TryBool().value_or(false); }
};

TEST_F(NonogramControlTest, TheBoardIsBuiltFromTheTemplatesAtTheLayoutsPlaces) {
  LoadBoard();
  SetLevels({Lantern()});
  StartLevel("japan_1");

  struct CellCase {
    int row, col;
    double left, top;
  };
  // Cells are 9 px apart starting at (10, 20): cell (0,2) is at 10 + 2 * 9 = 28 and cell (1,1) at
  // (19, 29).
  for (const CellCase& c : {CellCase{0, 0, 10, 20}, CellCase{0, 2, 28, 20}, CellCase{1, 1, 19, 29}}) {
    const WidgetPtr cell = Cell(c.row, c.col);
    ASSERT_TRUE(cell) << c.row << "_" << c.col;
    EXPECT_EQ(cell->GetAnchorLeft(), c.left);
    EXPECT_EQ(cell->GetAnchorTop(), c.top);
    EXPECT_EQ(cell->GetProperty("row").AsInt(), c.row);
    EXPECT_EQ(cell->GetProperty("col").AsInt(), c.col);
    EXPECT_EQ(CellState(c.row, c.col), "closed");
  }
  EXPECT_EQ(Find("control_game_nonogram/grid/cells")->GetChildren()->GetCount(), 6);

  // The digit with the highest index stands nearest the cells. For row 0 "l0_1" is at 10 - 6 = 4
  // and "l0_0" 5 px further left at -1; column clues start at 20 - 8 = 12. An empty line still
  // gets one digit, "0".
  struct DigitCase {
    const char* name;
    const char* text;
    const char* order;
    int row, col;
    double left, top;
  };
  // Row clues step left from 6 px before the row, column clues up from 8 px above the column.
  for (const DigitCase& d : {DigitCase{"l0_1", "1", "l", 0, 1, 4, 20}, DigitCase{"l0_0", "1", "l", 0, 0, -1, 20},
                             DigitCase{"l1_0", "0", "l", 1, 0, 4, 29}, DigitCase{"t0_0", "1", "t", 0, 0, 10, 12},
                             DigitCase{"t0_1", "0", "t", 0, 1, 19, 12}, DigitCase{"t0_2", "1", "t", 0, 2, 28, 12}}) {
    const WidgetPtr digit = Digit(d.name);
    ASSERT_TRUE(digit) << d.name;
    EXPECT_EQ(Text(digit->GetProperty("text")), d.text) << d.name;
    EXPECT_EQ(digit->GetAnchorLeft(), d.left) << d.name;
    EXPECT_EQ(digit->GetAnchorTop(), d.top) << d.name;
    // Each digit carries its place twice, under the plain names and under the names ending in
    // "on"; both sets must agree.
    for (const char* key : {"order", "orderon"}) EXPECT_EQ(Text(digit->GetProperty(key)), d.order) << d.name;
    for (const char* key : {"row", "rowon"}) EXPECT_EQ(digit->GetProperty(key).AsInt(), d.row) << d.name;
    for (const char* key : {"col", "colon"}) EXPECT_EQ(digit->GetProperty(key).AsInt(), d.col) << d.name;
  }
  // Two digits for row 0, one for row 1 and one for each of the three columns.
  EXPECT_EQ(Find("control_game_nonogram/grid/digits")->GetChildren()->GetCount(), 6);
}

TEST_F(NonogramControlTest, TheLayoutsArePublishedWhileTheControlIsAttached) {
  LoadBoard();
  const auto grids = game_->GetParam("grid_defs").AsInterface<IGridDefCollection>();
  ASSERT_TRUE(grids);
  EXPECT_EQ(grids, Control()->GetGridDefs());
  EXPECT_TRUE(grids->GetGridDef(Variant("5_5")));
  // Taking the root away detaches the control, which must also withdraw the published layouts.
  screen_->SetRoot(nullptr);
  EXPECT_TRUE(game_->GetParam("grid_defs").IsEmpty());
}

TEST_F(NonogramControlTest, APictureLoadsOnlyForASizeWithALayout) {
  struct Case {
    const char* what;
    int rows, cols;
    std::vector<std::string> cells;
    int cell_widgets;
    std::vector<std::string> picture;  // full cells as "1", empty "0"
  };
  // The stated size rules, not the strings: at 2 x 3 "1101" is cut to "110" and the third row is
  // ignored, while at 3 x 3 the single "1" is filled up to nine cells. Without a layout for the
  // size no cell is made at all.
  const std::vector<Case> cases = {
      {"no layout for 4 x 4", 4, 4, {"1111", "1111", "1111", "1111"}, 0, {}},
      {"no rows", 0, 3, {"101"}, 0, {}},
      {"negative columns", 2, -3, {"101", "000"}, 0, {}},
      {"longer rows and more rows are cut", 2, 3, {"1101", "0111", "1111"}, 6, {"110", "011"}},
      {"missing rows and characters are empty", 3, 3, {"1"}, 9, {"100", "000", "000"}},
  };
  // Each case loads the board afresh, so cells of the previous case cannot be counted.
  for (const Case& c : cases) {
    LoadBoard();
    TTestLevel level;
    level.ref = "size";
    level.rows = c.rows;
    level.cols = c.cols;
    level.cells = c.cells;
    SetLevels({level});
    StartLevel("size");
    const NonogramPicture& picture = Board().Picture();
    EXPECT_EQ(Find("control_game_nonogram/grid/cells")->GetChildren()->GetCount(), c.cell_widgets) << c.what;
    // A refused level leaves a picture with no rows, which matches the empty list. The assertion
    // also guards the indexing below.
    ASSERT_EQ(picture.Rows(), static_cast<int>(c.picture.size())) << c.what;
    for (int r = 0; r < picture.Rows(); ++r) {
      std::string row;
      for (int col = 0; col < picture.Cols(); ++col) row += picture.IsFull({r, col}) ? "1" : "0";
      EXPECT_EQ(row, c.picture[static_cast<std::size_t>(r)]) << c.what;
    }
  }
}

TEST_F(NonogramControlTest, AStartResetsThePanelsAndHandsTheStartScenarioTheTitleAndSize) {
  // The title reaches the scenario as it is, line break included.
  LoadBoard(R"(<widgetfactory type="WidgetFactory" name="scenario_start_level" usemacros="no"
      redefinedparams="\title=LevelName\rows=rows\cols=cols"><widgetstring>
      <widget type="test_box" name="scenario_start_level" extraparams="\title=\rows=\cols="/></widgetstring></widgetfactory>)");
  TTestLevel level = Lantern("2.5");
  level.hints = "2";
  SetLevels({level});
  const WidgetPtr expert = Find("control_game_nonogram/timer/expert");
  // Hidden beforehand so that finding it visible after the start proves the reset.
  expert->SetVisible(false);
  StartLevel("japan_1");

  const WidgetPtr scenario = Scenario("scenario_start_level");
  ASSERT_TRUE(scenario);
  EXPECT_EQ(Text(scenario->GetProperty("title")), "%japan%\n%label_level% Lantern");
  EXPECT_EQ(scenario->GetProperty("rows").AsInt(), 2);
  EXPECT_EQ(scenario->GetProperty("cols").AsInt(), 3);
  EXPECT_EQ(Board().State(), NonogramGameState::kStarting);

  const WidgetPtr errors = Find("control_game_nonogram/errors");
  // The bar receives the text as written, while the board's allowance falls back to 0 because
  // "2.5" is no whole number.
  EXPECT_EQ(Text(errors->GetProperty("error_pos")), "2.5");
  EXPECT_EQ(Board().MistakesAllowed(), 0) << "no whole number allows no mistake";
  const WidgetPtr timer = Find("control_game_nonogram/timer");
  EXPECT_TRUE(timer->IsPaused());
  EXPECT_EQ(timer->GetProperty("currenttime").AsInt(), 0);
  EXPECT_TRUE(expert->IsVisible());
  EXPECT_TRUE(expert->IsPaused());
  EXPECT_EQ(expert->GetAnchorTop(), 7);

  // "title_hints" stands first: the buttons after it still count from 0.
  EXPECT_TRUE(Find("hint_buttons/title_hints")->IsVisible());
  for (const char* shown : {"hint_1", "hint_2"}) {
    EXPECT_TRUE(Find(std::string("hint_buttons/") + shown)->IsVisible()) << shown;
    EXPECT_TRUE(Find(std::string("hint_buttons/") + shown)->IsEnabled()) << shown;
  }
  // The level grants two hints, so the third button is both hidden and disabled.
  EXPECT_FALSE(Find("hint_buttons/hint_3")->IsVisible());
  EXPECT_FALSE(Find("hint_buttons/hint_3")->IsEnabled());

  Click(0, 0);
  EXPECT_EQ(CellState(0, 0), "closed") << "presses wait for the start scenario's end";
  FinishScenario("scenario_start_level");
  EXPECT_EQ(Board().State(), NonogramGameState::kPlaying);
  // The same press as before now works, which shows that the starting state held it back.
  Click(0, 0);
  EXPECT_EQ(CellState(0, 0), "full");
}

TEST_F(NonogramControlTest, ClicksAndDragsRevealCellsWithTheirSoundsAndBreakingEffects) {
  PlayLantern();
  // Column 1 is empty in both rows, so breaking both cells with the right button is correct and
  // costs nothing.
  Press(0, 1, true);
  MoveTo(1, 1);
  Release(true);
  EXPECT_EQ(CellState(0, 1), "empty");
  EXPECT_EQ(CellState(1, 1), "empty") << "the right drag breaks along its column";
  // The effect is named after the cell's row and column, lies at the cell's left edge (10 + 9 =
  // 19) and runs from 0 without a delay.
  const WidgetPtr breaking = Scenario("breakingcell0_1");
  ASSERT_TRUE(breaking);
  EXPECT_EQ(breaking->GetProperty("currenttime").AsInt(), 0);
  EXPECT_EQ(breaking->GetAnchorLeft(), 19);
  EXPECT_FALSE(breaking->IsPaused());

  Press(0, 0);
  // Cell (0,1) is already revealed as empty; the left drag must neither count it as a mistake nor
  // stop there.
  MoveTo(0, 1);
  MoveTo(0, 2);
  Release();
  EXPECT_EQ(CellState(0, 0), "full");
  EXPECT_EQ(CellState(0, 2), "full") << "a drag over a revealed cell goes on along its line";
  // Two breaks, then two fills. Passing over the revealed cell adds no sound.
  EXPECT_EQ(board_screen_->sounds,
            (std::vector<std::string>{"sound_empty_ok", "sound_empty_ok", "sound_globe_ok", "sound_globe_ok"}));
  EXPECT_EQ(Board().Mistakes(), 0);
  EXPECT_TRUE(Digit("l0_0")->IsVisible() == false && Digit("l0_1")->IsVisible() == false)
      << "a finished row's digits hide";
  // Cell (1,0) has not been broken, so the column is unfinished although its one full cell is
  // found.
  EXPECT_EQ(Digit("t0_0")->GetProperty("crossed").AsInt(), 0) << "column 0 still has a closed cell";
}

TEST_F(NonogramControlTest, TheAllowedMistakesPassAndOneMoreFailsWithTheErrorMarkStillRunning) {
  // The error mark lives 20 ms, so each mistake gets its own.
  PlayLantern("1", BoxTemplate("scenario_nonogram_error", R"(timetolive="20" extraparams="\cell=%name%\init_x=%init_x%")"));
  // Filling an empty cell is the first mistake, which the allowance of 1 still covers.
  Click(1, 0);
  const WidgetPtr mark = Scenario("scenario_nonogram_error");
  ASSERT_TRUE(mark);
  // The names between percent signs were replaced with the values of the cell the mistake was made
  // on; its left edge is 10.
  EXPECT_EQ(Text(mark->GetProperty("cell")), "cell1_0");
  EXPECT_EQ(mark->GetProperty("init_x").AsInt(), 10);
  EXPECT_EQ(ErrorsValue(), 1);
  EXPECT_EQ(game_->shown_screens, std::vector<std::string>{"GS_HintError"});
  EXPECT_EQ(game_->Profile("show_hint_error"), "yes");
  EXPECT_EQ(Board().State(), NonogramGameState::kPlaying) << "one mistake is allowed";
  // Three frames are 30 ms, longer than the mark's 20 ms, so the next mark found must be a new
  // one.
  Frames(3);
  EXPECT_FALSE(Scenario("scenario_nonogram_error"));

  Click(0, 0, true);  // the hammer on a full cell
  EXPECT_EQ(CellState(0, 0), "full") << "a wrong move still reveals the truth";
  EXPECT_EQ(ErrorsValue(), 2);
  EXPECT_EQ(Board().State(), NonogramGameState::kIdle);
  EXPECT_TRUE(Scenario("scenario_failed_level"));
  EXPECT_TRUE(Scenario("scenario_nonogram_error")) << "the failing move has its error mark too";
  // The first mistake set "show_hint_error" in the profile, and the second finds it there.
  EXPECT_EQ(game_->shown_screens.size(), 1u) << "the first-mistake hint shows once";
  EXPECT_EQ(board_screen_->sounds.back(), "sound_level_failed");
  EXPECT_TRUE(board_screen_->received.empty()) << "the result waits for the failed-level scenario";

  Click(0, 2);
  EXPECT_EQ(CellState(0, 2), "closed") << "no moves after the end";
  // The failed event is sent when this scenario ends, not when the mistake is made.
  FinishScenario("scenario_failed_level");
  ASSERT_EQ(board_screen_->received.size(), 1u);
  const testing::TReceivedEvent& failed = board_screen_->received[0];
  EXPECT_EQ(failed.sender, "control_game_nonogram");
  EXPECT_EQ(failed.code, evLevelFailed);
  // A failure reports fewer parameters than a solved level. Names() joins them in sequence, so
  // their order is checked too.
  EXPECT_EQ(failed.Names(), "Level,level_time_in_sec,level_cup_time,level_errors,level_hints_used,level_completed");
  EXPECT_EQ(failed.Param("Level"), "7");
  EXPECT_EQ(failed.Param("level_errors"), "2");
  EXPECT_EQ(failed.Param("level_completed"), "no");
}

TEST_F(NonogramControlTest, WithoutAFailedLevelScenarioTheFailureIsReportedAtOnce) {
  // An allowance of 0 makes the first mistake fail the level. As the scenario cannot be waited
  // for, the event has to be sent directly or the failure would go unreported.
  PlayLantern("0", BrokenTemplate("scenario_failed_level"));
  Click(1, 0);
  ASSERT_EQ(board_screen_->received.size(), 1u);
  EXPECT_EQ(board_screen_->received[0].code, evLevelFailed);
  EXPECT_EQ(board_screen_->received[0].Param("level_errors"), "1");
}

TEST_F(NonogramControlTest, ASolvedLevelReportsTheMistakesMadeNotTheBarsShownValue) {
  PlayLantern();
  Click(0, 0);
  // The wrong fill still reveals the cell as empty, so it needs no break later and the level can
  // be finished.
  Click(0, 1);  // a mistake; the bar's shown value stays behind at 0
  Click(0, 2);
  for (int c = 0; c < 3; ++c) Click(1, c, true);
  EXPECT_EQ(Board().State(), NonogramGameState::kIdle);
  EXPECT_TRUE(Scenario("scenario_show_final_picture"));
  EXPECT_EQ(board_screen_->sounds.back(), "sound_level_completed");
  const WidgetPtr close = Find("button_close");
  // The close button waits for the final picture: it is hidden while that scenario runs and
  // appears when it ends.
  EXPECT_FALSE(close->IsVisible());
  FinishScenario("scenario_show_final_picture");
  EXPECT_TRUE(close->IsVisible());

  // Closing is the second stage: it hides the button and starts the end scenario, and the solved
  // event follows when that one has finished.
  Control()->Notify(NotifyCloseLevel, nullptr);
  EXPECT_FALSE(close->IsVisible());
  EXPECT_TRUE(Scenario("scenario_end_level"));
  EXPECT_TRUE(board_screen_->received.empty());
  FinishScenario("scenario_end_level");
  ASSERT_EQ(board_screen_->received.size(), 1u);
  const testing::TReceivedEvent& solved = board_screen_->received[0];
  EXPECT_EQ(solved.code, evLevelSolved);
  EXPECT_EQ(solved.Names(),
            "Level,level_ref,level_time,level_time_in_sec,level_cup_time,level_errors,level_hints_used,location_name,"
            "level_time_bonus,level_hint_bonus,level_mistake_bonus,hints,tip,level_points,level_completed");
  struct Expected {
    const char* name;
    const char* value;
  };
  // "level_time" and "level_time_in_sec" give the same 42 seconds, once as display text with its
  // spaces and once as a number. "level_errors" is 1, taken from the board's count, although the
  // bar shows 0.
  for (const Expected& e : {Expected{"Level", "7"}, Expected{"level_ref", "japan_1"}, Expected{"level_time", "0 : 42 "},
                            Expected{"level_time_in_sec", "42"}, Expected{"level_cup_time", "60"},
                            Expected{"level_errors", "1"}, Expected{"level_hints_used", "0"},
                            Expected{"location_name", "japan"}, Expected{"level_time_bonus", "100"},
                            Expected{"level_hint_bonus", "50"}, Expected{"level_mistake_bonus", "40"},
                            Expected{"hints", "2"}, Expected{"tip", "corners"}, Expected{"level_points", "300"},
                            Expected{"level_completed", "yes"}}) {
    EXPECT_EQ(solved.Param(e.name), e.value) << e.name;
  }
}

TEST_F(NonogramControlTest, ARightPressTogglesActiveToolsAndBreaksWithoutThem) {
  PlayLantern();
  const auto tools = Tools();
  tools->SetProperty("tools_state", Variant("active"));
  Click(1, 0, true);
  // With active tools the right press becomes a command to the tool widget and does not touch the
  // board.
  EXPECT_EQ(tools->commands, std::vector<std::string>{"14"});
  EXPECT_EQ(CellState(1, 0), "closed") << "the toggle changes no cell";
  // Cell (1,0) is empty, so a left press with the filling tool would have been a mistake; the
  // count of 0 below shows that it broke the cell.
  Click(1, 0);  // the left button uses the hammer now
  EXPECT_EQ(CellState(1, 0), "empty");
  EXPECT_EQ(Board().Mistakes(), 0);

  tools->SetProperty("tools_state", Variant("inactive"));
  Click(1, 1, true);
  EXPECT_EQ(CellState(1, 1), "empty");
  // Still the one command from before: with inactive tools the right press goes straight to the
  // board.
  EXPECT_EQ(tools->commands.size(), 1u);
}

TEST_F(NonogramControlTest, AnArmedHintIgnoresTheHammerAndRevealsALeftPressedCellFree) {
  PlayLantern();
  auto params = CreateObject<TParamCollection>();
  // The name tells the control which hint button was used, so that it can take that button away
  // afterwards.
  params->SetParam("name", Variant("hint_2"));
  Control()->Notify(NotifyUseHint, params);
  EXPECT_EQ(game_->CurrentCursor(), "hint");

  // The hint must stay armed after this press, since the left press below uses it.
  Click(1, 0, true);
  EXPECT_EQ(CellState(1, 0), "closed") << "the hammer does nothing while a hint waits";
  // On an empty cell an ordinary left press would be a mistake; with the hint the cell opens and
  // counts as a used hint instead.
  Click(1, 0);
  EXPECT_EQ(CellState(1, 0), "empty");
  EXPECT_EQ(Board().Mistakes(), 0);
  EXPECT_EQ(Board().HintsUsed(), 1);
  EXPECT_EQ(game_->CurrentCursor(), "default");
  EXPECT_EQ(board_screen_->sounds.back(), "sound_using_hint");
  EXPECT_FALSE(Find("hint_buttons/hint_2")->IsVisible());
  EXPECT_FALSE(Find("hint_buttons/hint_2")->IsEnabled());

  // With the tools active the used hint hands the tools back to the arrow instead.
  Tools()->SetProperty("tools_state", Variant("active"));
  Control()->Notify(NotifyUseHint, params);
  Click(1, 1);
  EXPECT_EQ(Tools()->commands, std::vector<std::string>{"14:arrow"});
  // The cursor is left alone in this case: the command to the tools takes the place of setting it
  // back to "default".
  EXPECT_EQ(game_->CurrentCursor(), "hint");
}

TEST_F(NonogramControlTest, AutoCompletionBreaksTheRemainingCellsLaterInRowOrder) {
  LoadBoard();
  SetLevels({Lantern()});
  game_->SetProfile("UseAutoComplete", "yes");
  Play("japan_1");
  Click(0, 0);
  // With the last full cell found, the four empty ones are broken by the control itself.
  Click(0, 2);
  struct Case {
    int row, col, delay;
  };
  // Each cell starts 100 ms after the one before, row by row. The delay is a negative clock: cell
  // (1,1) begins at -300 and is due when its time reaches 0, and its breaking effect carries the
  // same value.
  for (const Case& c : {Case{0, 1, -100}, Case{1, 0, -200}, Case{1, 1, -300}, Case{1, 2, -400}}) {
    const WidgetPtr cell = Cell(c.row, c.col);
    EXPECT_EQ(Text(cell->GetProperty("state_to_set")), "invisible");
    EXPECT_EQ(cell->GetProperty("currenttime").AsInt(), c.delay);
    EXPECT_EQ(Scenario("breakingcell" + std::to_string(c.row) + "_" + std::to_string(c.col))->GetProperty("currenttime").AsInt(),
              c.delay);
  }
  EXPECT_EQ(Board().Mistakes(), 0);
  EXPECT_TRUE(Scenario("scenario_show_final_picture")) << "solved at once";
  // Ten frames are 100 ms: the clock of cell (0,1) has reached 0, while cell (1,0) started at -200
  // and has 100 ms to go.
  Frames(10);
  EXPECT_EQ(CellState(0, 1), "invisible");
  EXPECT_EQ(CellState(1, 0), "closed") << "still waiting";
}

TEST_F(NonogramControlTest, ThePointersCrossLightsItsLineAndDigits) {
  PlayLantern();
  // The pointer lights the whole of row 1 and column 1. Cell (0,0) lies in neither, so it stays
  // dark.
  engine_->SetCursorPos(CellCentre(1, 1));
  Frame();
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(Highlighted(1, c)) << c;
  EXPECT_TRUE(Highlighted(0, 1));
  EXPECT_FALSE(Highlighted(0, 0));
  // Of the digits, the clue of column 1 and the clue of row 1 light up through their "digit_on"
  // part.
  EXPECT_TRUE(Find("control_game_nonogram/grid/digits/digitt0_1/digit_on")->IsVisible());
  EXPECT_TRUE(Find("control_game_nonogram/grid/digits/digitl1_0/digit_on")->IsVisible());
  EXPECT_FALSE(Find("control_game_nonogram/grid/digits/digitt0_0/digit_on")->IsVisible());

  // This point lies outside the cells, which end before x 40 and y 40, so the cross has to go out.
  engine_->SetCursorPos({120, 90});
  Frame();
  EXPECT_FALSE(Highlighted(1, 1));
  EXPECT_FALSE(Find("control_game_nonogram/grid/digits/digitt0_1/digit_on")->IsVisible());
}

TEST_F(NonogramControlTest, TheExpertMarkerRestartsOnceAfterTheExpertTime) {
  LoadBoard();
  TTestLevel level = Lantern();
  // The time is given in seconds, so "1" stands for 1000 ms.
  level.cup_time = "1";
  SetLevels({level});
  Play("japan_1");
  const WidgetPtr expert = Find("control_game_nonogram/timer/expert");
  // A hundred frames make exactly 1000 ms. The comparison is strict, so the marker starts with the
  // frame after, at 1010 ms.
  Frames(100);
  EXPECT_TRUE(expert->IsPaused()) << "1000 ms do not exceed the expert time";
  Frame();
  EXPECT_FALSE(expert->IsPaused());
  // Paused by hand so that a second restart would be noticed.
  expert->SetPaused(true);
  Frames(10);
  EXPECT_TRUE(expert->IsPaused()) << "once only";
}

TEST_F(NonogramControlTest, PlayOpensEachOneTimeHintTheLevelAsksForAndThePlayerHasNotSeen) {
  LoadBoard();
  TTestLevel level = Lantern();
  // Of the three hints the first is wanted and unseen, the second is wanted but marked as seen in
  // the profile below, and the third is not wanted. One screen opens, and the unwanted hint leaves
  // no mark in the profile.
  level.list_properties = R"(<param name="show_button_hint" value="yes"/><param name="show_autocomplete_hint" value="yes"/>
      <param name="show_right_button_hint" value="no"/>)";
  SetLevels({level});
  game_->SetProfile("show_autocomplete_hint", "yes");
  Play("japan_1");
  EXPECT_EQ(game_->shown_screens, std::vector<std::string>{"GS_HintButtonHint"});
  EXPECT_EQ(game_->Profile("show_hint_button_hint"), "yes");
  EXPECT_EQ(game_->Profile("show_right_button_hint"), "");
  // A second start of the same level must find the mark left by the first and open nothing more.
  StartLevel("japan_1");
  FinishScenario("scenario_start_level");
  EXPECT_EQ(game_->shown_screens.size(), 1u);
}

TEST_F(NonogramControlTest, ARestartBuildsAFreshBoardAndClearingFreesEverything) {
  PlayLantern();
  // A mistake and a fill first, so that the restart has a count, a revealed cell and running
  // effects to clear away.
  Click(1, 0);
  Click(0, 0);
  EXPECT_EQ(Board().Mistakes(), 1);
  // No level is named: the control restarts the one it started last.
  Control()->Notify(NotifyRestartLevel, nullptr);
  EXPECT_EQ(Board().Mistakes(), 0);
  EXPECT_EQ(Board().State(), NonogramGameState::kStarting);
  EXPECT_EQ(CellState(0, 0), "closed");
  EXPECT_EQ(ErrorsValue(), 0);
  EXPECT_EQ(ScenarioNames(), "scenario_start_level") << "the breaking effects and error marks went";

  // Clearing goes further than a restart: cells, digits and the start scenario all go, and nothing
  // is built in their place.
  Control()->Notify(NotifyClearBoard, nullptr);
  EXPECT_EQ(Find("control_game_nonogram/grid/cells")->GetChildren()->GetCount(), 0);
  EXPECT_EQ(Find("control_game_nonogram/grid/digits")->GetChildren()->GetCount(), 0);
  EXPECT_EQ(ScenarioNames(), "");
}

TEST_F(NonogramControlTest, ALevelTheListLacksStartsNoBoard) {
  LoadBoard();
  SetLevels({Lantern()});
  StartLevel("rome_9");
  // An unknown reference ends quietly: the board stays idle, with no cells and no start scenario.
  EXPECT_EQ(Board().State(), NonogramGameState::kIdle);
  EXPECT_EQ(Find("control_game_nonogram/grid/cells")->GetChildren()->GetCount(), 0);
  EXPECT_EQ(ScenarioNames(), "");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The board with its own staging scenarios, from the start to the solved event.
TEST_F(NonogramControlTest, AStagedLevelPlaysFromItsOpeningToTheSolvedEvent) {
  // These templates use the control's own scenario types, so the stages end by their clocks and
  // not through FinishScenario. The "2_3" in the appearance template's name matches the level's 2
  // rows and 3 columns.
  LoadBoard(R"(
      <widgetfactory type="WidgetFactory" name="scenario_start_level"><widgetstring>
        <widget type="scenario_start_level" name="scenario_start_level" visible="yes"
                extraparams="\rows=%rows%\cols=%cols%\LevelName=Lantern">
          <widgets><widget type="group_widget" name="cells" visible="yes"/></widgets></widget></widgetstring></widgetfactory>
      <widgetfactory type="WidgetFactory" name="appearance_cell2_3"><widgetstring>
        <widget type="test_box" name="appear%name%" visible="yes" anchor_left="%anchor_left%" anchor_top="%anchor_top%"
                width="8" height="8"/></widgetstring></widgetfactory>
      <widgetfactory type="WidgetFactory" name="scenario_show_final_picture"><widgetstring>
        <widget type="scenario_show_final_picture" name="scenario_show_final_picture"/></widgetstring></widgetfactory>
      <widgetfactory type="WidgetFactory" name="scenario_end_level"><widgetstring>
        <widget type="scenario_end_level" name="scenario_end_level"/></widgetstring></widgetfactory>)");
  SetLevels({Lantern()});
  game_->SetProfile("UseAutoComplete", "yes");
  StartLevel("japan_1");
  Frames(2);
  EXPECT_FALSE(Find("control_game_nonogram/grid/cells")->IsVisible()) << "the appearance cells stand in";
  // Two long frames carry the opening past its end, which must start play, show the real cells and
  // let the timer run.
  Frame(1500);
  Frame(1000);
  EXPECT_EQ(Board().State(), NonogramGameState::kPlaying);
  EXPECT_TRUE(Find("control_game_nonogram/grid/cells")->IsVisible());
  EXPECT_FALSE(Find("control_game_nonogram/timer")->IsPaused());
  ExpectFullRedrawEqual();

  Click(0, 0);
  // The last full cell solves the level, and auto-completion takes the four empty ones.
  Click(0, 2);
  Frames(2);
  EXPECT_TRUE(Cell(1, 2)->IsVisible()) << "the empty cells fade out by their own clocks";
  EXPECT_TRUE(Find("button_close")->IsVisible());
  EXPECT_TRUE(Find("control_game_nonogram/timer")->IsPaused());
  // Cell (1,2) has the longest delay, 400 ms; with the two frames before, 420 ms have passed by
  // now.
  Frames(40);
  EXPECT_EQ(CellState(1, 2), "invisible");
  ExpectFullRedrawEqual();

  Control()->Notify(NotifyCloseLevel, nullptr);
  Frame();
  // The frame lengths place the checks within the end scenario: the full cells are gone after
  // about 1200 ms, and the event is still to come after another 800.
  Frame(1200);
  EXPECT_FALSE(Cell(0, 0)->IsVisible()) << "the full cells go after their final animations";
  Frame(800);
  EXPECT_TRUE(board_screen_->received.empty());
  // The solved event arrives with this next short frame, and it arrives once.
  Frame();
  ASSERT_EQ(board_screen_->received.size(), 1u);
  EXPECT_EQ(board_screen_->received[0].code, evLevelSolved);
  EXPECT_EQ(board_screen_->received[0].Param("level_errors"), "0");
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm
