/*
 * Starts a game with each listed mix of logo and splash screens and follows it until the main
 * screen is up. The game's XML is assembled from the case, and a hook on resource loading notes
 * which screens were open at each load. The recorded events and the stack snapshots then prove the
 * order: synchronous resources, the custom settings' resource, the logo's end, the asynchronous
 * resources, and main. Closing must be refused during loading and allowed afterwards.
 */
#include "shell/game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// The wait button is part of the splash screen's XML, so wait_button has an effect only together
// with splash. In the same way hide_effect adds a fade only to the logo and splash screens that
// are present.
struct TStartCase {
  const char* what;
  bool logo;
  bool splash;
  bool wait_button;
  bool hide_effect;
};

// GoogleTest finds this by its name and prints the description in place of the struct's raw bytes.
void PrintTo(const TStartCase& c, std::ostream* os) { *os << c.what; }

class GameStartTest : public GameFixture, public ::testing::WithParamInterface<TStartCase> {};

// The text starts with a space because it is appended directly after another attribute.
std::string Fade(bool on) { return on ? R"( fade_ms="30")" : ""; }

TEST_P(GameStartTest, RunsLogoSplashAndMainInTurn) {
  const TStartCase c = GetParam();
  const std::string synch = WriteResources("synch.xml", {"s1"});
  const std::string asynch = WriteResources("asynch.xml", {"a1", "a2"});
  const std::string settings = WriteGameFile(
      "settings.xml",
      R"(<settings><commands><command name="c" type="load_resource_command" groupname="custom">)"
      R"(<storage_string><resources><content><resource type="TestResource" name="custom"/></content>)"
      R"(</resources></storage_string></command></commands></settings>)",
      true);
  std::string screens;
  if (c.logo) {
    screens += R"(<gamescreen name="logo" type="TestSplashLogos"><window width="640" height="480")" +
               Fade(c.hide_effect) + R"(><s type="test_signal" name="sequence" at="50" code="10"/></window></gamescreen>)";
  }
  if (c.splash) {
    screens += std::string(R"(<gamescreen name="splash" type="TestSplash")") +
               (c.wait_button ? R"( wait_button_name="wait")" : "") + R"(><window width="640" height="480")" +
               Fade(c.hide_effect) + ">" +
               (c.wait_button ? R"(<b type="test_control" name="wait" visible="yes" mousestop="yes" handles_clicks="yes" click_code="1" anchor_left="100" anchor_top="100" width="50" height="20"/>)"
                              : "") +
               "</window></gamescreen>";
  }
  screens += R"(<gamescreen name="main" type="TestScreen"><window width="640" height="480"/></gamescreen>)";
  // The logo and splash are named here in every case, even when their screens are left out above,
  // so the start must also cope with names that have no screen.
  const std::string xml = GameXml(
      R"(splashlogosgs="logo" splashgs="splash" maings="main")",
      R"(<custom_settings><custom_setting name="s" filename=")" + settings + R"("/></custom_settings>)"
      R"(<resourcefiles><resourcefile name="synch" filename=")" + synch + R"(" loadmode="synch"/>)"
      R"(<resourcefile name="asynch" filename=")" + asynch + R"(" loadmode="asynch"/></resourcefiles>)"
      "<gamescreens>" + screens + "</gamescreens>");

  // Both starting values would fail the checks below, so a hook that never sees a2 cannot pass
  // unnoticed.
  int splash_draws_at_load = -1;
  bool close_allowed_while_loading = true;
  TShellLog::Current().on_load = [&](const std::string& name) {
    // Joins the resource and the open screens, so "a2@splash" means a2 was loaded under the splash
    // and "s1@" that no screen was open yet.
    TShellLog::Add(name + "@" + Stack());
    if (name == "a2") {
      if (c.splash) splash_draws_at_load = Widget<TTestGroup>("splash", "")->draws;
      close_allowed_while_loading = Game()->CloseQuery();
    }
  };
  ASSERT_TRUE(Start(xml)) << c.what;
  // Taking the events here separates what Start loaded from what the later frames load.
  const std::vector<std::string> at_start = TakeEvents();
  EXPECT_TRUE(Has(at_start, "s1@")) << c.what;
  EXPECT_TRUE(Has(at_start, c.logo ? "custom@logo" : "custom@")) << c.what;

  Frames(40);
  const std::vector<std::string> loading = TakeEvents();
  EXPECT_TRUE(Has(loading, c.splash ? "a2@splash" : "a2@")) << c.what;
  EXPECT_FALSE(close_allowed_while_loading) << c.what;
  if (c.splash) {
    EXPECT_GT(splash_draws_at_load, 0) << c.what;
  }
  if (c.logo) {
    // The frame that removes the logo does nothing else; the next one starts the loading.
    const auto gone = std::find_if(snapshots.begin(), snapshots.end(),
                                   [](const std::string& stack) { return stack.find("logo") == std::string::npos; });
    // Both iterators are checked before they are read, since the run might end with the logo still
    // open or with no snapshot after its removal.
    ASSERT_NE(gone, snapshots.end()) << c.what;
    EXPECT_EQ(*gone, "") << c.what;
    ASSERT_NE(gone + 1, snapshots.end()) << c.what;
    EXPECT_NE(*(gone + 1), "") << c.what;
  } else {
    // Without a logo no frame is spent on removing it, so the very first one must already put a
    // screen up.
    EXPECT_NE(snapshots.front(), "") << c.what;
  }

  if (c.splash && c.wait_button) {
    EXPECT_EQ(Stack(), "splash") << c.what;
    // The button covers 50 by 20 pixels from (100, 100), so this point is on it. Until the click
    // the splash must stay, even though loading has finished.
    Click(110, 105);
    Frames(10);
  }
  EXPECT_EQ(Stack(), "main") << c.what;
  EXPECT_TRUE(Game()->CloseQuery()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EveryStartUp, GameStartTest,
    ::testing::Values(TStartCase{"nothing but the main screen", false, false, false, false},
                      TStartCase{"logo", true, false, false, false},
                      TStartCase{"splash", false, true, false, false},
                      TStartCase{"logo and splash", true, true, false, false},
                      TStartCase{"splash with a wait button", false, true, true, false},
                      TStartCase{"logo, splash with a wait button", true, true, true, false},
                      TStartCase{"logo hiding", true, false, false, true},
                      TStartCase{"splash hiding", false, true, false, true},
                      TStartCase{"logo and splash hiding", true, true, false, true},
                      TStartCase{"splash with a wait button hiding", false, true, true, true},
                      TStartCase{"everything", true, true, true, true}),
    [](const ::testing::TestParamInfo<TStartCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique. "logo hiding" becomes "logo_hiding", so descriptions that differ only in
      // punctuation would clash.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace qm::testing
