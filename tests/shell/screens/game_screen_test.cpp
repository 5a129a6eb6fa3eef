/*
 * Tests how a game stacks its screens: which shows and closes are refused, when a parent gets a
 * closed screen's result, and how drawing, time, focus, clicks and the cursor follow the stack.
 * The main fixture starts a game from the two XML texts below, runs one frame and empties the
 * event log, so its tests begin with "main" alone on the stack. They act through Game() or through
 * window messages, then compare Stack(), the record of a screen and TakeEvents(). The fixture at
 * the end starts its own game with the plain GameScreen type.
 */
#include "shell/screens/game_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/param_collection.h"
#include "platform/messages.h"
#include "shell/cursors/cursor.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

using platform::VK_TAB;
using platform::WM_KEYUP;
using platform::WM_LBUTTONDOWN;

// The arrow's hot spot of 1,1 is what shifts its widget one pixel from the mouse in the last
// cursor test.
constexpr char kCursors[] =
    R"(<cursors default_cursor_name="arrow">)"
    R"(<cursor name="arrow" hotspotx="1" hotspoty="1"><widget type="test_group" name="arrow" width="4" height="4" color="$FFFF0000"/></cursor>)"
    R"(<cursor name="hand"><widget type="test_group" name="hand" width="4" height="4" color="$FF00FF00"/></cursor>)"
    "</cursors>";

// In "main" just "a" and "d" are both visible and tab stops, and just "d" takes clicks. The tests
// rely on these differences, on the dialog being smaller than the 640x480 screens, and on the 30
// ms fade that delays the closing of "fading".
constexpr char kScreens[] =
    "<gamescreens>"
    R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480">)"
    R"(<c type="test_control" name="a" visible="yes" tabstop="yes" mousestop="yes" anchor_left="10" anchor_top="10" width="20" height="20"/>)"
    R"(<c type="test_control" name="hidden" tabstop="yes" mousestop="yes" anchor_left="40" anchor_top="10" width="20" height="20"/>)"
    R"(<c type="test_control" name="plain" visible="yes" mousestop="yes" anchor_left="70" anchor_top="10" width="20" height="20"/>)"
    R"(<c type="test_control" name="d" visible="yes" tabstop="yes" mousestop="yes" handles_clicks="yes" anchor_left="100" anchor_top="10" width="20" height="20"/>)"
    "</window></gamescreen>"
    R"(<gamescreen name="dialog" type="TestScreen" cursor_name="hand"><window left="100" top="100" width="200" height="100">)"
    R"(<c type="test_control" name="keys" visible="yes" tabstop="yes" handles_keys="yes" width="20" height="20"/>)"
    R"(<c type="test_control" name="other" visible="yes" tabstop="yes" anchor_left="30" width="20" height="20"/>)"
    "</window></gamescreen>"
    R"(<gamescreen name="fading" type="TestScreen"><window left="100" top="100" width="200" height="100" fade_ms="30"/></gamescreen>)"
    R"(<gamescreen name="full" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
    "</gamescreens>";

ParamCollectionPtr Result(const std::string& value) {
  auto result = CreateObject<TParamCollection>();
  // The parent's record shows this text as the second half of its closed_children pair.
  result->SetParam("value", Variant(value));
  return result;
}

class GameScreenStackTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(Start(GameXml(R"(maings="main")", std::string(kCursors) + kScreens)));
    Frames(1);
    ASSERT_EQ(Stack(), "main");
    // Drops what the start logged, so that a test compares just the events it causes itself.
    TakeEvents();
  }
  bool Show(const std::string& name) { return Game()->ShowGameScreen(name, nullptr); }
  bool Close(const std::string& name, const std::string& value = "") {
    return Game()->CloseGameScreen(Screen(name), value.empty() ? nullptr : Result(value));
  }
  std::string CurrentCursor() const {
    const CursorPtr cursor = Game()->GetCursors()->GetCurrentCursor();
    return cursor ? cursor->GetName() : "";
  }
  int Draws(const std::string& screen) const { return Widget<TTestGroup>(screen, "")->draws; }
};

TEST_F(GameScreenStackTest, RefusesUndefinedAndStackedScreensAndClosesOnlyTheTop) {
  EXPECT_FALSE(Show("nowhere"));
  EXPECT_FALSE(Show("main"));
  EXPECT_FALSE(Show("MAIN")) << "names ignore letter case";
  EXPECT_EQ(Stack(), "main");

  ASSERT_TRUE(Show("dialog"));
  // "main" lies under the dialog, so the close is refused and the stack stays as it was.
  EXPECT_FALSE(Close("main"));
  EXPECT_EQ(Stack(), "main,dialog");
  EXPECT_TRUE(Close("dialog", "ok"));
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(Record("main").closed_children, (std::vector<std::pair<std::string, std::string>>{{"dialog", "ok"}}));
}

