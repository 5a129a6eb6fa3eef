/*
 * Connects the options controls to the stored options. SetOwner looks the controls up once,
 * OnBeforeShow fills them from the engine and the owner's parameters, and OnEvent writes a change
 * through the owner as soon as it happens. Closing therefore neither saves nor undoes anything.
 * The wide screen variant adds one check box by extending the same four steps.
 */
#include "shell/dialogs/options_screens.h"

#include <string>

#include "platform/messages.h"
#include "shell/dialogs/dialog_support.h"
#include "widgets/control_events.h"

namespace qm {

namespace {

// Only the exact lower-case string matches: "Yes" or the number 1 shows as unchecked.
bool IsYes(const Variant& value) { return value.IsString() && value.StringView() == "yes"; }

// The option as a bar position: its decimal value, 0 when it is none.
int PositionOf(const Variant& value) {
  if (value.IsNumber()) return static_cast<int>(value.TryInt().value_or(0));
  if (!value.IsString()) return 0;
  return static_cast<int>(ParseInteger(value.StringView()).value_or(0));
}

void ShowTrackBar(const WidgetPtr& bar, const Variant& value) {
  if (!bar) return;
  // An option without a value hides its bar instead of showing a misleading 0.
  if (value.IsEmpty()) bar->SetVisible(false);
  else bar->SetProperty("position", Variant(PositionOf(value)));
}

// The bar must not be nil; OnEvent has ruled that out before calling. A position that does not
// read as an integer becomes "0".
std::string PositionText(const WidgetPtr& bar) {
  return std::to_string(bar->GetProperty("position").TryInt().value_or(0));
}

// A missing engine yields a null value, so the callers need no check of their own.
Variant EngineOption(IEngine* engine, const char* name) {
  return engine ? engine->GetOption(name) : Variant::MakeNull();
}

}  // namespace

void TGameScreenOptions::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  // Kept as pointers so that OnEvent can compare the sender directly. A control the screen lacks
  // stays nil, and the functions that show values skip it.
  show_hints_ = FindWidget("checkbox_showhints");
  screen_mode_ = FindWidget("checkbox_screenmode");
  sound_volume_ = FindWidget("trackbar_soundvolume");
  music_volume_ = FindWidget("trackbar_musicvolume");
}

void TGameScreenOptions::ReleaseOwner() {
  TGameScreen::ReleaseOwner();
  show_hints_.reset();
  screen_mode_.reset();
  sound_volume_.reset();
  music_volume_.reset();
}

void TGameScreenOptions::ShowCheckBox(const WidgetPtr& box, const Variant& value) {
  if (!box) return;
  if (value.IsEmpty()) box->SetVisible(false);
  else box->SetProperty("CheckBoxState", Variant(IsYes(value)));
}

void TGameScreenOptions::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  IEngine* engine = GetEngine();
  const GameScreenOwnerPtr owner = Owner();
  ShowCheckBox(screen_mode_, EngineOption(engine, "FullScreenMode"));
  // The hints option is read from the owner's parameters, unlike the other three, which come from
  // the engine.
  ShowCheckBox(show_hints_, owner ? owner->GetParam("ShowHints") : Variant::MakeNull());
  ShowTrackBar(sound_volume_, EngineOption(engine, "SoundVolume"));
  ShowTrackBar(music_volume_, EngineOption(engine, "MusicVolume"));
}

void TGameScreenOptions::SetOptionFromCheckBox(const std::string& name, const WidgetPtr& box) {
  const GameScreenOwnerPtr owner = Owner();
  if (!owner || !box) return;
  const bool checked = box->GetProperty("CheckBoxState").TryBool().value_or(false);
  // Written in the form IsYes reads back, so a stored choice shows the same at the next opening.
  owner->SetOption(name, checked ? "yes" : "no");
}

void TGameScreenOptions::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  // Needed before the comparisons below: a nil sender would equal the pointer of a control the
  // screen lacks, and PositionText would then use it.
  if (!sender) return;
  const GameScreenOwnerPtr owner = Owner();
  if (code == evClick) {
    if (IsControl(sender, "button_close")) {
      CloseScreenWith(owner, *this, nullptr);
    } else if (IsControl(sender, "button_highscores") && owner) {
      owner->ShowGameScreen("GS_HighScores", nullptr);
    }
  } else if (code == evCheckBoxToggled) {
    if (sender == screen_mode_) SetOptionFromCheckBox("FullScreenMode", sender);
    else if (sender == show_hints_) SetOptionFromCheckBox("ShowHints", sender);
  } else if (code == evTrackBarChanged && owner) {
    if (sender == sound_volume_) {
      owner->SetOption("SoundVolume", PositionText(sender));
      // Played after the option is set, so the player gets a sample sound in answer to the new
      // setting.
      sender->PlaySound("sound_checksoundvolume", false, 0, 100);
    } else if (sender == music_volume_) {
      owner->SetOption("MusicVolume", PositionText(sender));
    }
  }
}

bool TGameScreenOptions::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  // The base class sees the key first; Esc closes the screen only if it was not handled there.
  if (TGameScreen::KeyMessage(message, wparam, lparam)) return true;
  if (message != platform::WM_KEYDOWN || wparam != platform::VK_ESCAPE) return false;
  CloseScreenWith(Owner(), *this, nullptr);
  return true;
}

void TGameScreenOptionsWideScreen::SetOwner(const GameScreenOwnerPtr& owner) {
  // The base call comes first because it sets the owner and looks up the shared controls.
  TGameScreenOptions::SetOwner(owner);
  wide_screen_ = FindWidget("checkbox_widescreen");
}

void TGameScreenOptionsWideScreen::ReleaseOwner() {
  TGameScreenOptions::ReleaseOwner();
  wide_screen_.reset();
}

void TGameScreenOptionsWideScreen::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreenOptions::OnBeforeShow(params);
  ShowCheckBox(wide_screen_, EngineOption(GetEngine(), "WideScreenMode"));
}

void TGameScreenOptionsWideScreen::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreenOptions::OnEvent(sender, code, params);
  // The base handler compares only its own two check boxes, so this one is handled here. Testing
  // the sender keeps a nil one from matching a screen without "checkbox_widescreen".
  if (code == evCheckBoxToggled && sender && sender == wide_screen_) SetOptionFromCheckBox("WideScreenMode", sender);
}

}  // namespace qm
