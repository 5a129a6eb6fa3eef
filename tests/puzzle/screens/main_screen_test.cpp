/*
 * Runs the main screen over the game's first screen and checks which screens it opens, with which
 * parameters, and what it stores for the player. StartMain sets up players and progress before the
 * screen is shown, because showing it already greets the current player or asks for a new one.
 * From there a test presses buttons or closes the top screen with a result, and the main screen
 * reacts to that result. Expectations are read from the log, the screen stack, the player's
 * progress and the saved players loaded afresh.
 */
#include "puzzle/screens/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "engine/text/language.h"
#include "puzzle/levels/level_def_ref.h"
#include "shell/profiles/user_profile_collection.h"
#include "tests/puzzle/screen_test_support.h"
#include "widgets/widget_collection.h"

namespace qm::testing {
namespace {

constexpr char kMain[] = "GS_Main";

// The backdrop fills 1024 by 768 in one colour, so a picture of the screen can be checked by size
// and pixel. The child "left_over" is there to be removed: a test expects "scenario_group" to be
// empty after the showing. Of the two levels, rome_1 carries a DisplayName, which the level list
// must give back.
std::string MainScreen() {
  const std::string levels =
      R"(<levels><level level="japan_1"><properties><param name="filename" value="levels\japan_1.xml"/></properties></level>)"
      R"(<level level="rome_1"><properties><param name="DisplayName" value="Arch"/></properties></level></levels>)";
  const std::string widgets =
      WidgetXml("test_box", "backdrop", R"(width="1024" height="768" color="$FF336699")") +
      WidgetXml("test_box", "welcome_message", R"(extraparams="\text_utf8=")") +
      WidgetXml("test_command_recorder", "medallion") +
      WidgetXml("group_widget", "scenario_group", "", WidgetXml("test_box", "left_over")) +
      WidgetXml("test_box", "button_start") + WidgetXml("test_box", "button_exit");
  return ScreenXml(kMain, "QuillamoreGameScreenMain", widgets, levels);
}

// "GS_History" and "GS_Map" log how they are shown; so do the screens the main screen opens.
std::string MainGame() {
  std::string screens = MainScreen();
  for (const std::string name : {"GS_History", "GS_Map", "GS_Tutorial", "GS_NewUser", "GS_BonusEnabled", "GS_Quit",
                                 "GS_HighScores", "GS_Game"}) {
    screens += PlainScreenXml(name);
  }
  return screens;
}

class MainScreenTest : public PuzzleScreenFixture {
 protected:
  // The strings loaded in StartMain are cleared here, so that they don't reach the next test.
  void TearDown() override {
    Languages().ClearStrings();
    PuzzleScreenFixture::TearDown();
  }

  // The main screen shown over the game's first screen, to players Names (Current the current
  // one, "" none).
  void StartMain(const std::vector<std::string>& names, const std::string& current,
                 std::initializer_list<std::pair<const char*, const char*>> progress = {}) {
    StartGame(MainGame());
    // After the start, which selects the game's language.
    Languages().LoadLanguageStorage(
        LoadStorageFromText(R"(<language><strings><string name="welcome">Welcome, %username%!</string></strings></language>)"));
    // Players must exist before the screen is shown: it reads the current one while showing, and
    // opens GS_NewUser if there is none.
    const auto profiles = Game()->GetUserProfiles();
    for (const std::string& name : names) profiles->AddProfile(name);
    // SetProgress needs a current player, so Progress values are ignored when Current is "".
    if (!current.empty()) {
      profiles->SetCurrentProfile(current);
      for (const auto& [key, value] : progress) SetProgress(key, value);
    }
    ASSERT_TRUE(Game()->ShowGameScreen(kMain, nullptr));
    Frames(1);
  }

