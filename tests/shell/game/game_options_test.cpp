/*
 * Checks how options travel between the options file, the game file, the engine and the window. At
 * start the options file wins over the game file, and the stored options it lacks are filled in
 * from there. Later the Alt keys change options in the running game, and the tests compare the
 * engine's value, the game's parameter and the file. A test that needs an existing options file
 * must write it before Start.
 */
#include <gtest/gtest.h>

#include <string>

#include "config_keys.h"
#include "engine/options/global_options.h"
#include "platform/messages.h"
#include "shell/game/game.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

using platform::KF_ALT_DOWN;

constexpr char kMainAndQuit[] =
    "<gamescreens>"
    R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)"
    R"(<gamescreen name="quit" type="TestScreen"><window left="200" top="200" width="200" height="80"/></gamescreen>)"
    "</gamescreens>";

std::string Params(const std::string& params) { return "<params>" + params + "</params>"; }

// What the options file holds, read afresh.
std::string StoredOption(const std::string& name) {
  // A new object is made for each call, so the answer reflects what was written to disk. An option
  // that is not in the file comes back as an empty text, which keeps it apart from "<unreadable>"
  // for a failed read.
  TGlobalOptions file(kOptionsFileName, config::kOptionsKey);
  return file.Get(name).value_or("<unreadable>");
}

class GameOptionsTest : public GameFixture {};

TEST_F(GameOptionsTest, TheOptionsFileBeatsTheGameFileAndLearnsWhatItLacks) {
  {
    // The inner block ends this object's life before Start, so that the game reads the finished
    // file with no second object alive.
    TGlobalOptions file(kOptionsFileName, config::kOptionsKey);
    ASSERT_TRUE(file.Set("FullScreenMode", "yes"));
  }
  // The three parameters cover three outcomes: FullScreenMode "no" loses to the stored "yes",
  // MusicVolume 55 is copied into the file, and level stays a game parameter only.
  ASSERT_TRUE(Start(GameXml(R"(maings="main")",
                            Params(R"(<param name="FullScreenMode" value="no"/><param name="MusicVolume" value="55"/>)"
                                   R"(<param name="level" value="3"/>)") +
                                kMainAndQuit)));
  EXPECT_EQ(Game()->GetParam("FullScreenMode").AsString(), "yes");
  EXPECT_EQ(engine_->GetOption("FullScreenMode").AsString(), "yes");
  EXPECT_TRUE(headless_.window->IsFullScreen());
  EXPECT_EQ(StoredOption("MusicVolume"), "55") << "a missing option gets the game file's value";
  EXPECT_EQ(engine_->GetOption("MusicVolume").AsString(), "55");
  EXPECT_EQ(StoredOption("level"), "") << "only the stored options go to the file";
  EXPECT_TRUE(engine_->GetOption("level").IsEmpty()) << "a game parameter is no engine option";
}

TEST_F(GameOptionsTest, TheGameFilesScreenSizeOpensTheWindow) {
  ASSERT_TRUE(Start(GameXml(R"(maings="main")",
                            Params(R"(<param name="ScreenWidth" value="800"/><param name="ScreenHeight" value="600"/>)") +
                                kMainAndQuit)));
  EXPECT_EQ(headless_.window->ClientWidth(), 800);
  EXPECT_EQ(headless_.window->ClientHeight(), 600);
}

TEST_F(GameOptionsTest, AltWithEnterFAndRTogglesStoresAndApplies) {
  struct Case {
    const char* what;
    char key;
    const char* option;
  };
  // Both cases of F act on the same option in turn, so ShowFPS is turned on by the first and off
  // again by the second.
  const Case cases[] = {
      {"Enter", '\r', "FullScreenMode"},
      {"F", 'F', "ShowFPS"},
      {"f", 'f', "ShowFPS"},
      {"R", 'r', "ShowRects"},
  };
  ASSERT_TRUE(Start(GameXml(R"(maings="main")", kMainAndQuit)));
  Frames(1);
  for (const Case& c : cases) {
    const std::string before = engine_->GetOption(c.option).AsString();
    Message(platform::WM_SYSCHAR, static_cast<std::uintptr_t>(c.key), KF_ALT_DOWN);
    const std::string after = engine_->GetOption(c.option).AsString();
    // Any value other than "yes" counts as off, including the empty one of an option never set, so
    // the first press always gives "yes".
    EXPECT_EQ(after, before == "yes" ? "no" : "yes") << c.what;
    EXPECT_EQ(Game()->GetParam(c.option).AsString(), after) << c.what;
  }
  EXPECT_EQ(StoredOption("FullScreenMode"), "yes");
  EXPECT_TRUE(headless_.window->IsFullScreen()) << "the display follows at once";
  EXPECT_EQ(StoredOption("ShowFPS"), "") << "not a stored option";
  // A false return leaves the key to others, even though Alt is down.
  EXPECT_FALSE(Game()->KeyMessage(platform::WM_CHAR, 'x', KF_ALT_DOWN)) << "other letters are the screen's";
}

TEST_F(GameOptionsTest, AltF4OpensTheQuitScreenAndASecondOneEndsTheProgram) {
  ASSERT_TRUE(Start(GameXml(R"(maings="main" closequerygs="quit")", kMainAndQuit)));
  Frames(1);
  // With the screen named by closequerygs not yet open, Alt+F4 only shows it. The same key pressed
  // while it is on top ends the program, which takes some steps to be seen.
  Message(platform::WM_SYSKEYDOWN, platform::VK_F4, KF_ALT_DOWN);
  Frames(1);
  EXPECT_EQ(Stack(), "main,quit");
  EXPECT_FALSE(engine_->IsQuitting());
  Message(platform::WM_SYSKEYDOWN, platform::VK_F4, KF_ALT_DOWN);
  Steps(5);
  EXPECT_TRUE(engine_->IsQuitting());
}

}  // namespace
}  // namespace qm::testing
