#include "puzzle/screens/nonogram_game_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

constexpr char kLevel[] = "GS_GameNonogram";

// The box starts at 500, which differs from every position the screen is expected to set, so a box
// that was not moved is noticed. Extra must not repeat width, height or anchor_left.
std::string Box(const std::string& name, const std::string& extra = "") {
  return WidgetXml("test_box", name, R"(width="4" height="4" anchor_left="500" )" + extra);
}

// The level screen with a board that logs its commands, the real tools, the hint buttons
// ("title_hints" first), the blackout and two locations' scenes.
std::string LevelScreen() {
  // The nesting matters, as the screen and the tests find widgets by path, such as
  // "control_game_nonogram/grid/cells". The two tool images carry their own start_x, 300 and 340,
  // which the first test expects as their positions.
  const std::string board = WidgetXml(
      "test_command_recorder", "control_game_nonogram", "",
      Box("title", R"(extraparams="\text_utf8=")") +
          WidgetXml("group_widget", "grid", "", WidgetXml("group_widget", "cells") + WidgetXml("group_widget", "digits")) +
          Box("errors") + Box("timer") + WidgetXml("Control", "image_select", R"(enabled="yes" width="4" height="4" extraparams="\start_x=300")") +
          WidgetXml("Control", "image_hammer", R"(enabled="yes" width="4" height="4" extraparams="\start_x=340")") + Box("button_menu") + Box("nonogram_panel"));
  const std::string tools =
      WidgetXml("QuillamoreControlTools", "control_tools", R"(enabled="yes")",
                Box("frame", R"(extraparams="\arrow_x=296\arrow_y=8\hammer_x=336\hammer_y=9")"));
  const std::string hints =
      WidgetXml("group_widget", "hint_buttons", "", Box("title_hints") + Box("hint_1") + Box("hint_2"));
  // Two locations, one of them with two layers, let a test see that one scene and its first layer
  // are chosen and the others hidden.
  const std::string scenes = WidgetXml(
      "group_widget", "locations", "",
      WidgetXml("group_widget", "japan", "", WidgetXml("group_widget", "layer_1") + WidgetXml("group_widget", "layer_2")) +
          WidgetXml("group_widget", "rome"));
  // The blackout starts at level 200 so that its reset to 0 can be seen.
  return ScreenXml(kLevel, "QuillamoreGameScreenGameNonogram",
                   WidgetXml("group_widget", "bg_group", "", Box("blackout", R"(transparentlevel="200")")) + board + tools +
                       hints + Box("button_close") + scenes);
}

// A screen not named here doesn't exist in the game, which lets a test check what the level does
// without its questions.
std::string LevelGame(const std::vector<std::string>& screens) {
  std::string xml = LevelScreen();
  for (const std::string& name : screens) xml += PlainScreenXml(name);
  return xml;
}

const std::vector<std::string> kAllScreens = {"GS_StatNonogramWithTips", "GS_FailedNonogram", "GS_MiniMenu",
                                              "GS_QueryRestart",         "GS_QueryMainMenu",  "GS_Options",
                                              "GS_Tutorial",             "GS_Quit"};

class NonogramGameScreenTest : public PuzzleScreenFixture {
 protected:
  // The player comes before the showing because the level reads UseRightButtonAsHammer from the
  // progress as it opens.
  void StartLevel(const std::vector<std::string>& screens = kAllScreens,
                  std::initializer_list<std::pair<const char*, const char*>> progress = {}) {
    StartGame(LevelGame(screens));
    AddPlayer("Ann", progress);
    ShowLevel();
  }

  // The board is expected to get these same two parameters with its start command, code 5.
  void ShowLevel() {
    ASSERT_TRUE(Game()->ShowGameScreen(kLevel, MakeParams({{"level_ref", Variant("japan_1")},
                                                           {"active_map_part", Variant("japan")}})));
    Frames(1);
  }

  // Back to the level screen on top, shown afresh when it closed; the log emptied.
  void BackToLevel() {
    while (Game()->GetScreenStack().size() > 2) CloseTop(nullptr);
    // The loop closes what lies over "main" and the level, with nil results. Such a result can
    // close the level too, as after GS_FailedNonogram, and then it has to be shown again.
    if (Stack() != std::string("main,") + kLevel) ShowLevel();
    // Drops what the closing and showing logged, so that the next case starts from an empty log.
    Log();
  }