  // Sends code 1 from the button, then runs a frame so that a screen opened by it is shown and
  // logged.
  void Press(const std::string& button) {
    Event(kMain, button, 1);
    Frames(1);
  }
  std::string Welcome() const { return Find(kMain, "welcome_message")->GetProperty("text_utf8").AsString(); }
  // The current player's value as the saved players hold it.
  std::string SavedProgress(const std::string& key) const {
    // A fresh collection holds nothing but what was saved, so a change made just in memory doesn't
    // show up here. A missing current player gives "<unset>" too, unlike in Progress.
    auto profiles = CreateObject<TUserProfileCollection>();
    profiles->Load(engine_.get());
    const UserProfilePtr current = profiles->GetCurrentProfile();
    const ParamPtr param = current ? current->GetParams()->FindParam(key) : nullptr;
    return param ? param->GetValue().AsString() : "<unset>";
  }
};

// The list must be the very object that the screen holds, not an equal copy. The medallion gets
// one command, code 16 with nil parameters.
TEST_F(MainScreenTest, PublishesItsLevelListAndGreetsThePlayerWithTheMedallionRefreshed) {
  StartMain({"Ann", "Bob"}, "Bob");
  const auto list = Game()->GetParam("level_def_refs").AsInterface<IQuillamoreLevelDefRefCollection>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list, std::dynamic_pointer_cast<TQuillamoreGameScreenMain>(Screen(kMain))->Levels());
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->FindLevelDefRef("rome_1")->GetDisplayName(), "Arch");
  EXPECT_EQ(Welcome(), "Welcome, Bob!");
  // This also empties the log of everything else, so it can be asked about the medallion just
  // once.
  EXPECT_EQ(Log("medallion"), "medallion 16 -");
  EXPECT_EQ(Find(kMain, "scenario_group")->GetChildren()->GetCount(), 0);
  EXPECT_EQ(Stack(), "main,GS_Main");
}

// show_history decides which screen the button opens. It is unset at first, so the history opens,
// and it turns to "yes" while the history is still up. Closing the history brings the map without
// parameters and the tutorial above it. A later press finds "yes" and goes straight to the map,
// now with a picture and show_scroll.
TEST_F(MainScreenTest, TheFirstStartOpensTheHistoryThenTheMapAndTheTutorialAfterEveryLaterStartTheMap) {
  StartMain({"Ann"}, "Ann");
  Log();
  Press("button_start");
  EXPECT_EQ(Log("show"), "show GS_History surface=<object>,show_scroll=yes");
  EXPECT_EQ(Progress("show_history"), "yes");
  Game()->CloseGameScreen(Screen("GS_History"), nullptr);
  Frames(2);
  EXPECT_EQ(Log("show"), "show GS_Map -; show GS_Tutorial tutorial_part=part1");
  EXPECT_EQ(Stack(), "main,GS_Main,GS_Map,GS_Tutorial");

  // The first call closes the tutorial, the second the map, which leaves GS_Main on top.
  CloseTop(nullptr);
  CloseTop(nullptr);
  Log();
  Press("button_start");
  EXPECT_EQ(Log("show"), "show GS_Map surface=<object>,show_scroll=yes");
}

// show_history is preset to "yes" so that one press leads to the map. The log would show the
// picture as "<object>", hence the look into shown_with.
TEST_F(MainScreenTest, TheStartButtonHandsOnAPictureOfTheMainScreen) {
  StartMain({"Ann"}, "Ann", {{"show_history", "yes"}});
  Press("button_start");
  EXPECT_EQ(Stack(), "main,GS_Main,GS_Map");
  const auto map = std::dynamic_pointer_cast<TShowLogger>(Screen("GS_Map"));
  const auto picture = map->shown_with->GetParamValue("surface", Variant()).AsInterface<ISurface>();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 1024);
  EXPECT_EQ(picture->GetHeight(), 768);
  // Row 700, column 1000 lies near the far corner of the 1024 by 768 picture, so a picture that
  // stopped short would fail here. The value is the backdrop's $FF336699.
  EXPECT_EQ(picture->GetScanLine(700)[1000], 0xFF336699u);
}

