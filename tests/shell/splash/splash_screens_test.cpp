/*
 * Tests two kinds of splash screen: one that moves a progress bar while resources load and then
 * waits for a button, and one that is built anew at every showing. Both tests start a game from
 * their own XML. The first watches the loading through the on_load hook of the shell log, the
 * second changes a widget between two showings and compares it with its successor.
 */
#include "shell/splash/splash_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/cursors/cursor.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

class SplashScreenTest : public GameFixture {};

TEST_F(SplashScreenTest, TheProgressBarStepsOncePerFrameUntilLoadingEndsThenWaitsForTheButton) {
  const std::string splash_files = WriteResources("splash.xml", {"picture"});
  const std::string asynch = WriteResources("asynch.xml", {"a1", "a2", "a3"});
  // TotalUpdates is 4, so one step moves the bar by 1/4. The three asynch entries take it to 0.25,
  // 0.5 and 0.75, and it ends there rather than at 1.
  const std::string xml = GameXml(
      R"(splashgs="splash" maings="main")",
      R"(<cursors default_cursor_name="arrow"><cursor name="arrow"/><cursor name="busy"/></cursors>)"
      R"(<resourcefiles><resourcefile name="splash" filename=")" + splash_files + R"(" loadmode="synch"/>)"
      R"(<resourcefile name="asynch" filename=")" + asynch + R"(" loadmode="asynch"/></resourcefiles>)"
      "<gamescreens>"
      R"(<gamescreen name="splash" type="TestSplashProgress" wait_button_name="go" TotalUpdates="4" cursor_name="busy">)"
      R"(<window width="640" height="480">)"
      R"(<g type="test_group" name="image_loading" visible="yes"><p type="test_group" name="progress" extraparams="\\position=0"/></g>)"
      R"(<g type="test_group" name="image_loaded"/>)"
      R"(<b type="test_control" name="go" mousestop="yes" handles_clicks="yes" click_code="1" width="20" height="20"/>)"
      "</window></gamescreen>"
      R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
      "</gamescreens>");
  std::vector<double> positions;
  // The hook has to be in place before the game starts, or loads could pass unseen. It samples the
  // bar at the moment an entry loads.
  TShellLog::Current().on_load = [&](const std::string& name) {
    // Skips "picture", which belongs to the splash screen's own resources; the asynch entries
    // start with "a".
    if (name[0] != 'a') return;
    positions.push_back(Widget<IWidget>("splash", "image_loading/progress")->GetProperty("position").TryFloat().value_or(-1));
  };
  ASSERT_TRUE(Start(xml));
  Frames(1);
  // One nested frame before each entry: the bar has moved once per entry.
  EXPECT_EQ(positions, (std::vector<double>{0.25, 0.5, 0.75}));
  EXPECT_EQ(Stack(), "splash");
  // When loading ends the two groups change places, and the button, which the XML does not mark
  // visible, appears.
  EXPECT_FALSE(Widget<IWidget>("splash", "image_loading")->IsVisible());
  EXPECT_TRUE(Widget<IWidget>("splash", "image_loaded")->IsVisible());
  EXPECT_TRUE(Widget<IWidget>("splash", "go")->IsVisible());
  EXPECT_EQ(Game()->GetCursors()->GetCurrentCursor()->GetName(), "arrow") << "loading done: the default cursor";
  // These frames load nothing, so a bar driven by frames alone would move on from 0.75.
  Frames(3);
  EXPECT_DOUBLE_EQ(Widget<IWidget>("splash", "image_loading/progress")->GetProperty("position").TryFloat().value_or(-1),
                   0.75) << "the bar stands still once loaded";

  TakeEvents();
  // The button is 20x20 at the window's corner, so 5,5 hits it.
  Click(5, 5);
  EXPECT_EQ(Stack(), "main");
  // The order matters: the splash screen's picture is unloaded after the next screen has been
  // shown.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"click:go", "shown:main", "unload:picture"}));
}

TEST_F(SplashScreenTest, ASelfRefreshingScreenStartsFromItsDefinitionAtEveryShowing) {
  ASSERT_TRUE(Start(GameXml(R"(maings="main")",
                            "<gamescreens>"
                            R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
                            R"(<gamescreen name="fresh" type="TestSelfRefresh"><window width="100" height="100">)"
                            R"(<c type="test_control" name="box" visible="yes" anchor_left="5"/></window></gamescreen>)"
                            "</gamescreens>")));
  Frames(1);
  ASSERT_TRUE(Game()->ShowGameScreen("fresh", nullptr));
  // Holding this pointer keeps the old widget alive, so the new one cannot get the same address
  // and the comparison below is sound.
  const WidgetPtr first = Widget<IWidget>("fresh", "box");
  // Both changes differ from the XML, so a screen that reused its old widgets would show 50 and an
  // invisible box.
  first->SetAnchorLeft(50);
  first->SetVisible(false);
  ASSERT_TRUE(Game()->CloseGameScreen(Screen("fresh"), nullptr));
  ASSERT_TRUE(Game()->ShowGameScreen("fresh", nullptr));
  const WidgetPtr second = Widget<IWidget>("fresh", "box");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetAnchorLeft(), 5);
  EXPECT_TRUE(second->IsVisible());
  EXPECT_EQ(second->GetOwner(), std::dynamic_pointer_cast<IWidgetOwner>(Screen("fresh")->GetWindowWidget()))
      << "the new widgets hang in the screen again";
}

}  // namespace
}  // namespace qm::testing
