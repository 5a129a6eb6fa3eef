/*
 * Leads the player between the game's other screens and keeps the greeting and the medallion in
 * step with the current profile. Start() opens the history or the map, and each screen that closes
 * reports to OnChildScreenClosed, which picks the follow-up by screen name and then greets again.
 * The profile is fetched from the owner at each use and never stored here, so a change of player
 * shows at the next greeting. The two widget pointers are held only from SetOwner to ReleaseOwner.
 */
#include "puzzle/screens/main_screen.h"

#include "engine/objects/persistent_io.h"
#include "engine/text/language.h"
#include "puzzle/board/board_widgets.h"
#include "puzzle/game_codes.h"
#include "shell/dialogs/dialog_support.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/control_events.h"

namespace qm {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Null when any link is missing: the owner, its profile collection or a current profile. Callers
// read null as "no player yet".
UserProfilePtr CurrentProfile(const GameScreenOwnerPtr& owner) {
  const auto profiles = owner ? owner->GetUserProfiles() : nullptr;
  return profiles ? profiles->GetCurrentProfile() : nullptr;
}

}  // namespace

void TQuillamoreGameScreenMain::Initialize() {
  TGameScreen::Initialize();
  // LoadData replaces this list only when "levels" loads, so without that child the empty list is
  // what gets published.
  levels_ = CreateObject<TQuillamoreLevelDefRefCollection>();
}

void TQuillamoreGameScreenMain::LoadData(const HierStoragePtr& storage) {
  TGameScreen::LoadData(storage);
  if (auto levels = CreateAndLoadFromChild<TQuillamoreLevelDefRefCollection>(storage, "levels")) {
    levels_ = std::move(levels);
  }
}

void TQuillamoreGameScreenMain::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  // LoadData swaps the pointer in levels_, so it has to run before this line for the parameter to
  // carry the loaded list.
  if (owner) owner->SetParam("level_def_refs", Variant(levels_));
  medallion_ = FindWidget("medallion");
  scenario_group_ = FindWidget("scenario_group");
}

void TQuillamoreGameScreenMain::ReleaseOwner() {
  medallion_.reset();
  scenario_group_.reset();
  TGameScreen::ReleaseOwner();
}

void TQuillamoreGameScreenMain::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  Greet();
  RefreshMedallion();
  ClearWidgetGroup(scenario_group_);
}

void TQuillamoreGameScreenMain::Greet() {
  const UserProfilePtr profile = CurrentProfile(Owner());
  if (!profile) {
    // The greeting stops here without a player. When GS_NewUser closes, OnChildScreenClosed calls
    // Greet() again, so closing it without a name brings it straight back.
    ShowScreen("GS_NewUser", MakeResult("Necessary", Variant(true)));
    return;
  }
  const WidgetPtr welcome = FindWidget("welcome_message");
  if (!welcome) return;
  // The macro is set before Translate() runs, since the translated text takes the name from it.
  SetLanguageMacro("username", profile->GetName());
  welcome->SetProperty("text_utf8", Variant(Translate("%welcome%")));
}

void TQuillamoreGameScreenMain::RefreshMedallion() {
  if (medallion_) medallion_->Notify(NotifyRefreshMedallion, nullptr);
}

void TQuillamoreGameScreenMain::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code != evClick) return;
  if (IsControl(sender, "button_start")) {
    Start();
  } else if (IsControl(sender, "button_exit")) {
    ShowScreen("GS_Quit");
  }
}

void TQuillamoreGameScreenMain::Start() {
  auto params = CreateObject<TParamCollection>();
  IEngine* engine = GetEngine();
  // The picture is optional: without an engine or a surface the next screen still opens, just with
  // no "surface" parameter.
  if (const SurfacePtr picture = engine ? engine->CreateSurface() : nullptr) {
    picture->SetSize(kScreenWidth, kScreenHeight);
    Draw(picture);
    params->SetParam("surface", Variant(picture));
  }
  params->SetParam("show_scroll", Variant("yes"));
  const UserProfilePtr profile = CurrentProfile(Owner());
  // A profile with no stored value reads as "no", so a new player sees the history. The value
  // turns to "yes" before the screen opens, so the next start goes to the map.
  if (profile && ProfileText(profile_keys::kShowHistory, "no") == "no") {
    profile->GetParams()->SetParam(profile_keys::kShowHistory, Variant("yes"));
    ShowScreen("GS_History", params);
  } else {
    ShowScreen("GS_Map", params);
  }
}

void TQuillamoreGameScreenMain::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  if (screen_name == "GS_NewUser") {
    AddNewUser(result);
  } else if (screen_name == "GS_Game") {
    if (result) ShowScreen("GS_HighScores", result);
  } else if (screen_name == "GS_Map") {
    AfterMap();
  } else if (screen_name == "GS_History") {
    AfterHistory();
  }
  // Greeting comes after the follow-up, so a profile just made by AddNewUser is already current
  // and is greeted by name.
  Greet();
  RefreshMedallion();
}

void TQuillamoreGameScreenMain::AddNewUser(const ParamCollectionPtr& result) {
  const ParamPtr name = result ? result->FindParam("user_name") : nullptr;
  if (!name) return;
  try {
    const GameScreenOwnerPtr owner = Owner();
    const auto profiles = owner ? owner->GetUserProfiles() : nullptr;
    if (!profiles) return;
    if (const UserProfilePtr profile = profiles->AddProfile(name->GetValue().AsString())) {
      profiles->SetCurrentProfile(profile->GetName());
    }
    profiles->Save(GetEngine());
  } catch (...) {
    // The greeting asks for a player again when none came of it.
  }
}

void TQuillamoreGameScreenMain::AfterMap() {
  const GameScreenOwnerPtr owner = Owner();
  const UserProfilePtr profile = CurrentProfile(owner);
  if (profile && ProfileText(profile_keys::kNewBonusLevelsEnabled, "no") == "yes") {
    // Cleared and saved before the notice opens, so one raised flag gives one notice. The owner
    // needs no null check here, because a profile was found through it.
    profile->GetParams()->SetParam(profile_keys::kNewBonusLevelsEnabled, Variant("no"));
    if (const auto profiles = owner->GetUserProfiles()) profiles->Save(GetEngine());
    ShowScreen("GS_BonusEnabled");
  }
  ClearWidgetGroup(scenario_group_);
}

void TQuillamoreGameScreenMain::AfterHistory() {
  // The map is asked for first and the tutorial after it. Unlike in Start(), the map gets no
  // picture and no "show_scroll".
  ShowScreen("GS_Map");
  if (CurrentProfile(Owner()) && ProfileText(profile_keys::kTutorialPassed, "no") == "no") {
    ShowScreen("GS_Tutorial", MakeResult("tutorial_part", Variant("part1")));
  }
}

std::string TQuillamoreGameScreenMain::ProfileText(std::string_view key, std::string_view def) {
  const UserProfilePtr profile = CurrentProfile(Owner());
  const ParamCollectionPtr values = profile ? profile->GetParams() : nullptr;
  const Variant value = values ? values->GetParamValue(key, Variant(def)) : Variant(def);
  // A value that is not a string also reads as Def.
  return value.IsString() ? value.AsString() : std::string(def);
}

bool TQuillamoreGameScreenMain::ShowScreen(const std::string& name, const ParamCollectionPtr& params) {
  const GameScreenOwnerPtr owner = Owner();
  return owner && owner->ShowGameScreen(name, params);
}

}  // namespace qm
