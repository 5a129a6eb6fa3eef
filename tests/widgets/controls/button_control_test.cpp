/*
 * Drives a button through mouse messages, cursor positions and frames, and checks its actions,
 * click sound, pictures, hover and saved keys. What a click causes is read from recorders: the
 * screen's events and calls, a script in place of the desktop launcher, and a sound library that
 * notes every call. These records outlive a single case, so tests that run several cases clear
 * them before each one. Hover and the matching picture are updated by the frame, so a cursor move
 * has to be followed by one before it shows.
 */
#include "widgets/controls/button_control.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "platform/messages.h"
#include "tests/engine/runtime/test_game.h"
#include "tests/engine/sound/recording_sound_backend.h"
#include "tests/support/scratch_folder.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_KEYDOWN;
using platform::WM_KEYUP;
using platform::WM_LBUTTONDBLCLK;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MBUTTONDBLCLK;
using platform::WM_MBUTTONDOWN;
using platform::WM_MBUTTONUP;
using platform::WM_MOUSEMOVE;
using platform::WM_MOUSEWHEEL;
using platform::WM_RBUTTONDBLCLK;
using platform::WM_RBUTTONDOWN;
using platform::WM_RBUTTONUP;

// A screen whose launcher writes what it opens into a file and whose sound library records
// every call, with the click sound loaded.
class ButtonControlTest : public WidgetScreenTest {
 protected:
  // The launcher and the sound library are put into headless_ before the base SetUp, and engine_
  // is used only after it. A test that needs another launcher has to keep this order.
  void SetUp() override {
    const std::filesystem::path opener = folder_.path("opener.sh");
    // The script appends each of its arguments as a line to the file "opened" in its own folder,
    // which it finds through $0. Appending keeps the results of several launches.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened\"\n";
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    headless_.launcher = std::make_shared<platform::TDesktopLauncher>(opener.string());
    headless_.sound = sound_;
    WidgetScreenTest::SetUp();
    const std::string click = WriteGameFile("click.wav", "click sample", true);
    engine_->LoadResources(
        LoadStorageFromText(R"(<resources><content><resource name="click" type="SoundResource" file=")" + click +
                            R"("/></content></resources>)"),
        "buttons", false);
    // Drops the calls recorded while starting up and loading, so that counting begins at zero.
    sound_->TakeCalls();
  }

  // What the launcher opened, once its children have ended.
  std::vector<std::string> Opened() {
    // waitpid with -1 waits for any child of the process and fails once none is left, which ends
    // the loop. Reading the file earlier could miss lines that a script is still writing.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    std::vector<std::string> lines;
    // If nothing was opened the file does not exist; the stream then fails at once and the list
    // stays empty.
    std::ifstream in(folder_.path("opened"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Taking the calls also empties the record, so each call counts only the sounds since the
  // previous one.
  int SoundsPlayed() {
    const std::vector<std::string> calls = sound_->TakeCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.rfind("ChannelPlay(", 0) == 0;
    }));
  }

  // Press and release at (X, Y).
  void Click(int x, int y) {
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
  }

  // The cursor at a point of the screen surface.
  void CursorAt(int x, int y) { engine_->SetCursorPos({x, y}); }

  ScratchFolder folder_;
  // The fixture keeps its own pointer to the library handed to the engine, so tests can read the
  // calls the engine made.
  std::shared_ptr<RecordingSoundBackend> sound_ = std::make_shared<RecordingSoundBackend>();
};

// All three pictures start out visible, so the button itself must hide the two that do not apply.
// Their colours differ so that the expected images can tell them apart.
constexpr char kPictures[] =
    R"(<widget type="test_box" name="image_normal" visible="yes" width="20" height="12" color="$FF3070C0"/>)"
    R"(<widget type="test_box" name="image_selected" visible="yes" width="20" height="12" color="$FFF0C030"/>)"
    R"(<widget type="test_box" name="image_disabled" visible="yes" width="20" height="12" color="$FF808080"/>)";

// A window with a panel, a label and the button at (10, 10), 20 x 12.
std::string Screen(const std::string& button_attributes, const std::string& pictures = kPictures) {
  // The attributes are inserted as they are into the button's tag, so they must be valid XML.
  // Nothing here enables the button; a test that wants it enabled has to pass enabled="yes". The
  // button covers x 10 to 29 and y 10 to 21, well clear of the panel at (40, 30).
  return std::string(R"(<widget type="group_widget" name="root" visible="yes" mousestop="yes"><widgets>)") +
         R"(<widget type="test_box" name="panel" visible="yes" anchor_left="40" anchor_top="30" width="8" height="8"/>)" +
         R"(<widget type="ButtonControl" name="btn" visible="yes" mousestop="yes" anchor_left="10" anchor_top="10" width="20" height="12" )" +
         button_attributes + "><widgets>" + pictures + "</widgets>" +
         R"(<sounds><sound name="sound_buttonclick" resourcename="click"/></sounds></widget></widgets></widget>)";
}

