/*
 * Runs whole frames of a game to check two things: that the screen stack survives changes made
 * while resources load, and that drawing follows the stack's order. The first test hooks the load
 * of each resource and shows or closes screens from there, with further frames running between the
 * loads. The second builds three overlapping screens with a cursor and compares the drawn picture
 * with a stored one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/surface/surface.h"
#include "platform/messages.h"
#include "shell/game/game.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

// Wraps a text as a close result. The text comes back in the closed_children record of the screen
// below, where a close without a result is recorded as "-".
ParamCollectionPtr Result(const std::string& value) {
  auto result = CreateObject<TParamCollection>();
  result->SetParam("value", Variant(value));
  return result;
}

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

class GameFramesTest : public GameFixture {};

// Loading under the splash runs whole frames inside an update: screens shown and closed from
// inside those frames, and input arriving meanwhile, leave a consistent stack.
TEST_F(GameFramesTest, ScreensShownAndClosedInsideNestedFramesLeaveNothingDangling) {
  // Each name is a point at which the hook can act, and names without an action, such as a3 and
  // a8, leave room for nested frames in between.
  const std::string asynch = WriteResources("asynch.xml", {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"});
  const std::string xml = GameXml(
      R"(splashgs="splash" maings="main")",
      R"(<resourcefiles><resourcefile name="asynch" filename=")" + asynch + R"(" loadmode="asynch"/></resourcefiles>)"
      "<gamescreens>"
      R"(<gamescreen name="splash" type="TestSplash"><window width="640" height="480" fade_ms="20"/></gamescreen>)"
      R"(<gamescreen name="dialog" type="TestScreen"><window left="10" top="10" width="100" height="100" fade_ms="10">)"
      R"(<c type="test_control" name="c" visible="yes" tabstop="yes" mousestop="yes" width="50" height="50"/></window></gamescreen>)"
      R"(<gamescreen name="other" type="TestSelfRefresh"><window width="50" height="50"/></gamescreen>)"
      R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
      "</gamescreens>");
  // The hook is called in the middle of loading, so the calls in it change the stack while an
  // outer update is still under way.
  TShellLog::Current().on_load = [this](const std::string& name) {
    const std::shared_ptr<TGame> game = Game();
    if (name == "a1") {
      game->ShowGameScreen("dialog", nullptr);
      // Input that the next nested steps deliver to the dialog.
      headless_.window->Inject({platform::WM_KEYUP, platform::VK_TAB, 0});
      // The dialog's window starts at (10, 10) and is 100 by 100, so the point (20, 20) lies
      // inside it and the press reaches its control c.
      headless_.window->Inject({platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PackPoint(20, 20)});
    }
    // The dialog hides over the nested frame before a4.
    if (name == "a2") game->CloseGameScreen(Screen("dialog"), Result("dialog"));
    // The same screen is shown and closed twice, first with a result and then without, so that
    // reuse of a screen within one loading is covered too.
    if (name == "a4") game->ShowGameScreen("other", nullptr);
    if (name == "a5") game->CloseGameScreen(Screen("other"), Result("other"));
    if (name == "a6") game->ShowGameScreen("other", nullptr);
    if (name == "a7") game->CloseGameScreen(Screen("other"), nullptr);
  };
  ASSERT_TRUE(Start(xml));
  Frames(30);
  EXPECT_EQ(Stack(), "main");
  // The splash was beneath each of these screens, so it must be told of all three closings, in the
  // order they happened.
  EXPECT_EQ(Record("splash").closed_children,
            (std::vector<std::pair<std::string, std::string>>{{"dialog", "dialog"}, {"other", "other"}, {"other", "-"}}));
  EXPECT_TRUE(Has(TakeEvents(), "click:c")) << "the nested steps delivered the input";
  EXPECT_FALSE(Game()->IsLoading());
}

TEST_F(GameFramesTest, DrawsScreensBottomFirstSkipsCoveredOnesAndTheCursorLast) {
  // The main screen has the same 64 by 48 size as "beneath" and hides it completely. The dialog
  // covers columns 24 to 55 and rows 8 to 27, leaving the main screen visible around it.
  const std::string xml = GameXml(
      R"(maings="beneath")",
      R"(<params><param name="ScreenWidth" value="64"/><param name="ScreenHeight" value="48"/></params>)"
      R"(<cursors><cursor name="arrow" hotspotx="1" hotspoty="1"><widget type="test_group" name="arrow" width="4" height="3" color="$FFFFE000"/></cursor></cursors>)"
      "<gamescreens>"
      R"(<gamescreen name="beneath" type="TestScreen"><window width="64" height="48" color="$FFC02020"/></gamescreen>)"
      R"(<gamescreen name="main" type="TestScreen"><window width="64" height="48" color="$FF2040A0">)"
      R"(<c type="test_control" name="c" visible="yes" anchor_left="4" anchor_top="30" width="12" height="12" color="$FFFFFFFF"/>)"
      "</window></gamescreen>"
      R"(<gamescreen name="dialog" type="TestScreen"><window left="24" top="8" width="32" height="20" color="$FF30A040">)"
      R"(<c type="test_control" name="c" visible="yes" anchor_left="2" anchor_top="2" width="6" height="6" color="$FF101010"/>)"
      "</window></gamescreen></gamescreens>");
  ASSERT_TRUE(Start(xml));
  Frames(1);
  ASSERT_TRUE(Game()->ShowGameScreen("main", nullptr));
  ASSERT_TRUE(Game()->ShowGameScreen("dialog", nullptr));
  engine_->SetCursorPos({41, 21});
  Frames(1);
  const WidgetPtr cursor = Game()->GetCursors()->GetCurrentCursor()->GetWidget();
  // Set after the last frame, so that no further update comes between these positions and the
  // drawing. Rounded, the 4 by 3 cursor covers columns 40 to 43 and rows 21 to 23. That is inside
  // the dialog, so it is visible only if it is drawn after the dialog.
  cursor->SetAnchorLeft(40.5);  // rounds half to even: 40
  cursor->SetAnchorTop(20.6);   // 21

  const SurfacePtr surface = CreateObject<TSurface>();
  surface->SetSize(64, 48);
  // Every pixel gets a known value first, so the picture depends on the drawing alone.
  for (int y = 0; y < 48; ++y) {
    std::uint32_t* line = surface->GetScanLine(y);
    std::fill(line, line + 64, 0xFF000000u);
  }
  // The counter already includes the frame in which "beneath" was the only screen, so only its
  // change across Draw tells whether it was skipped.
  const int beneath_draws = Widget<TTestGroup>("beneath", "")->draws;
  Game()->Draw(surface);
  EXPECT_EQ(Widget<TTestGroup>("beneath", "")->draws, beneath_draws) << "covered entirely by main";
  ExpectGoldenPicture(*surface, "game_stack");
}

}  // namespace
}  // namespace qm::testing
