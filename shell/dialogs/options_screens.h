#pragma once

// The options screens: check boxes for full screen, hints (and wide screen) and bars for the
// sound and music volumes. Every change goes to the game at once, which applies and stores
// it; there is no cancel.

#include <cstdint>

#include "shell/screens/game_screen.h"

namespace qm {

// "GameScreenOptions". Controls by name, each set from its value at every showing and hidden
// when the value does not exist:
//   "checkbox_screenmode"   engine option "FullScreenMode" ("yes" checks it)
//   "checkbox_showhints"    game parameter "ShowHints"
//   "trackbar_soundvolume"  engine option "SoundVolume" (decimal; 0 when it is no number);
//                           each change also plays the bar's "sound_checksoundvolume"
//   "trackbar_musicvolume"  engine option "MusicVolume"
// "button_close" and Esc close, "button_highscores" shows "GS_HighScores".
class TGameScreenOptions : public TGameScreen {
 public:
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;

  // "CheckBoxState" := Value is "yes"; hidden when Value is Null.
  static void ShowCheckBox(const WidgetPtr& box, const Variant& value);
  // The option Name := "yes" or "no" after the box's state.
  void SetOptionFromCheckBox(const std::string& name, const WidgetPtr& box);

 private:
  WidgetPtr show_hints_;
  WidgetPtr screen_mode_;
  WidgetPtr sound_volume_;
  WidgetPtr music_volume_;
};

// "GameScreenOptionsWideScreen": the options with "checkbox_widescreen" for the engine
// option "WideScreenMode".
class TGameScreenOptionsWideScreen : public TGameScreenOptions {
 public:
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;

 private:
  WidgetPtr wide_screen_;
};

}  // namespace qm
