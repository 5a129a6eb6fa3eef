/*
 * Tests settings files whose commands alter a game as it starts: they set parameters and engine
 * options, change widget properties and add widgets. StartWithSettings writes such a file,
 * enciphered if a key is given, and starts a game that refers to it. The table test does this once
 * per case, checks the effect and then runs a frame to see that "main" still opens. The last test
 * gives the game a different key from the one the file was written with.
 */
#include "shell/settings/custom_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/cipher.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

// Two widgets share the name "box": the one in the panel starts at 1, the window's own at 2. The
// anchor therefore tells which of them a command has reached.
constexpr char kScreens[] =
    "<gamescreens>"
    R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480">)"
    R"(<g type="test_group" name="panel" visible="yes"><c type="test_control" name="box" anchor_left="1"/></g>)"
    R"(<c type="test_control" name="box" anchor_left="2"/>)"
    "</window></gamescreen></gamescreens>";

class CustomSettingsTest : public GameFixture {
 protected:
  // Starts a game whose one settings file holds Commands, enciphered with Key when not empty.
  void StartWithSettings(const std::string& commands, const std::string& key = "",
                         const std::string& game_key = "") {
    // The table test starts several games in one test body, so a running engine is shut down and
    // the headless platform replaced before the next start.
    if (engine_) {
      engine_->Done();
      headless_ = platform::THeadless{};
    }
    const std::string text = "<settings><commands>" + commands + "</commands></settings>";
    const std::string file = WriteGameFile("settings.xml", key.empty() ? text : EncryptToHexText(text, key), true);
    // The game gets the file's own key unless the caller passes another one, which is how a
    // mismatch is set up.
    const std::string given_key = game_key.empty() ? key : game_key;
    ASSERT_TRUE(Start(GameXml(R"(maings="main")",
                              R"(<custom_settings><custom_setting name="s" filename=")" + file + R"(" key=")" +
                                  given_key + R"("/></custom_settings>)" + kScreens)));
  }
  // Paths here use a slash between names, while the widgetname of a command uses a backslash.
  double Anchor(const std::string& path) { return Widget<IWidget>("main", path)->GetAnchorLeft(); }
};

TEST_F(CustomSettingsTest, CommandsChangeTheGameOnceItStarts) {
  struct Case {
    const char* what;
    std::string commands;
    std::string key;
    std::function<void()> check;
  };
  // Commands are told apart by name, so the cases that need several commands to run give each its
  // own name.
  const Case cases[] = {
      {"two commands without a name: only the first",
       R"(<command type="param_command" paramname="first" value="1"/>)"
       R"(<command type="param_command" paramname="second" value="2"/>)",
       "",
       [this] {
         EXPECT_EQ(Game()->GetParam("first").AsString(), "1");
         EXPECT_TRUE(Game()->GetParam("second").IsEmpty());
       }},
      {"a parameter that is an engine option",
       R"(<command name="w" type="param_command" paramname="ScreenWidth" value="800"/>)", "",
       [this] { EXPECT_EQ(engine_->GetOption("ScreenWidth").AsString(), "800"); }},
      {"a property of a child by a\\b",
       R"(<command name="c" type="widget_change_property_value_command" gamescreenname="main")"
       R"( widgetname="panel\box" paramname="anchor_left" value="33"/>)",
       "",
       [this] {
         // The panel's box moves from 1 to 33, while the box of the same name outside the panel
         // must keep its 2.
         EXPECT_EQ(Anchor("panel/box"), 33);
         EXPECT_EQ(Anchor("box"), 2) << "the window's own box stays";
       }},
      {"a widget that replaces the child of its name",
       R"(<command name="add" type="add_widget_command" gamescreenname="main" parent_widget_name="panel">)"
       R"(<storage_string><c type="test_control" name="box" anchor_left="77"/></storage_string></command>)",
       "",
       [this] {
         const WidgetPtr panel = Widget<IWidget>("main", "panel");
         // The panel began with one child, so a count of 1 together with the anchor 77 shows a
         // replacement rather than an addition.
         EXPECT_EQ(panel->GetChildren()->GetCount(), 1);
         EXPECT_EQ(Anchor("panel/box"), 77);
         // The added widget must be owned by the panel, as a child loaded with the screen would
         // be.
         EXPECT_EQ(Widget<IWidget>("main", "panel/box")->GetOwner(), std::dynamic_pointer_cast<IWidgetOwner>(panel));
       }},
      {"a missing screen, widget or parent",
       R"(<command name="1" type="widget_change_property_value_command" gamescreenname="nowhere" widgetname="box" paramname="anchor_left" value="9"/>)"
       R"(<command name="2" type="widget_change_property_value_command" gamescreenname="main" widgetname="panel\nothing" paramname="anchor_left" value="9"/>)"
       R"(<command name="3" type="widget_change_property_value_command" gamescreenname="main" widgetname="box\deeper" paramname="anchor_left" value="9"/>)"
       R"(<command name="4" type="add_widget_command" gamescreenname="main" parent_widget_name="nothing"><storage_string><c type="test_control" name="new"/></storage_string></command>)"
       R"(<command name="5" type="add_widget_command" gamescreenname="main" parent_widget_name="panel"><storage_string><c type="unknown" name="new"/></storage_string></command>)"
       R"(<command name="6" type="no_such_command"/>)"
       R"(<command name="7" type="param_command" paramname="after" value="yes"/>)",
       "",
       [this] {
         // Commands 1 to 3 find no target, 4 finds no parent, 5 names an unknown widget type and 6
         // an unknown command type. The widgets must be as they were, with anchors 2 and 1 and a
         // single child in the panel. Command 7 stands last, so its parameter proves that none of
         // the failures ended the run.
         EXPECT_EQ(Anchor("box"), 2);
         EXPECT_EQ(Anchor("panel/box"), 1);
         EXPECT_EQ(Widget<IWidget>("main", "panel")->GetChildren()->GetCount(), 1);
         EXPECT_EQ(Game()->GetParam("after").AsString(), "yes") << "the other commands still run";
       }},
      {"an enciphered file with its key", R"(<command name="p" type="param_command" paramname="secret" value="kept"/>)",
       "b7c2d9e4f1a3b5c6d8e0f2a4b6",
       [this] { EXPECT_EQ(Game()->GetParam("secret").AsString(), "kept"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithSettings(c.commands, c.key);
    // The check comes before the first frame, so the commands must have taken effect by the time
    // the start returns.
    c.check();
    Frames(1);
    EXPECT_EQ(Stack(), "main");
  }
}

TEST_F(CustomSettingsTest, AFileThatDoesNotDecipherAppliesNothing) {
  // The file is written with the first key and the game is given the second. The start itself must
  // still succeed, since the helper asserts it; just the commands are lost.
  StartWithSettings(R"(<command name="p" type="param_command" paramname="secret" value="kept"/>)",
                    "b7c2d9e4f1a3b5c6d8e0f2a4b6", "0000000000000000000000000a");
  EXPECT_TRUE(Game()->GetParam("secret").IsEmpty());
  Frames(1);
  EXPECT_EQ(Stack(), "main");
}

}  // namespace
}  // namespace qm::testing