  std::string Tool() const { return Find(kLevel, "control_tools")->GetProperty("active_tool").AsString(); }
  // The board's commands, the screens shown and what the main screen got back.
  std::string Heard() { return Log(""); }
};

// The widgets are created visible and at other places, so the values checked here come from the
// screen itself. The title is the active_map_part "japan" between percent signs.
TEST_F(NonogramGameScreenTest, ShowingPreparesTheWidgetsTheSceneAndTheToolsThenStartsTheBoard) {
  StartLevel();
  EXPECT_EQ(Log("control_game_nonogram"), "control_game_nonogram 5 level_ref=japan_1,active_map_part=japan");
  EXPECT_EQ(Find(kLevel, "control_game_nonogram/title")->GetProperty("text_utf8").AsString(), "%japan%");
  EXPECT_EQ(Find(kLevel, "bg_group/blackout")->GetTransparentLevel(), 0);
  // Cells, digits and the close button are hidden; japan and its layer_1 are shown; layer_2 and
  // rome are hidden. That gives "0,0,0,1,1,0,0".
  EXPECT_EQ(Visible(kLevel, {"control_game_nonogram/grid/cells", "control_game_nonogram/grid/digits", "button_close",
                             "locations/japan", "locations/japan/layer_1", "locations/japan/layer_2", "locations/rome"}),
            "0,0,0,1,1,0,0");
  // Out of sight for the start scenario, the tool images at their starts.
  for (const auto& [path, left] : std::vector<std::pair<std::string, double>>{
           {"control_game_nonogram/errors", 1024}, {"hint_buttons", 1024}, {"control_game_nonogram/timer", 1024},
           {"control_game_nonogram/button_menu", 1024}, {"control_tools/frame", 1024},
           {"control_game_nonogram/nonogram_panel", 1024}, {"control_game_nonogram/image_select", 300},
           {"control_game_nonogram/image_hammer", 340}}) {
    // 1024 is the width of the screen, so a widget placed there starts just past the right edge.
    // The tool images go to their start_x instead.
    EXPECT_EQ(Find(kLevel, path)->GetAnchorLeft(), left) << path;
  }
  EXPECT_EQ(Find(kLevel, "control_tools")->GetProperty("tools_state").AsString(), "active");
  EXPECT_EQ(CurrentCursor(), "arrow");
}

// With "yes" the tools are "nonactive", the cursor is "default" and the arrow's image is disabled.
// The setting is then changed both ways, and each time the tools are checked after GS_Options has
// closed over the level.
TEST_F(NonogramGameScreenTest, TheRightButtonAsHammerTurnsTheToolsOffAndTheOptionsTurnThemBackOn) {
  StartLevel(kAllScreens, {{"UseRightButtonAsHammer", "yes"}});
  EXPECT_EQ(Find(kLevel, "control_tools")->GetProperty("tools_state").AsString(), "nonactive");
  EXPECT_EQ(CurrentCursor(), "default");
  EXPECT_FALSE(Find(kLevel, "control_game_nonogram/image_select")->IsEnabled());

  SetProgress("UseRightButtonAsHammer", "no");
  // Shown directly instead of through the pause menu. What counts is that the level lies beneath
  // it and hears of its closing.
  ASSERT_TRUE(Game()->ShowGameScreen("GS_Options", nullptr));
  Frames(1);
  CloseTop(nullptr);
  EXPECT_EQ(Find(kLevel, "control_tools")->GetProperty("tools_state").AsString(), "active");
  EXPECT_TRUE(Find(kLevel, "control_game_nonogram/image_hammer")->IsEnabled());

  SetProgress("UseRightButtonAsHammer", "yes");
  ASSERT_TRUE(Game()->ShowGameScreen("GS_Options", nullptr));
  Frames(1);
  CloseTop(nullptr);
  EXPECT_EQ(Find(kLevel, "control_tools")->GetProperty("tools_state").AsString(), "nonactive");
}

