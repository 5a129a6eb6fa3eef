/*
 * Tests a loader screen that unloads one list of resources and loads another, one name per frame,
 * while its clock moves towards TotalUpdates. StartWith builds a game with resources present from
 * the start and others loaded on demand, and ShowLoader passes the two lists as parameters of the
 * screen. The tests then run frames and compare the event log, the screen clock and which of the
 * loader's two pictures is visible.
 */
#include "shell/splash/step_loaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

// "progress" starts visible and "image_loaded" does not; the loader swaps them when it is done.
// The second lies at x 100 to 110, where the click of a later test lands.
constexpr char kLoaderWindow[] =
    R"(<window width="640" height="480">)"
    R"(<p type="test_group" name="progress" visible="yes" width="10" height="10"/>)"
    R"(<l type="test_control" name="image_loaded" mousestop="yes" handles_clicks="yes" click_code="1" anchor_left="100" width="10" height="10"/>)"
    "</window>";

class StepLoaderTest : public GameFixture {
 protected:
  void StartWith(const std::string& loader_attributes, const std::vector<std::string>& loaded,
                 const std::vector<std::string>& on_demand) {
    const std::string present = WriteResources("present.xml", loaded);
    // Marked as loaded on demand, so these stay unloaded at the start and their load events belong
    // to the loader.
    const std::string later = WriteResources("later.xml", on_demand, true);
    const std::string xml = GameXml(
        R"(maings="main")",
        R"(<resourcefiles><resourcefile name="present" filename=")" + present + R"(" loadmode="synch"/>)"
        R"(<resourcefile name="later" filename=")" + later + R"(" loadmode="synch"/></resourcefiles>)"
        "<gamescreens>"
        R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
        R"(<gamescreen name="loader" type="TestResourceLoad" )" + loader_attributes + ">" + kLoaderWindow +
        "</gamescreen></gamescreens>");
    ASSERT_TRUE(Start(xml));
    Frames(1);
    ASSERT_EQ(Stack(), "main");
    TakeEvents();
  }
  void ShowLoader(const std::string& unload_list, const std::string& load_list) {
    auto params = CreateObject<TParamCollection>();
    // An empty unload list is left out of the parameters, while the load list is passed even when
    // empty, because that is a case under test.
    if (!unload_list.empty()) params->SetParam("unload_list", Variant(unload_list));
    params->SetParam("load_list", Variant(load_list));
    ASSERT_TRUE(Game()->ShowGameScreen("loader", params));
  }
  int ScreenTime() const {
    return static_cast<int>(Screen("loader")->GetWindowWidget()->GetProperty("currenttime").TryInt().value_or(-1));
  }
  WidgetPtr LoaderWidget(const std::string& name) const { return Screen("loader")->GetWindow()->FindWidget(name); }
};

TEST_F(StepLoaderTest, EachStepLoadsOneResourceAndTheLastTakesWhatTheTotalLeaves) {
  struct Case {
    const char* what;
    const char* load_list;
    std::vector<int> screen_times;
    std::vector<std::string> events;
  };
  // A total of 200 over three names gives a rounded step of 67: the clock shows 67, then 134, and
  // the last step takes the remaining 66 to reach 200. An unknown name still uses up a step, so
  // "nothing;x" gives 100 and 200 with a single load event.
  const Case cases[] = {
      {"three steps", "x;y;z", {67, 134, 200}, {"shown:loader", "load:x", "load:y", "load:z"}},
      {"one step", "y", {200}, {"shown:loader", "load:y"}},
      {"an unknown name", "nothing;x", {100, 200}, {"shown:loader", "load:x"}},
  };
  StartWith(R"(TotalUpdates="200")", {}, {"x", "y", "z"});
  for (const Case& c : cases) {
    ShowLoader("", c.load_list);
    std::vector<int> times;
    for (std::size_t i = 0; i < c.screen_times.size(); ++i) {
      Frames(1);
      times.push_back(ScreenTime());
    }
    EXPECT_EQ(times, c.screen_times) << c.what;
    EXPECT_EQ(TakeEvents(), c.events) << c.what;
    EXPECT_TRUE(LoaderWidget("progress")->IsVisible()) << c.what;
    // The pictures change in the frame after the last load, not in the same one.
    Frames(1);
    EXPECT_FALSE(LoaderWidget("progress")->IsVisible()) << c.what;
    EXPECT_TRUE(LoaderWidget("image_loaded")->IsVisible()) << c.what;
    // The loader must leave the stack, as a screen already on it cannot be shown again for the
    // next case.
    ASSERT_TRUE(Game()->CloseGameScreen(Screen("loader"), nullptr));
  }
}

TEST_F(StepLoaderTest, ShortTotalsNeverRunTheScreenClockBackwards) {
  // 5 over eight names rounds to 1 per step, so seven steps already reach 7 and the rest for the
  // last would be 5 - 7 = -2. The clock must not follow that backwards, and at one per step it
  // stays within 8.
  StartWith(R"(TotalUpdates="5")", {}, {"a", "b", "c", "d", "e", "f", "g", "h"});
  ShowLoader("", "a;b;c;d;e;f;g;h");
  int previous = 0;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    EXPECT_GE(ScreenTime(), previous) << "step " << i;
    previous = ScreenTime();
  }
  EXPECT_LE(previous, 8);
}

TEST_F(StepLoaderTest, UnloadsWhatTheLoadListLacksAndKeepsWhatItShares) {
  StartWith("", {"x", "y"}, {"z"});
  ShowLoader("x;y", "y;z");
  Frames(3);
  // "y" is in both lists and so causes no event at all; "x" goes before "z" comes.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"shown:loader", "unload:x", "load:z"}));
}

TEST_F(StepLoaderTest, AnEmptyLoadListUnloadsAndFinishesAtOnce) {
  StartWith("", {"x", "y"}, {});
  ShowLoader("x;y;unknown", "");
  // With nothing to load, one frame does the unloading and the change of pictures. The unknown
  // name passes without an event.
  Frames(1);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"shown:loader", "unload:x", "unload:y"}));
  EXPECT_TRUE(LoaderWidget("image_loaded")->IsVisible());
  Click(105, 5);
  EXPECT_EQ(Stack(), "main") << "a click on the finished picture closes the loader";
}

TEST_F(StepLoaderTest, ClosesItselfWhenToldTo) {
  StartWith(R"(close_after_load="yes")", {}, {"x"});
  ShowLoader("", "x");
  // The first frame loads "x", the second closes the screen.
  Frames(2);
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(Record("main").closed_children, (std::vector<std::pair<std::string, std::string>>{{"loader", "-"}}));
}

}  // namespace
}  // namespace qm::testing
