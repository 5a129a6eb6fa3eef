/*
 * Drives the options screens GS_Options and GS_OptionsWide above a main screen and checks what
 * clicks and keys do to their controls. A setting can show up in three places that are read
 * separately here: the engine's option, the game's parameter and the options file. Each test calls
 * StartDialogs first, shows a screen, acts on it and then compares those places, the screen stack
 * or the result that main received. Tests that show a screen repeatedly reuse one started game and
 * call BackToMain between showings.
 */
#include "shell/dialogs/options_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/messages.h"
#include "tests/shell/dialogs/dialog_test_support.h"

namespace qm::testing {
namespace {

class OptionsScreens : public DialogFixture {
 protected:
  // "checked", "unchecked", "position N" or "hidden".
  std::string Shows(const std::string& screen, const std::string& control) {
    const WidgetPtr widget = Widget<IWidget>(screen, control);
    // Visibility comes first, so that a hidden control is reported as such whatever its state or
    // position property holds.
    if (!widget->IsVisible()) return "hidden";
    if (control.starts_with("checkbox_")) return widget->GetProperty("CheckBoxState").AsBool() ? "checked" : "unchecked";
    return "position " + widget->GetProperty("position").AsString();
  }
};

TEST_F(OptionsScreens, EachControlShowsItsValueOrHidesWithoutOne) {
  struct Case {
    const char* screen;
    const char* control;
    const char* option;
    bool engine_option;  // else a game parameter
  };
  const Case controls[] = {
      {"GS_Options", "checkbox_screenmode", "FullScreenMode", true},
      {"GS_Options", "checkbox_showhints", "ShowHints", false},
      {"GS_OptionsWide", "checkbox_widescreen", "WideScreenMode", true},
      {"GS_Options", "trackbar_soundvolume", "SoundVolume", true},
      {"GS_Options", "trackbar_musicvolume", "MusicVolume", true},
  };
  // One value with the look expected from either kind of control, so each value is tried on check
  // boxes and track bars alike. Only the exact text "yes" checks a box: "Yes" and "40" leave it
  // unchecked. A bar shows 40 for "40" and falls to 0 for text that is no number. Null hides both
  // kinds.
  struct Value {
    Variant value;
    const char* check_box;
    const char* track_bar;
  };
  const Value values[] = {
      {Variant("yes"), "checked", "position 0"},
      {Variant("no"), "unchecked", "position 0"},
      {Variant("Yes"), "unchecked", "position 0"},
      {Variant("40"), "unchecked", "position 40"},
      {Variant::MakeNull(), "hidden", "hidden"},
  };
  StartDialogs();
  for (const Case& c : controls) {
    for (const Value& v : values) {
      const std::string what = std::string(c.control) + " with " + (v.value.IsEmpty() ? "Null" : v.value.AsString());
      // Every bar starts elsewhere, so that a value of 0 shows as a move too.
      Widget<IWidget>(c.screen, "trackbar_soundvolume")->SetProperty("position", Variant(100));
      Widget<IWidget>(c.screen, "trackbar_musicvolume")->SetProperty("position", Variant(100));
      // The value has to go where the control looks for it: ShowHints is set as a game parameter,
      // the other four as engine options. It is set before Show, since the controls take their
      // look at the showing.
      if (c.engine_option) engine_->SetOption(c.option, v.value);
      else Game()->SetParam(c.option, v.value);
      ASSERT_TRUE(Show(c.screen)) << what;
      EXPECT_EQ(Shows(c.screen, c.control), std::string(c.control).starts_with("checkbox_") ? v.check_box : v.track_bar)
          << what;
      BackToMain();
      // A hidden control stays hidden at later showings; the next case starts visible.
      for (const Case& shown : controls) Widget<IWidget>(c.screen, shown.control)->SetVisible(true);
    }
  }
}

TEST_F(OptionsScreens, ACheckBoxSetsItsOptionAtOnceAndStoresIt) {
  struct Case {
    const char* screen;
    const char* box;
    const char* option;
    const char* after;   // the game's value after the click
    const char* stored;  // what the options file holds then
  };
  // The order matters. On GS_Options a click on checkbox_widescreen must change nothing, which
  // shows as an empty parameter and an empty stored option. The last row writes "yes" to both
  // through GS_OptionsWide, so it would spoil the first row's expectation if it ran earlier.
  const Case cases[] = {
      {"GS_Options", "checkbox_widescreen", "WideScreenMode", "", ""},
      {"GS_Options", "checkbox_screenmode", "FullScreenMode", "yes", "yes"},
      {"GS_Options", "checkbox_showhints", "ShowHints", "no", "no"},
      {"GS_OptionsWide", "checkbox_widescreen", "WideScreenMode", "yes", "yes"},
  };
  StartDialogs(R"(<param name="ShowHints" value="yes"/>)");
  for (const Case& c : cases) {
    const std::string what = std::string(c.screen) + " " + c.box;
    // Starting from "no" makes a single click turn the option on. These calls reach neither the
    // game's parameter nor the file, as the first row's empty values show. ShowHints keeps the
    // "yes" given to StartDialogs, so its one click yields "no".
    engine_->SetOption("FullScreenMode", Variant("no"));
    engine_->SetOption("WideScreenMode", Variant("no"));
    ASSERT_TRUE(Show(c.screen)) << what;
    ClickControl(c.box);
    EXPECT_EQ(Game()->GetParam(c.option).AsString(), c.after) << what;
    EXPECT_EQ(StoredOption(c.option), c.stored) << what;
    EXPECT_EQ(Stack(), "main," + std::string(c.screen)) << what << ": the screen stays open";
    BackToMain();
  }
}

TEST_F(OptionsScreens, TheScreenModeBoxSwitchesTheDisplayWhileTheScreenIsOpen) {
  StartDialogs();
  ASSERT_TRUE(Show("GS_Options"));
  // Without a windowed start the first click could not prove that the display was switched.
  ASSERT_FALSE(headless_.window->IsFullScreen());
  ClickControl("checkbox_screenmode");
  EXPECT_EQ(engine_->GetOption("FullScreenMode").AsString(), "yes");
  EXPECT_TRUE(headless_.window->IsFullScreen());
  // The second click needs no new showing: the box keeps its own state and turns the option back
  // to "no", in the display and in the file.
  ClickControl("checkbox_screenmode");
  EXPECT_FALSE(headless_.window->IsFullScreen());
  EXPECT_EQ(StoredOption("FullScreenMode"), "no");
}

TEST_F(OptionsScreens, EveryStepOfTheSoundBarSetsTheVolumeAndPlaysTheCheckSound) {
  StartDialogs();
  engine_->SetOption("SoundVolume", Variant("70"));
  engine_->SetOption("MusicVolume", Variant("30"));
  ASSERT_TRUE(Show("GS_Options"));
  // The returned count is dropped on purpose. Each call reports the plays since the previous one,
  // so this clears whatever the setup and the showing caused.
  SoundPlays();
  // A step continues from the state the previous one left: 70 goes to 80, back to 70 and then to
  // 60, ten per arrow key. A key of 0 stands for the Tab step, which is sent as a key release,
  // while the arrows are sent as key presses.
  struct Step {
    const char* what;
    std::uintptr_t key;
    const char* sound_volume;
    const char* music_volume;
    int plays;
  };
  const Step steps[] = {
      {"right on the sound bar", platform::VK_RIGHT, "80", "30", 1},
      {"left", platform::VK_LEFT, "70", "30", 1},
      {"left again", platform::VK_LEFT, "60", "30", 1},
      {"tab to the music bar", 0, "60", "30", 0},
      {"right on the music bar", platform::VK_RIGHT, "60", "40", 0},
  };
  for (const Step& s : steps) {
    if (s.key == 0) KeyUp(platform::VK_TAB);
    else KeyDown(s.key);
    EXPECT_EQ(engine_->GetOption("SoundVolume").AsString(), s.sound_volume) << s.what;
    EXPECT_EQ(StoredOption("SoundVolume"), s.sound_volume) << s.what;
    EXPECT_EQ(engine_->GetOption("MusicVolume").AsString(), s.music_volume) << s.what;
    // Both volumes are expected in the file from the first step on, although the music bar has not
    // moved by then. Moving the music bar must store its value without playing the check sound.
    EXPECT_EQ(StoredOption("MusicVolume"), s.music_volume) << s.what;
    EXPECT_EQ(SoundPlays(), s.plays) << s.what;
  }
}

TEST_F(OptionsScreens, CloseButtonAndEscCloseWithNoResultAndTheScoresButtonOpensTheScores) {
  struct Case {
    const char* what;
    std::function<void(OptionsScreens&)> act;
    const char* stack;
    const char* received;
  };
  // A received text of "GS_Options:-" means the screen closed without a result, and an empty one
  // that main heard nothing. Esc closes on the press, so a release alone must leave the screen
  // open. The scores button puts GS_HighScores on top and keeps the options screen beneath it.
  const Case cases[] = {
      {"button_close", [](OptionsScreens& t) { t.ClickControl("button_close"); }, "main", "GS_Options:-"},
      {"Esc", [](OptionsScreens& t) { t.KeyDown(platform::VK_ESCAPE); }, "main", "GS_Options:-"},
      {"Enter does nothing", [](OptionsScreens& t) { t.KeyDown(platform::VK_RETURN); }, "main,GS_Options", ""},
      {"Esc released does nothing", [](OptionsScreens& t) { t.KeyUp(platform::VK_ESCAPE); }, "main,GS_Options", ""},
      {"button_highscores", [](OptionsScreens& t) { t.ClickControl("button_highscores"); },
       "main,GS_Options,GS_HighScores", ""},
  };
  StartDialogs();
  for (const Case& c : cases) {
    ASSERT_TRUE(Show("GS_Options")) << c.what;
    c.act(*this);
    EXPECT_EQ(Stack(), c.stack) << c.what;
    EXPECT_EQ(MainReceived(), c.received) << c.what;
    BackToMain();
  }
}

}  // namespace
}  // namespace qm::testing