// Heard returns the whole log, so an empty expectation means that no command was sent, no screen
// opened and nothing closed.
TEST_F(NonogramGameScreenTest, EventsAreRoutedBySenderNameAndCode) {
  StartLevel();
  struct Case {
    const char* what;
    std::string sender;
    int code;
    ParamCollectionPtr params;
    std::string heard;
    std::string tool;
  };
  // Both the solved and the failed level send these parameters. The statistics screen must get
  // them unchanged, while GS_FailedNonogram is shown with none.
  const auto stats = MakeParams({{"level_ref", Variant("japan_1")}, {"level_completed", Variant("yes")}});
  // The order counts. The hammer's row leaves the hammer active, so the arrow's row proves a real
  // change back; the rows after it expect the arrow to stay. Codes 32773 and 32774 open screens,
  // while their neighbour 32775 must do nothing. The hints' title sits among the hint buttons and
  // sends the same code 1, so it is the name that rules it out.
  const Case cases[] = {
      {"the hammer's image, whatever the code", "control_game_nonogram/image_hammer", 7, nullptr, "", "hammer"},
      {"the arrow's image", "control_game_nonogram/image_select", 1, nullptr, "", "arrow"},
      {"the menu button", "control_game_nonogram/button_menu", 3, nullptr, "show GS_MiniMenu -", "arrow"},
      {"a hint button's click", "hint_buttons/hint_2", 1, nullptr, "control_game_nonogram 10 name=hint_2", "arrow"},
      {"a hint button's other event", "hint_buttons/hint_2", 2, nullptr, "", "arrow"},
      {"the hints' title is no hint button", "hint_buttons/title_hints", 1, nullptr, "", "arrow"},
      {"the solved level", "control_game_nonogram", 32773, stats,
       "show GS_StatNonogramWithTips level_ref=japan_1,level_completed=yes", "arrow"},
      {"the failed level", "control_game_nonogram", 32774, stats, "show GS_FailedNonogram -", "arrow"},
      {"another event of the board", "control_game_nonogram", 32775, stats, "", "arrow"},
      {"the close button", "button_close", 5, nullptr, "control_game_nonogram 7 -", "arrow"},
      {"a widget the screen does not listen to", "control_game_nonogram/errors", 1, nullptr, "", "arrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackToLevel();
    Event(kLevel, c.sender, c.code, c.params);
    // Gives a screen opened by the event its frame to be shown and logged.
    Frames(1);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Tool(), c.tool);
  }
}