// show_history is unset, so the history still comes first; tutorial_passed affects what follows
// it. Without it the log would also have "show GS_Tutorial tutorial_part=part1".
TEST_F(MainScreenTest, AfterTheHistoryAPlayerWhoPassedTheTutorialGetsOnlyTheMap) {
  StartMain({"Ann"}, "Ann", {{"tutorial_passed", "yes"}});
  Press("button_start");
  Log();
  CloseTop(nullptr);
  Frames(1);
  EXPECT_EQ(Log("show"), "show GS_Map -");
}

TEST_F(MainScreenTest, APendingBonusNoticeShowsOnceWhenTheMapCloses) {
  StartMain({"Ann"}, "Ann", {{"show_history", "yes"}, {"new_bonus_levels_enabled", "yes"}});
  Press("button_start");
  // The group was emptied when the screen was shown, so a new widget is put in while the map is
  // up. It must be gone again once the map has closed.
  Find(kMain, "scenario_group")->GetChildren()->AddWidget(CreateObject<TGroupWidget>());
  Log();
  CloseTop(nullptr);
  EXPECT_EQ(Log("show"), "show GS_BonusEnabled -");
  // Read from the saved players: a flag reset just in memory would bring the notice back after the
  // next start of the game.
  EXPECT_EQ(SavedProgress("new_bonus_levels_enabled"), "no");
  EXPECT_EQ(Find(kMain, "scenario_group")->GetChildren()->GetCount(), 0);
  // Closes the notice, opens the map again and closes it. The log covers all three steps and holds
  // the map's showing alone, so the notice did not return.
  CloseTop(nullptr);
  Press("button_start");
  CloseTop(nullptr);
  EXPECT_EQ(Log("show"), "show GS_Map surface=<object>,show_scroll=yes");
}

// A result without user_name leaves the game without a player, so the same screen opens again. A
// result with one ends the loop.
TEST_F(MainScreenTest, WithoutAPlayerTheNewPlayerScreenOpensUntilOneIsMade) {
  StartMain({"Ann"}, "");
  EXPECT_EQ(Log("show"), "show GS_NewUser Necessary=True");
  EXPECT_EQ(Stack(), "main,GS_Main,GS_NewUser");

  CloseTop(MakeParams({{"button", Variant("cancel")}}));
  EXPECT_EQ(Log("show"), "show GS_NewUser Necessary=True");
  EXPECT_EQ(Progress("show_history"), "<no player>");

  // An existing player's name makes that player current, and the players are saved.
  CloseTop(MakeParams({{"user_name", Variant("Ann")}}));
  EXPECT_EQ(Log("show"), "");
  EXPECT_EQ(Stack(), "main,GS_Main");
  EXPECT_EQ(Welcome(), "Welcome, Ann!");
  auto saved = CreateObject<TUserProfileCollection>();
  saved->Load(engine_.get());
  // One saved player means that the existing Ann was chosen and no second Ann was added.
  EXPECT_EQ(saved->GetCount(), 1);
  ASSERT_TRUE(saved->GetCurrentProfile());
  EXPECT_EQ(saved->GetCurrentProfile()->GetName(), "Ann");
}

TEST_F(MainScreenTest, ANewNameMakesANewCurrentPlayerAndTheExitButtonAsksToQuit) {
  StartMain({}, "");
  CloseTop(MakeParams({{"user_name", Variant("Cleo")}}));
  EXPECT_EQ(Welcome(), "Welcome, Cleo!");
  // "<unset>" rather than "<no player>" shows that Cleo is current and has no progress yet.
  EXPECT_EQ(Progress("show_history"), "<unset>");
  Log();
  Press("button_exit");
  EXPECT_EQ(Log("show"), "show GS_Quit -");
  CloseTop(nullptr);
  // A finished game's result goes on to the score table.
  ASSERT_TRUE(Game()->ShowGameScreen("GS_Game", nullptr));
  Frames(1);
  Log();
  // GS_Game was opened right over the main screen, so its result arrives there and must go on to
  // the score table unchanged.
  CloseTop(MakeParams({{"score", Variant(12)}}));
  EXPECT_EQ(Log("show"), "show GS_HighScores score=12");
}

}  // namespace
}  // namespace qm::testing