// Joins the names of all visible children, so a second picture left showing changes the result and
// fails the comparison.
std::string Shown(const WidgetPtr& button) {
  std::string names;
  const WidgetCollectionPtr children = button->GetChildren();
  for (int i = 0; i < children->GetCount(); ++i) {
    const WidgetPtr child = children->GetWidgetByIndex(i);
    if (child->IsVisible()) names += child->GetName();
    // A child must be paused exactly while it is hidden. If both flags agree, the added words make
    // the comparison fail.
    if (child->IsVisible() == child->IsPaused()) names += "(paused as shown)";
  }
  return names;
}

TEST_F(ButtonControlTest, AReleaseOverTheButtonRunsItsActionOrReportsTheClick) {
  const std::string manual = folder_.path("manual.txt");
  // Gives the run_file case an existing file to open.
  std::ofstream(manual) << "read me";
  struct Case {
    const char* what;
    std::string attributes;
    std::vector<std::string> screen_calls;
    std::vector<TRecordedEvent> events;
    std::vector<std::string> opened;
    bool panel_visible = true;
  };
  // Parameters start with a backslash each, so "\level=3\Mode=easy" arrives as LEVEL=3 and
  // MODE=easy: names in upper case, values unchanged. In the last action, "../panel" climbs from
  // the button to the root and down to its sibling, and both listed properties must change.
  const Case cases[] = {
      {"close the screen, in mixed case", R"(actiontype="CloseGameScreen")", {"CloseGameScreen(testscreen)"}, {}, {}},
      {"show a screen with parameters named in upper case, valued as texts",
       R"(actiontype="showgamescreen" gamescreenname="options" GSParams="\level=3\Mode=easy")",
       {"ShowGameScreen(options) LEVEL=3 MODE=easy"}, {}, {}},
      {"show a screen without parameters", R"(actiontype="ShowGameScreen" gamescreenname="options")",
       {"ShowGameScreen(options)"}, {}, {}},
      {"show without a screen name does nothing", R"(actiontype="showgamescreen" GSParams="\level=3")", {}, {}, {}},
      {"open a URL", R"(actiontype="url" url="https://example.org/help")", {}, {}, {"https://example.org/help"}},
      {"run a file", R"(actiontype="run_file" file_to_run=")" + manual + "\"", {}, {}, {manual}},
      {"change properties through paths", R"(actiontype="change_props" props_to_change="\../panel/visible=false\../panel/anchor_left=12")", {}, {},
       {}, false},
      {"no action: the click event", "", {}, {{"btn", evClick}}, {}},
      {"an unknown action: the click event", R"(actiontype="jump")", {}, {{"btn", evClick}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script only ever appends, so the file of the previous case has to go, along with the
    // recorded events and calls.
    std::filesystem::remove(folder_.path("opened"));
    screen_->events.clear();
    screen_->ScreenOwner()->calls.clear();
    // Loading the screen anew also puts the panel back to visible at 40, which the case that
    // changes it would otherwise spoil for the next ones.
    Load(Screen(R"(enabled="yes" )" + c.attributes));
    Frame();
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 15, 15));
    EXPECT_TRUE(screen_->ScreenOwner()->calls.empty() && screen_->events.empty()) << "nothing before the release";
    // The button starts at (10, 10) and is 20 x 12, so its last pixel is (29, 21).
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 29, 21)) << "the bottom-right corner is on the button";
    EXPECT_EQ(screen_->ScreenOwner()->calls, c.screen_calls);
    EXPECT_EQ(screen_->events, c.events);
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(Find("panel")->IsVisible(), c.panel_visible);
    // The two properties are changed by the same action, so one flag in the table stands for both.
    EXPECT_EQ(Find("panel")->GetAnchorLeft(), c.panel_visible ? 40 : 12);
    EXPECT_EQ(screen_->GetCapture(), nullptr);
  }
}

TEST_F(ButtonControlTest, PressingMovingOffAndReleasingDoesNothing) {
  Load(Screen(R"(enabled="yes")"));
  Frame();
  const auto button = FindAs<TButtonControl>("btn");
  // The press captures the mouse. That is why the release at (50, 40), outside the button, still
  // reaches it and is accepted, but ends the press without a click.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 15, 15));
  EXPECT_EQ(screen_->GetCapture(), button);
  EXPECT_TRUE(button->IsPressed());
  Mouse(WM_MOUSEMOVE, 50, 40);
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 50, 40));
  EXPECT_TRUE(screen_->events.empty());
  EXPECT_EQ(screen_->GetCapture(), nullptr);
  EXPECT_FALSE(button->IsPressed());
  // The capture has ended, so this release finds no press to complete, even though it is over the
  // button.
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, 15, 15)) << "a release without a press is not the button's";
  EXPECT_TRUE(screen_->events.empty());
}

