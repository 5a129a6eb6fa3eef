#pragma once

// The harness of the board and staging tests: the widget harness's headless screen, made the
// event handler of a small game (parameters, players, cursors, shown screens) that records
// the events it hears with their parameters; a tools stand-in; and a board screen built from
// XML pieces, with level files written to a scratch folder.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/param_collection.h"
#include "puzzle/board/nonogram_control.h"
#include "shell/cursors/cursor.h"
#include "shell/profiles/user_profile_collection.h"
#include "tests/puzzle/puzzle_test_support.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/core/group_widget.h"
#include "widgets/core/visual_widget.h"
#include "widgets/game_screen_interfaces.h"

namespace qm::testing {

// The game services a board asks for; everything else answers nothing.
class TBoardGame : public TAbstractObject, public virtual IGameScreenOwner {
 public:
  TBoardGame();

  void SetOption(const std::string&, const std::string&) override {}
  void SetParam(const std::string& name, const Variant& value) override { params[name] = value; }
  Variant GetParam(const std::string& name) override;
  IEngine* GetEngine() override { return nullptr; }
  GameScreenOwnerPtr GetGameScreenOwner() override;
  bool ShowGameScreen(const std::string& name, const ParamCollectionPtr&) override;
  bool CloseGameScreen(const GameScreenSlavePtr&, const ParamCollectionPtr&) override { return false; }
  GSCollectionPtr GetGameScreens() override { return nullptr; }
  std::shared_ptr<IHighScores> GetHighScores() override { return nullptr; }
  std::shared_ptr<IUserProfileCollection> GetUserProfiles() override { return profiles; }
  std::shared_ptr<ILevelRecords> GetLevelRecords() override { return nullptr; }
  std::shared_ptr<ICursorCollection> GetCursors() override { return cursors; }
  void FinishSplash() override {}

  // The current player's progress value; "" when unset.
  std::string Profile(const std::string& key) const;
  void SetProfile(const std::string& key, const std::string& value) const;
  std::string CurrentCursor() const;

  std::map<std::string, Variant> params;
  std::shared_ptr<TUserProfileCollection> profiles;
  std::shared_ptr<TCursorCollection> cursors;
  std::vector<std::string> shown_screens;
};

struct TReceivedEvent {
  std::string sender;
  int code = 0;
  ParamCollectionPtr params;
  // A parameter as text; "-" when absent.
  std::string Param(const std::string& name) const;
  // The parameter names in order, joined by ",".
  std::string Names() const;
};

// The test screen under a TBoardGame, keeping each event's parameters.
class TBoardScreen : public TTestScreen {
 public:
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  GameScreenOwnerPtr GetGameScreenOwner() override { return game; }
  platform::SoundHandle PlaySound(std::string_view name) override {
    sounds.emplace_back(name);
    return 0;
  }

  std::shared_ptr<TBoardGame> game;
  std::vector<TReceivedEvent> received;
  std::vector<std::string> sounds;
};

// "test_tools": the tools control's stand-in, a group (the tool frame is its child). Properties "tools_state" and "active_tool"
// (default "arrow"); command 14 without parameters toggles arrow and hammer, with
// "active_tool" selects "arrow" or "hammer". Logs each command as "14" or "14:<tool>".
class TTestTools : public TVisualGroupWidget {
 public:
  void Notify(int code, const ParamCollectionPtr& params) override;
  std::vector<std::string> commands;

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  std::string state_;
  std::string tool_ = "arrow";
};

// "test_finish_recorder": a group that stands in for a game control: records the scenario
// names it is told have finished, and whether the watched scenario was already dead then.
// Any other command is ignored.
class TFinishRecorder : public TVisualGroupWidget {
 public:
  void Notify(int code, const ParamCollectionPtr& params) override;
  std::vector<std::string> finished;
  std::vector<bool> sender_dead;
  WidgetPtr watched;  // the scenario whose deadness is noted
};

// Level files and the level list: every level "<ref>" is written to levels\<ref>.xml.
struct TTestLevel {
  std::string ref;
  int rows = 0;
  int cols = 0;
  std::vector<std::string> cells;
  std::string errors = "3";
  std::string hints = "2";
  std::string cup_time = "60";
  std::string LevelName = "Lantern";
  std::string list_properties;  // extra <param .../> elements of the list entry
};

// Cells 8 x 8 (closed 0xFF808080, full 0xFF202020 with a final animation of
// "final_ms", empty 0xFFE0E0E0) from the templates "cell<R>_<C>_<code>" for codes 1 and 0,
// digits 4 x 6 with "digit_on", breaking cells; the grid definitions "2_3", "3_3" and "5_5"
// at start (10, 20), regular shift 1, fivefold shift 3, row clues 6 px left, column clues
// 8 px up, 1 px apart. Scenario templates are stand-in boxes unless the test brings its own.
class BoardScreenTest : public WidgetScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The board screen: hint buttons (with "title_hints" first), tools, close button, a
  // blackout, and the control with Scenarios (templates) and its panels.
  void LoadBoard(const std::string& scenarios = {}, const std::string& control_children = {},
                 const std::string& screen_children = {}, int final_ms = 400);
  // Writes the levels and publishes their list as "level_def_refs".
  void SetLevels(const std::vector<TTestLevel>& levels);
  // Command 5 with "level_ref" and "active_map_part" "japan".
  void StartLevel(const std::string& ref);
  // Command 11 for Name.
  void FinishScenario(const std::string& name);
  // StartLevel, then the start scenario's end: the board plays.
  void Play(const std::string& ref);

  std::shared_ptr<TQuillamoreControlGameNonogram> Control();
  const NonogramBoard& Board() { return Control()->Board(); }
  WidgetPtr Cell(int row, int col) { return Find("control_game_nonogram/grid/cells/cell" + std::to_string(row) + "_" + std::to_string(col)); }
  WidgetPtr Digit(const std::string& name) { return Find("control_game_nonogram/grid/digits/digit" + name); }
  std::string CellState(int row, int col);
  // The centre of a cell on the screen.
  TPoint CellCentre(int row, int col);
  void Click(int row, int col, bool right = false);
  void Press(int row, int col, bool right = false);
  void MoveTo(int row, int col);
  void Release(bool right = false);
  std::shared_ptr<TTestTools> Tools() { return FindAs<TTestTools>("control_tools"); }
  // The names of the scenario group's children, joined by ",".
  std::string ScenarioNames();

  // Digits made by LoadBoard show a crossed clue as a red bar, and "crossed" is no value.
  bool crossing_shown_ = false;
  std::shared_ptr<TBoardScreen> board_screen_;
  std::shared_ptr<TBoardGame> game_;
  std::unique_ptr<LevelFolder> folder_;
};

// A box template: <widgetfactory name=Name> with a test_box of that name.
std::string BoxTemplate(const std::string& name, const std::string& attributes = {});
// A template that makes no widget.
std::string BrokenTemplate(const std::string& name);

}  // namespace qm::testing
