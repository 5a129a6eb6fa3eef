/*
 * Runs the puzzle's staging scenarios frame by frame against a small widget tree and checks their
 * states, the panel positions, the blackout's level and the moment the control hears of the end. A
 * test stages the board, then runs a scenario by its template name, then advances frames; the
 * first frame only enters the first state, so state time counts from the second. Control, scenario
 * and board cells live in the one staged tree, so the checks read what the scenario wrote there.
 * The expected numbers follow from the positions, durations and cell counts that the staging step
 * puts in.
 */
#include "puzzle/staging/level_scenarios.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/abstract_object.h"
#include "tests/puzzle/board_test_support.h"

namespace qm {
namespace {

using testing::TFinishRecorder;

// The state of cell Index among Count.
using CellStates = std::function<std::string(int index)>;

// The index goes unused because CellStates passes one to every state function. As Stage's default
// this gives a board without empty cells.
std::string Full(int) { return "full"; }

// A staged board under a stand-in control: cells as boxes that keep every property the
// scenarios write, panels with their targets, the blackout and the tool frame.
class LevelScenariosTest : public testing::BoardScreenTest {
 protected:
  // Has to come before Run and the lookups below, since it loads the tree they search. Cells are
  // named ten to a row whatever rows_ and cols_ say: index 24 becomes cell2_4. With final_ms = 400
  // and 100 cells, the end scenario spaces its animations (1200 - 400) / 100 = 8 ms apart.
  void Stage(int count, const CellStates& states = Full, int final_ms = 400) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
      const std::string place = std::to_string(i / 10) + "_" + std::to_string(i % 10);
      // An empty first cell gets 999 ms instead of final_ms, so a scenario that took its duration
      // from the first cell and not from a full one would be noticed: (1200 - 999) / 100 gives a
      // step of 2 ms, not 8.
      cells += R"(<widget type="test_box" name="cell)" + place + R"(" visible="yes" width="8" height="8" anchor_left=")" +
               std::to_string(i * 2) + R"(" anchor_top="3" extraparams="\row=)" + std::to_string(i / 10) + R"(\col=)" +
               std::to_string(i % 10) + R"(\state=)" + states(i) + R"(\state_to_set=\final_animation_duration=)" +
               std::to_string(i == 0 && states(0) != "full" ? 999 : final_ms) + R"(\play_final_animation=none"/>)";
    }
    // Each panel starts away from its target, so a slide can be told from a panel left alone: the
    // timer goes from 500 to its init_x of 20, the tool frame from 200 to its arrow_x of 120.
    // Times in the templates set state lengths: visualization_time=300 is how long the title state
    // lasts, and durationtime=250 is added after the last falling cell's delay. The percent marks
    // are filled from the parameters given when a template is built.
    Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
        <widget type="group_widget" name="bg_group" visible="yes"><widgets>
          <widget type="test_box" name="blackout" visible="yes" width="4" height="4" transparentlevel="40"/>
        </widgets></widget>
        <widget type="group_widget" name="hint_buttons" visible="yes" anchor_left="300" extraparams="\init_x=100"/>
        <widget type="group_widget" name="control_tools" visible="yes"><widgets>
          <widget type="test_box" name="frame" visible="yes" anchor_left="200" width="4" height="4" extraparams="\arrow_x=120"/>
        </widgets></widget>
        <widget type="test_finish_recorder" name="control" visible="yes">
          <widgetfactories>
            <widgetfactory type="WidgetFactory" name="scenario_start_level"><widgetstring>
              <widget type="scenario_start_level" name="scenario_start_level" extraparams="\rows=%rows%\cols=%cols%\LevelName=%LevelName%">
                <widgets><widget type="group_widget" name="cells" visible="yes"/></widgets></widget></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="scenario_nonogram_start_round"><widgetstring>
              <widget type="scenario_nonogram_start_round" name="scenario_nonogram_start_round" extraparams="\rows=%rows%\cols=%cols%\LevelName=%LevelName%">
                <widgets><widget type="group_widget" name="cells" visible="yes"/></widgets></widget></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="scenario_end_level"><widgetstring>
              <widget type="scenario_end_level" name="scenario_end_level"/></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="scenario_nonogram_end_round"><widgetstring>
              <widget type="scenario_nonogram_end_round" name="scenario_nonogram_end_round"/></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="scenario_failed_level"><widgetstring>
              <widget type="scenario_failed_level" name="scenario_failed_level">
                <widgets><widget type="group_widget" name="cells"/></widgets></widget></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="scenario_show_final_picture"><widgetstring>
              <widget type="scenario_show_final_picture" name="scenario_show_final_picture"/></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="text_visualization"><widgetstring>
              <widget type="test_box" name="title" extraparams="\LevelName=%LevelName%\InitVizualization=no\visualization_time=300"/>
            </widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="appearance_cell10_10"><widgetstring>
              <widget type="test_box" name="appear%name%" anchor_left="%anchor_left%"/></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="appearance_cell1_7"><widgetstring>
              <widget type="test_box" name="appear%name%"/></widgetstring></widgetfactory>
            <widgetfactory type="WidgetFactory" name="falling_cell"><widgetstring>
              <widget type="test_box" name="fall%name%" extraparams="\delaytime=%delaytime%\surface=\durationtime=250"/>
            </widgetstring></widgetfactory>
          </widgetfactories>
          <widgets>
            <widget type="group_widget" name="grid" visible="yes"><widgets>
              <widget type="group_widget" name="cells" visible="yes"><widgets>)" + cells + R"(</widgets></widget>
              <widget type="group_widget" name="digits" visible="yes"/>
            </widgets></widget>
            <widget type="group_widget" name="scenario_group" visible="yes"/>
            <widget type="test_box" name="timer" visible="yes" anchor_left="500" extraparams="\init_x=20"/>
            <widget type="test_box" name="errors" visible="yes" anchor_left="10" extraparams="\init_x=30"/>
            <widget type="test_box" name="nonogram_panel" visible="yes" anchor_left="0" extraparams="\init_x=40"/>
            <widget type="test_box" name="points" visible="yes" anchor_top="-100" extraparams="\init_y=5"/>
          </widgets>
        </widget>
      </widgets></widget>)");
  }

  // As a game control runs a scenario: built from its templates into its scenario group.
  WidgetPtr Run(const std::string& name, bool with_control = true) {
    // These fill the rows, cols and LevelName marks of the start templates, so a test has to set
    // rows_ and cols_ before this call.
    auto params = CreateObject<TParamCollection>();
    params->SetParam("rows", Variant(rows_));
    params->SetParam("cols", Variant(cols_));
    params->SetParam("LevelName", Variant("Lantern"));
    const auto control = Recorder();
    const WidgetPtr scenario = control->CreateWidgetFromFactory(name, params);
    EXPECT_TRUE(scenario) << name;
    // ASSERT macros work only in functions that return void, so a failed build is reported by the
    // EXPECT above and null goes back to the test.
    if (!scenario) return nullptr;
    Find("control/scenario_group")->GetChildren()->AddWidget(scenario);
    // Set once the scenario is in the tree and before the first frame. The scenario finds the
    // board and panels through this property and reports its end to it; without it the scenario
    // leaves them untouched.
    if (with_control) scenario->SetProperty("control_game", Variant(std::static_pointer_cast<IWidget>(control)));
    // Lets the recorder note in sender_dead whether the scenario was already dead when its finish
    // came in.
    control->watched = scenario;
    return scenario;
  }

  std::shared_ptr<TFinishRecorder> Recorder() { return FindAs<TFinishRecorder>("control"); }
  // Undoes the naming in Stage: index 98 leads to cell9_8.
  WidgetPtr BoardCell(int index) {
    return Find("control/grid/cells/cell" + std::to_string(index / 10) + "_" + std::to_string(index % 10));
  }
  // Gives "-" when the scenario is in no state, so a comparison fails with a readable text instead
  // of reading through null. The widget has to be a TStateScenario.
  std::string StateName(const WidgetPtr& scenario) {
    const auto* state = std::dynamic_pointer_cast<TStateScenario>(scenario)->CurrentState();
    return state ? state->Name : std::string("-");
  }
  double Left(const std::string& path) { return Find(path)->GetAnchorLeft(); }
  int Blackout() { return Find("bg_group/blackout")->GetTransparentLevel(); }

  // Stage offers appearing-cell templates for 10 by 10 and 1 by 7, the sizes the two start tests
  // use. The 5 by 5 test needs only falling cells, whose template name carries no size.
  int rows_ = 10;
  int cols_ = 10;
};