TEST_F(GameScreenStackTest, TheParentGetsTheResultOnceTheHideEffectIsOver) {
  ASSERT_TRUE(Show("fading"));
  Frames(5);
  // The close is accepted at once, but the screen keeps its place until its hide effect ends, and
  // the parent hears nothing before that.
  ASSERT_TRUE(Close("fading", "yes"));
  EXPECT_EQ(Stack(), "main,fading");
  EXPECT_TRUE(Record("main").closed_children.empty());
  Frames(5);
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(Record("main").closed_children, (std::vector<std::pair<std::string, std::string>>{{"fading", "yes"}}));
}

TEST_F(GameScreenStackTest, EachClosedScreenHandsOnItsOwnResult) {
  ASSERT_TRUE(Show("fading"));
  Frames(5);
  ASSERT_TRUE(Close("fading", "from fading"));
  // While it hides, a screen comes over it and closes at once.
  ASSERT_TRUE(Show("dialog"));
  ASSERT_TRUE(Close("dialog", "from dialog"));
  // "fading" is still on the stack, so it is the dialog's parent and gets the dialog's result
  // while its own is pending. With one result slot shared by the screens, "main" would later
  // receive the wrong text.
  EXPECT_EQ(Record("fading").closed_children,
            (std::vector<std::pair<std::string, std::string>>{{"dialog", "from dialog"}}));
  Frames(5);
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(Record("main").closed_children,
            (std::vector<std::pair<std::string, std::string>>{{"fading", "from fading"}}));
}

TEST_F(GameScreenStackTest, ACoveredScreenStillDrawsButStandsStill) {
  ASSERT_TRUE(Show("dialog"));
  // Taken after the dialog is shown, because "main" already had updates from the frame in SetUp.
  const std::size_t main_updates = Record("main").updates.size();
  const SurfacePtr surface = engine_->GetScreen();
  const int main_draws = Draws("main");
  Frames(3);
  Game()->Draw(surface);
  EXPECT_EQ(Record("main").updates.size(), main_updates) << "only the top screen gets time";
  // Three frames give three updates, so showing the dialog adds none of its own.
  EXPECT_EQ(Record("dialog").updates.size(), 3u);
  EXPECT_GT(Draws("main"), main_draws) << "a smaller dialog leaves it in view";

  ASSERT_TRUE(Show("full"));
  // The counters keep growing through the test, so they are read again before the next comparison.
  const int covered_draws = Draws("main");
  const int dialog_draws = Draws("dialog");
  // Drawing directly passes no time, which keeps the dialog's update count at 3 for the check at
  // the end.
  Game()->Draw(surface);
  EXPECT_EQ(Draws("main"), covered_draws) << "a full screen above hides it";
  EXPECT_EQ(Draws("dialog"), dialog_draws);
  EXPECT_GT(Draws("full"), 0);

  ASSERT_TRUE(Close("full"));
  Frames(1);
  // The 3 updates from before plus this one frame make 4, so the dialog got none while "full"
  // covered it.
  EXPECT_EQ(Record("dialog").updates.size(), 4u) << "the screen below runs again once the top is gone";
}

TEST_F(GameScreenStackTest, TabOnKeyUpCyclesTheVisibleTabStopsAndWraps) {
  // The first Tab goes from "a" to "d", passing "hidden", which is not visible, and "plain", which
  // is no tab stop. The second starts at the last stop and wraps to "a". The focused widget sees
  // the key before the focus moves.
  Message(WM_KEYUP, VK_TAB);
  Message(WM_KEYUP, VK_TAB);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"key:a", "blur:a", "focus:d", "key:d", "blur:d", "focus:a"}));
  Message(platform::WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"key:a"})) << "key-down does not move the focus";
}

TEST_F(GameScreenStackTest, AKeyTheFocusedWidgetHandlesKeepsTheFocus) {
  ASSERT_TRUE(Show("dialog"));
  // The first tab stop gets the focus before the screen reports itself shown, and "main" logs no
  // blur when it is covered.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"focus:keys", "shown:dialog"}));
  Message(WM_KEYUP, VK_TAB);
  // "other" is a visible tab stop too, so the focus would have moved there had "keys" not handled
  // the key.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"key:keys"}));
  ASSERT_TRUE(Close("dialog"));
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"blur:keys"}));
}