TEST_F(ButtonControlTest, OnlyAcceptedLeftPressesCountAndPlayTheClick) {
  struct Case {
    const char* what;
    const char* attributes;
    std::uint32_t down;
    bool accepted;
  };
  const Case cases[] = {
      {"an enabled button, left button", R"(enabled="yes")", WM_LBUTTONDOWN, true},
      {"a disabled button", "", WM_LBUTTONDOWN, false},
      {"the right button", R"(enabled="yes")", WM_RBUTTONDOWN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_->events.clear();
    // The empty attributes of the second case leave the button disabled.
    Load(Screen(c.attributes));
    Frame();
    // Clears the record so that only sounds caused by the press are counted.
    sound_->TakeCalls();
    EXPECT_EQ(Mouse(c.down, 15, 15), c.accepted);
    EXPECT_EQ(SoundsPlayed(), c.accepted ? 1 : 0);
    EXPECT_EQ(FindAs<TButtonControl>("btn")->IsPressed(), c.accepted);
    // Both buttons are released whichever one went down, so no press carries over into the next
    // case.
    Mouse(WM_LBUTTONUP, 15, 15);
    Mouse(WM_RBUTTONUP, 15, 15);
    EXPECT_EQ(SoundsPlayed(), 0) << "the release plays nothing";
    EXPECT_EQ(screen_->events.size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(screen_->GetFocus(), nullptr) << "the button takes no focus";
  }
}

TEST_F(ButtonControlTest, ThePictureFollowsTheCursorOnEveryTickAndTheEnabledFlag) {
  Load(Screen(""));
  const auto button = FindAs<TButtonControl>("btn");
  // The cursor is placed off the button before the first frame, so hover cannot affect the first
  // pictures.
  CursorAt(50, 40);
  Frame();
  EXPECT_EQ(Shown(button), "image_disabled") << "the picture shows as soon as the button is attached";
  ExpectPicture("button/disabled");

  button->SetProperty("enabled", Variant(true));
  EXPECT_EQ(Shown(button), "image_normal") << "enabling shows the picture at once";
  Frame();
  ExpectFullRedrawEqual();
  ExpectPicture("button/normal");

  // This point lies on the button, yet the picture waits for the frame.
  CursorAt(20, 16);
  EXPECT_EQ(Shown(button), "image_normal") << "moving the cursor alone changes nothing until the tick";
  Frame();
  EXPECT_EQ(Shown(button), "image_selected");
  EXPECT_TRUE(button->IsHover());
  ExpectFullRedrawEqual();
  ExpectPicture("button/selected");

  button->SetEnabled(false);
  EXPECT_EQ(Shown(button), "image_disabled");
  Frame();
  button->SetEnabled(true);
  EXPECT_EQ(Shown(button), "image_selected") << "under the cursor, enabling shows the selected picture at once";
  // The cursor then leaves the button, but while paused it no longer reacts to the frames, so the
  // selected picture stays.
  button->SetPaused(true);
  CursorAt(50, 40);
  Frames(2);
  EXPECT_EQ(Shown(button), "image_selected") << "a paused button keeps its last picture";
}

TEST_F(ButtonControlTest, MissingPicturesFallBackToTheNormalOne) {
  // The only picture is marked invisible, so the button has to show it itself, both under the
  // cursor and when disabled.
  Load(Screen(R"(enabled="yes")",
              R"(<widget type="test_box" name="image_normal" visible="no" width="20" height="12" color="$FF3070C0"/>)"));
  const auto button = FindAs<TButtonControl>("btn");
  CursorAt(15, 15);
  Frame();
  EXPECT_TRUE(button->IsHover());
  EXPECT_EQ(Shown(button), "image_normal");
  button->SetEnabled(false);
  EXPECT_EQ(Shown(button), "image_normal");
}

TEST_F(ButtonControlTest, TheMaskDecidesTheHoverToo) {
  // The mask is 5 x 5 in the button's top-left corner, covering 10 to 14 in both directions. It
  // works although it is invisible. The point (25, 18) is on the button but outside the mask, (12,
  // 12) is inside both.
  Load(Screen(R"(enabled="yes" maskwidget="shape")",
              std::string(kPictures) + R"(<widget type="test_box" name="shape" visible="no" width="5" height="5"/>)"));
  const auto button = FindAs<TButtonControl>("btn");
  CursorAt(25, 18);
  Frame();
  EXPECT_FALSE(button->IsHover()) << "outside the mask";
  CursorAt(12, 12);
  Frame();
  EXPECT_TRUE(button->IsHover());
}

TEST_F(ButtonControlTest, TheKeysAreSavedOnlyWhenSetWithTheActionInLowerCase) {
  Load(Screen(R"(actiontype="ShowGameScreen" gamescreenname="options" GSParams="\a=1")"));
  const auto storage = CreateStorage("widget");
  // The cast to a reference throws std::bad_cast if the button is not persistent, so the test
  // fails rather than saving nothing.
  storage->SaveObject(dynamic_cast<IPersistent&>(*Find("btn")));
  const std::string xml = storage->GetXmlText().value_or("");
  // The action was given in mixed case and comes back in lower case, while the parameters keep
  // their text as written.
  EXPECT_NE(xml.find(R"(actiontype="showgamescreen")"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(GSParams="\a=1")"), std::string::npos) << xml;
  // Keys that were never set must be absent altogether, not saved as empty attributes.
  EXPECT_EQ(xml.find("props_to_change"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("file_to_run"), std::string::npos) << xml;
}

}  // namespace
}  // namespace qm::testing