// A restart ends in code 6 to the board. Code 25 comes before it after a failed level or the
// restart question, but not after the statistics. When the level is left, code 25 comes first and
// the main screen then gets a result with level_completed.
TEST_F(NonogramGameScreenTest, ScreensClosedOverTheLevelRestartItLeaveItOrOpenTheNextQuestion) {
  StartLevel();
  struct Case {
    const char* what;
    std::string screen;
    ParamCollectionPtr result;
    std::string heard;
  };
  const auto result = [](std::initializer_list<std::pair<const char*, Variant>> values) { return MakeParams(values); };
  // The leaving result is built on the answer in some rows: level_ref and restart_game stay in
  // front of level_completed=yes, and Button=button_yes in front of level_completed=no. A failed
  // level passes on level_completed=no alone. The menu's choice is given under "pressed" in most
  // rows and under "Button" for the rules, where it also travels on to GS_Tutorial next to
  // tutorial_part=all.
  const Case cases[] = {
      {"the result asks for a restart", "GS_StatNonogramWithTips", result({{"restart_game", Variant("yes")}}),
       "control_game_nonogram 6 -"},
      {"the result confirmed: the level closes completed", "GS_StatNonogramWithTips",
       result({{"level_ref", Variant("japan_1")}, {"restart_game", Variant("no")}}),
       "control_game_nonogram 25 -; closed GS_GameNonogram level_ref=japan_1,restart_game=no,level_completed=yes"},
      {"the failed level restarted", "GS_FailedNonogram", result({{"restart_level", Variant("yes")}}),
       "control_game_nonogram 25 -; control_game_nonogram 6 -"},
      {"the failed level left", "GS_FailedNonogram", result({{"restart_level", Variant("no")}}),
       "control_game_nonogram 25 -; closed GS_GameNonogram level_completed=no"},
      {"the failed level closed without an answer", "GS_FailedNonogram", nullptr,
       "control_game_nonogram 25 -; closed GS_GameNonogram level_completed=no"},
      {"the pause menu's main menu", "GS_MiniMenu", result({{"pressed", Variant("button_main_menu")}}),
       "show GS_QueryMainMenu -"},
      {"the pause menu's options", "GS_MiniMenu", result({{"pressed", Variant("button_options")}}), "show GS_Options -"},
      {"the pause menu's rules", "GS_MiniMenu", result({{"Button", Variant("button_rules")}}),
       "show GS_Tutorial Button=button_rules,tutorial_part=all"},
      {"the pause menu's restart", "GS_MiniMenu", result({{"pressed", Variant("button_restart")}}),
       "show GS_QueryRestart -"},
      {"the pause menu's way back to play", "GS_MiniMenu", result({{"pressed", Variant("button_unpause")}}), ""},
      {"the pause menu's exit", "GS_MiniMenu", result({{"pressed", Variant("button_exit")}}), "show GS_Quit -"},
      {"the pause menu closed without an answer", "GS_MiniMenu", nullptr, ""},
      {"the restart question answered yes", "GS_QueryRestart", result({{"Button", Variant("button_yes")}}),
       "control_game_nonogram 25 -; control_game_nonogram 6 -"},
      {"the restart question answered no", "GS_QueryRestart", result({{"Button", Variant("button_no")}}), ""},
      {"the main-menu question answered yes", "GS_QueryMainMenu", result({{"Button", Variant("button_yes")}}),
       "control_game_nonogram 25 -; closed GS_GameNonogram Button=button_yes,level_completed=no"},
      {"the main-menu question answered no", "GS_QueryMainMenu", result({{"Button", Variant("button_no")}}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackToLevel();
    ASSERT_TRUE(Game()->ShowGameScreen(c.screen, nullptr));
    Frames(1);
    // Removes the showing of the screen under test, so that what remains is caused by its closing.
    Log();
    CloseTop(c.result);
    // CloseTop has already run one frame. This second one lets a follow-up, such as the next
    // question or the level's own closing, finish before the log is read.
    Frames(1);
    EXPECT_EQ(Heard(), c.heard);
  }
}

// Just GS_MiniMenu exists here, so the level acts as if the missing question had been answered
// yes. The restart sends 25 and 6, exactly as after button_yes.
TEST_F(NonogramGameScreenTest, WithoutTheQuestionsThePauseMenuLeavesOrRestartsAtOnce) {
  StartLevel({"GS_MiniMenu"});
  ASSERT_TRUE(Game()->ShowGameScreen("GS_MiniMenu", nullptr));
  Frames(1);
  Log();
  CloseTop(MakeParams({{"pressed", Variant("button_restart")}}));
  EXPECT_EQ(Heard(), "control_game_nonogram 25 -; control_game_nonogram 6 -");

  // The restart left the level open, so the menu can be shown over it a second time.
  ASSERT_TRUE(Game()->ShowGameScreen("GS_MiniMenu", nullptr));
  Frames(1);
  Log();
  CloseTop(MakeParams({{"pressed", Variant("button_main_menu")}}));
  Frames(1);
  // No question gave an answer, so the menu's own result, pressed=button_main_menu, goes to the
  // main screen with level_completed=no added.
  EXPECT_EQ(Heard(), "control_game_nonogram 25 -; closed GS_GameNonogram pressed=button_main_menu,level_completed=no");
}

// The first loss of focus opens the pause menu. The level is then no longer on top, so a second
// loss must not stack another menu, and getting the focus back must not close the one that is
// open.
TEST_F(NonogramGameScreenTest, LosingTheFocusPausesOnlyTheLevelOnTop) {
  StartLevel();
  Screen(kLevel)->FocusChanged(false);
  Frames(1);
  EXPECT_EQ(Stack(), "main,GS_GameNonogram,GS_MiniMenu");
  // Drops the menu's showing, so that the empty log at the end speaks for the later focus changes.
  Log();
  Screen(kLevel)->FocusChanged(false);
  Screen(kLevel)->FocusChanged(true);
  Frames(1);
  EXPECT_EQ(Stack(), "main,GS_GameNonogram,GS_MiniMenu");
  EXPECT_EQ(Heard(), "");
}

}  // namespace
}  // namespace qm::testing