TEST_F(GameScreenStackTest, ClicksGoToTheMouseStopUnderThePointer) {
  struct Case {
    const char* what;
    TPoint point;
    bool handled;
  };
  // "d" covers x 100 to 120 and y 10 to 30, and "plain" covers x 70 to 90 in the same rows. Both
  // are mouse stops, so the result depends on whether the control handles the click.
  const Case cases[] = {
      {"a control that takes the click", {105, 15}, true},
      {"a control that does not", {75, 15}, false},
      {"no control", {300, 300}, false},
      {"outside the window", {700, 500}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game()->MouseMessage(WM_LBUTTONDOWN, c.point, 0), c.handled) << c.what;
  }
}

TEST_F(GameScreenStackTest, AScreenWithACursorSelectsItAndItsCloseRestoresTheOldOne) {
  EXPECT_EQ(CurrentCursor(), "arrow");
  ASSERT_TRUE(Show("dialog"));
  EXPECT_EQ(CurrentCursor(), "hand");
  ASSERT_TRUE(Show("full"));
  EXPECT_EQ(CurrentCursor(), "arrow") << "a screen naming no cursor shows the default one";
  ASSERT_TRUE(Close("full"));
  // The cursor goes back to that of the screen now on top, not to the default.
  EXPECT_EQ(CurrentCursor(), "hand");
  ASSERT_TRUE(Close("dialog"));
  EXPECT_EQ(CurrentCursor(), "arrow");
}

TEST_F(GameScreenStackTest, OnlyAHandledPressRestartsTheCursor) {
  const WidgetPtr cursor = Game()->GetCursors()->GetCurrentCursor()->GetWidget();
  engine_->SetCursorPos({50, 60});
  Frames(5);
  // Mouse 50,60 less the hot spot 1,1 puts the widget at 49,59.
  EXPECT_EQ(cursor->GetAnchorLeft(), 49) << "the hot spot sits at the mouse";
  EXPECT_EQ(cursor->GetAnchorTop(), 59);
  // A missing property reads as -1 and fails the next check. The clock must be above zero here, or
  // the final comparison with 0 would prove nothing.
  const int before = cursor->GetProperty("currenttime").TryInt().value_or(-1);
  ASSERT_GT(before, 0);
  // This press lands on "plain", which does not handle it, so the clock keeps its value; the next
  // one lands on "d" and sets it back to 0.
  Game()->MouseMessage(WM_LBUTTONDOWN, {75, 15}, 0);
  EXPECT_EQ(cursor->GetProperty("currenttime").TryInt(), before);
  Game()->MouseMessage(WM_LBUTTONDOWN, {105, 15}, 0);
  EXPECT_EQ(cursor->GetProperty("currenttime").TryInt(), 0);
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

class GameScreenRootTest : public GameFixture {};

TEST_F(GameScreenRootTest, TheToolkitsEffectGroupIsEveryScreensRoot) {
  ASSERT_TRUE(Start(GameXml(R"(maings="main")",
                            "<gamescreens>"
                            R"(<gamescreen name="main" type="GameScreen"><window left="10" top="20"><widgets>)"
                            R"(<widget type="test_control" name="box" visible="yes" width="30" height="40"/>)"
                            "</widgets></window></gamescreen>"
                            R"(<gamescreen name="dialog" type="GameScreen"><window/></gamescreen>)"
                            "</gamescreens>")));
  Frames(1);
  ASSERT_EQ(Stack(), "main");
  const WidgetPtr root = Screen("main")->GetWindowWidget();
  ASSERT_TRUE(root);
  // The window element names no type, so this shows which class the screen picks for its root by
  // itself.
  EXPECT_EQ(GetRegisteredTypeName(*std::dynamic_pointer_cast<TAbstractObject>(root)), "appearance_effect_widget");
  EXPECT_TRUE(root->IsVisible());
  // The window gives a position but no size, so the size comes from its content: 10 + 30 = 40 on
  // the right and 20 + 40 = 60 at the bottom.
  EXPECT_EQ(Screen("main")->GetRect(), (TRect{10, 20, 40, 60}));
  EXPECT_TRUE(Screen("main")->GetWindow()->FindWidget("box"));
  ASSERT_TRUE(Game()->ShowGameScreen("dialog", nullptr));
  ASSERT_TRUE(Game()->CloseGameScreen(Screen("dialog"), nullptr));
  EXPECT_EQ(Stack(), "main") << "without a hide effect the screen leaves at once";
}

}  // namespace
}  // namespace qm::testing