// The timeline after the entering frame is 300 ms of title, 100 x 15 = 1500 ms of cells, then the
// digits, which are over after another 1000 ms. Frames are cut to land just before or exactly on a
// change of state.
TEST_F(LevelScenariosTest, ALevelOpensWithItsTitleThenCellsPoppingInThenTheDigits) {
  Stage(100);
  const WidgetPtr scenario = Run("scenario_start_level");
  Frame();
  EXPECT_EQ(StateName(scenario), "show_level_name");
  EXPECT_FALSE(Find("control/grid/cells")->IsVisible());
  EXPECT_FALSE(Find("control/grid/digits")->IsVisible());
  EXPECT_TRUE(Find("control/timer")->IsPaused());
  const WidgetPtr title = scenario->FindWidget("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->GetProperty("LevelName").AsString(), "Lantern");
  // The template says "no", so a "yes" can only have been written by the scenario.
  EXPECT_EQ(title->GetProperty("InitVizualization").AsString(), "yes");

  // The title's 300 ms: the panels slide in by 150 ms, the blackout fades in over all of it.
  Frame(75);
  // 75 of 300 ms is a quarter of the state, and slides run at twice that pace: 500 + (20 - 500) x
  // 0.5 = 260.
  EXPECT_EQ(Left("control/timer"), 260);
  EXPECT_EQ(Left("control_tools/frame"), 160) << "the tool frame goes to its arrow_x";
  EXPECT_EQ(Left("hint_buttons"), 200);
  EXPECT_EQ(Find("control/points")->GetAnchorTop(), -47.5);
  // The fade adds 255 times the progress to the starting level and stops at 255: 40 + 255 x 0.25 =
  // 103.75 is rounded to 104. At half time the sum is 167.5, which goes to the even 168.
  EXPECT_EQ(Blackout(), 104);
  Frame(75);
  EXPECT_EQ(Left("control/timer"), 20);
  EXPECT_EQ(Left("control/errors"), 30);
  EXPECT_EQ(Left("control/nonogram_panel"), 40);
  EXPECT_EQ(Find("control/points")->GetAnchorTop(), 5);
  EXPECT_EQ(Blackout(), 168);
  Frame(150);
  EXPECT_EQ(Blackout(), 255);
  EXPECT_EQ(StateName(scenario), "show_cells");

  // 100 cells 15 ms apart, in child order.
  const WidgetCollectionPtr own = scenario->FindWidget("cells")->GetChildren();
  ASSERT_EQ(own->GetCount(), 100);
  EXPECT_EQ(own->GetWidgetByIndex(0)->GetName(), "appear0_0");
  // A negative currenttime is a wait. Cell i starts 15 x (i + 1) ms late, so even the first waits
  // one step and the hundredth waits the full 1500 ms.
  EXPECT_EQ(own->GetWidgetByIndex(0)->GetProperty("currenttime").AsInt(), -15);
  EXPECT_EQ(own->GetWidgetByIndex(99)->GetName(), "appear9_9");
  // The copy takes over its board cell's place, 99 x 2, through the template's anchor_left mark.
  EXPECT_EQ(own->GetWidgetByIndex(99)->GetAnchorLeft(), 198);
  EXPECT_EQ(own->GetWidgetByIndex(99)->GetProperty("currenttime").AsInt(), -1500);
  // 1490 ms is 10 short of the last cell's delay, so the state has to hold; the next 10 ms end it.
  Frame(1490);
  EXPECT_EQ(StateName(scenario), "show_cells");
  Frame(10);
  EXPECT_EQ(StateName(scenario), "show_digits");
  EXPECT_TRUE(Find("control/grid/digits")->IsVisible());
  // The board's cells stay hidden while the scenario's own copies stand in their places. They come
  // back with the finish, when the copies leave together with the scenario.
  EXPECT_FALSE(Find("control/grid/cells")->IsVisible());
  Frame(1000);
  EXPECT_EQ(Recorder()->finished, std::vector<std::string>{"scenario_start_level"});
  EXPECT_EQ(Recorder()->sender_dead, std::vector<bool>{false}) << "the control hears the finish first";
  EXPECT_TRUE(Find("control/grid/cells")->IsVisible());
  EXPECT_FALSE(Find("control/timer")->IsPaused());
  EXPECT_FALSE(Find("control/scenario_group/scenario_start_level")) << "dead and removed";
}

// Seven cells test the rounding: 1500 / 7 = 214.3 becomes 214, so the state lasts 7 x 214 = 1498
// ms and follows that sum, not the 1500 ms span.
TEST_F(LevelScenariosTest, SevenCellsPopIn214MillisecondsApartAndARoundStartsWithoutPanels) {
  rows_ = 1;
  cols_ = 7;
  Stage(7);
  const WidgetPtr scenario = Run("scenario_nonogram_start_round");
  // The first of these two frames only enters the title state, so 150 of its 300 ms have gone by
  // here, the moment at which a level's panels have reached their places.
  Frames(2, 150);
  EXPECT_EQ(Left("control/timer"), 500) << "no slide in a round";
  // Still the level given in Stage, where the start of a level would have reached 168 by now.
  EXPECT_EQ(Blackout(), 40);
  Frame(150);
  EXPECT_EQ(StateName(scenario), "show_cells");
  const WidgetCollectionPtr own = scenario->FindWidget("cells")->GetChildren();
  ASSERT_EQ(own->GetCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(own->GetWidgetByIndex(i)->GetProperty("currenttime").AsInt(), -(i + 1) * 214);
  Frame(1497);
  EXPECT_EQ(StateName(scenario), "show_cells");
  Frame(1);
  EXPECT_EQ(StateName(scenario), "show_digits") << "1498 ms in all";
}

TEST_F(LevelScenariosTest, ASolvedBoardPlaysItsFinalAnimationsByIndexThenSlidesOff) {
  // Every third cell empty; the first cell's duration (999) is not a full cell's.
  Stage(100, [](int i) { return i % 3 == 0 ? std::string("empty") : std::string("full"); });
  const WidgetPtr scenario = Run("scenario_end_level");
  Frame();
  EXPECT_EQ(StateName(scenario), "animate_cells");
  EXPECT_TRUE(Find("control/timer")->IsPaused());
  // The sample has both kinds near either end: 0, 3 and 99 are empty, 1, 2 and 98 are full. The
  // delay counts a cell's place among all cells, empty ones included, so cell 98 gets -8 x 98 =
  // -784.
  for (const int i : {0, 1, 2, 3, 98, 99}) {
    const WidgetPtr cell = BoardCell(i);
    if (i % 3 == 0) {
      EXPECT_FALSE(cell->IsVisible()) << i;
      // The unchanged text shows that an empty cell gets no animation at all. For cell 0 this is
      // the only way to tell, since its delay would be 0.
      EXPECT_EQ(cell->GetProperty("play_final_animation").AsString(), "none") << i;
    } else {
      EXPECT_EQ(cell->GetProperty("play_final_animation").AsInt(), -8 * i) << i;
    }
  }

  // Uses up the 1200 ms span of the animations; the state that follows lasts 800 ms.
  Frame(1200);
  EXPECT_EQ(StateName(scenario), "show_level_complete");
  EXPECT_FALSE(BoardCell(1)->IsVisible()) << "the full cells go";
  Frame(200);
  // A quarter of 800 ms is half of the slide, which puts the timer at 762. The points panel is
  // likewise halfway from -100 to -33.
  EXPECT_EQ(Left("control/timer"), 500 + (1024 - 500) * 0.5);
  EXPECT_EQ(Find("control/points")->GetAnchorTop(), -66.5);
  // Fading out counts from 255 and not from the staged 40: 255 x 0.75 = 191.25 is rounded to 191.
  EXPECT_EQ(Blackout(), 191);
  Frame(200);
  for (const char* panel : {"control/timer", "control/errors", "control/nonogram_panel", "control_tools/frame",
                            "hint_buttons"}) {
    EXPECT_EQ(Left(panel), 1024) << panel;
  }
  EXPECT_EQ(Find("control/points")->GetAnchorTop(), -33);
  EXPECT_EQ(Blackout(), 128) << "the blackout fades over the whole state";
  Frame(390);
  // At 790 of 800 ms, 255 x 0.0125 = 3.2 is left.
  EXPECT_EQ(Blackout(), 3);
  Frame(10);
  EXPECT_EQ(Blackout(), 0);
  EXPECT_EQ(StateName(scenario), "hide_cells");
  // Entering hide_cells does not yet end the scenario; the finish is reported on the following
  // frame.
  EXPECT_TRUE(Recorder()->finished.empty());
  Frame();
  EXPECT_EQ(Recorder()->finished, std::vector<std::string>{"scenario_end_level"});
}

// A cell's delay is a lead of 100 ms plus a step of 500 / 25 = 20 ms for each place in the falling
// order: 100 + 20 x 1 = 120 for the first, 100 + 20 x 25 = 600 for the last.
TEST_F(LevelScenariosTest, AFailedBoardDropsItsCellsLastFirst20MillisecondsApart) {
  rows_ = 5;
  cols_ = 5;
  Stage(25);
  const WidgetPtr scenario = Run("scenario_failed_level");
  Frame();
  EXPECT_EQ(StateName(scenario), "hide_cells");
  EXPECT_FALSE(Find("control/grid/cells")->IsVisible());
  EXPECT_FALSE(Find("control/grid/digits")->IsVisible());
  const WidgetPtr own = scenario->FindWidget("cells");
  EXPECT_TRUE(own->IsVisible());
  const WidgetCollectionPtr falling = own->GetChildren();
  ASSERT_EQ(falling->GetCount(), 25);
  // The name is that of index 24, since Stage names ten cells to a row although cols_ is 5 here.
  EXPECT_EQ(falling->GetWidgetByIndex(0)->GetName(), "fallcell2_4") << "the last-listed cell first";
  EXPECT_EQ(falling->GetWidgetByIndex(0)->GetProperty("delaytime").AsInt(), 120);
  EXPECT_EQ(falling->GetWidgetByIndex(1)->GetProperty("delaytime").AsInt(), 140);
  EXPECT_EQ(falling->GetWidgetByIndex(24)->GetName(), "fallcell0_0");
  EXPECT_EQ(falling->GetWidgetByIndex(24)->GetProperty("delaytime").AsInt(), 600);
  EXPECT_TRUE(falling->GetWidgetByIndex(0)->GetProperty("surface").IsInterface()) << "a picture of the cell";

  // The state lasts 600 + 250 ms; the slide ends halfway.
  Frame(425);
  EXPECT_EQ(Left("control/timer"), 1024);
  EXPECT_EQ(Blackout(), 128);
  // Brings the total to 849 of 850 ms, so the state must still be running. The last millisecond
  // takes the blackout to 0, and the frame after it reports the finish.
  Frame(424);
  EXPECT_TRUE(Recorder()->finished.empty());
  Frame(1);
  EXPECT_EQ(Blackout(), 0);
  Frame();
  EXPECT_EQ(Recorder()->finished, std::vector<std::string>{"scenario_failed_level"});
}

// Three cells for three outcomes: cell 0 is empty and gets hidden, cell 1 is full and stays, cell
// 2 is empty too but still has a change waiting in state_to_set. Hiding cell 2 at once would cut
// that change short.
TEST_F(LevelScenariosTest, TheFinalPictureHidesEmptyCellsButLeavesThoseFadingOutThemselves) {
  Stage(3, [](int i) { return i == 1 ? std::string("full") : std::string("empty"); });
  // Has to be written before the first frame, because that is when the scenario goes through the
  // cells.
  BoardCell(2)->SetProperty("state_to_set", Variant("invisible"));
  const WidgetPtr scenario = Run("scenario_show_final_picture");
  Frame();
  EXPECT_FALSE(BoardCell(0)->IsVisible());
  EXPECT_TRUE(BoardCell(1)->IsVisible());
  EXPECT_TRUE(BoardCell(2)->IsVisible()) << "its own clock hides it";
  EXPECT_TRUE(Find("control/timer")->IsPaused());
  Frame();
  EXPECT_EQ(Recorder()->finished, std::vector<std::string>{"scenario_show_final_picture"});
  EXPECT_EQ(Recorder()->sender_dead, std::vector<bool>{false});
  Frame();
  // A start scenario lets the timer run again when it finishes; this one must not, so the check
  // comes a frame after the finish.
  EXPECT_TRUE(Find("control/timer")->IsPaused()) << "the timer stays paused";
}

// With animations of 1000 ms on four cells the step is (1200 - 1000) / 4 = 50 ms, so cell 1 waits
// 50. Cell 0 is full here, so Stage gives it the same 1000 ms.
TEST_F(LevelScenariosTest, ARoundEndsWithItsAnimationsAndEveryFullCellGone) {
  Stage(4, [](int i) { return i < 2 ? std::string("full") : std::string("empty"); }, 1000);
  Run("scenario_nonogram_end_round");
  Frame();
  EXPECT_EQ(BoardCell(1)->GetProperty("play_final_animation").AsInt(), -50);
  // All four are hidden by the first frame, the two full ones included, although their animations
  // have only just been started.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(BoardCell(i)->IsVisible()) << i;
  Frame(1200);
  Frame();
  EXPECT_EQ(Recorder()->finished, std::vector<std::string>{"scenario_nonogram_end_round"});
}

TEST_F(LevelScenariosTest, WithoutAControlAScenarioRunsThroughAndEndsSilently) {
  Stage(4);
  const WidgetPtr scenario = Run("scenario_end_level", false);
  // With a control this scenario needs four such frames: one to enter, one each for the 1200 and
  // 800 ms states, and one to finish. The fifth is to spare.
  Frames(5, 1200);
  // The test's own pointer keeps the scenario readable after it has died.
  EXPECT_TRUE(scenario->IsDead());
  EXPECT_TRUE(Recorder()->finished.empty());
  EXPECT_EQ(BoardCell(0)->GetProperty("play_final_animation").AsString(), "none") << "it finds no widgets";
  EXPECT_EQ(Left("control/timer"), 500);
}

}  // namespace
}  // namespace qm
