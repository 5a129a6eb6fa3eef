/*
 * Surrounds the nonogram board with its screen: Show() puts the widgets in their starting places
 * and then starts the board, which is driven by notifications and answers with events. OnEvent and
 * OnChildScreenClosed look up the sender or the closed screen in a fixed table and run the first
 * row that fits. What the player chose in a closed screen comes back as text values in its result,
 * and the handlers turn these into a restart, another screen or the end of this one. CloseWith()
 * is the way out for each outcome, solved, failed or abandoned.
 */
#include "puzzle/screens/nonogram_game_screen.h"

#include <array>
#include <string_view>

#include "engine/core/param_string.h"
#include "puzzle/game_codes.h"
#include "puzzle/scene/scene_layer_state.h"
#include "shell/dialogs/dialog_support.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/core/widget_values.h"

namespace qm {

namespace {

using Screen = TQuillamoreGameScreenGameNonogram;

// Marks a table row that takes its sender's events whatever their code.
constexpr int kAnyCode = -1;
constexpr int kClick = 1;
constexpr double kOutOfSight = 1024;
constexpr std::string_view kBoard = "control_game_nonogram";

struct TEventRoute {
  std::string_view sender;
  bool name_contains;  // the sender's name only contains Sender
  int code;            // kAnyCode: every code
  void (Screen::*action)(const WidgetPtr&, const ParamCollectionPtr&);
};

struct TClosedRoute {
  std::string_view screen;
  void (Screen::*action)(const ParamCollectionPtr&);
};

std::string Text(const ParamCollectionPtr& params, std::string_view name, std::string_view def = "") {
  // Null params, a missing value and a value that is not a string all give Def, so handlers can
  // compare the text without further checks.
  const Variant value = params ? params->GetParamValue(name, Variant(def)) : Variant(def);
  return value.IsString() ? value.AsString() : std::string(def);
}

ParamCollectionPtr Params(std::string_view name, std::string_view value) {
  return MakeResult(name, Variant(value));
}

// The pause menu answers in its first parameter, whatever its name.
std::string FirstValue(const ParamCollectionPtr& result) {
  // The count is checked before the first entry is asked for. An empty result gives an empty
  // string, which fits none of the buttons in OnMiniMenuClosed.
  const ParamPtr first = result && result->GetCount() > 0 ? result->GetParam(Variant(0)) : nullptr;
  const Variant value = first ? first->GetValue() : Variant();
  return value.IsString() ? value.AsString() : std::string();
}

}  // namespace

// [SECTION] Life of the screen

void Screen::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  board_ = FindWidget(kBoard);
  tools_ = FindWidget("control_tools");
}

void Screen::ReleaseOwner() {
  board_.reset();
  tools_.reset();
  TGameScreen::ReleaseOwner();
}

void Screen::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  // With the right button acting as the hammer the tools are switched off. The null check belongs
  // here, because SetToolsState uses tools_ unchecked.
  if (tools_) SetToolsState(RightButtonIsHammer() ? "nonactive" : "active");
  // Prepare comes before the start command; the other way round it would hide and move widgets the
  // board had already begun to stage.
  Prepare(params);
  NotifyBoard(NotifyStartLevel, params);
}

void Screen::FocusChanged(bool focused) {
  TGameScreen::FocusChanged(focused);
  // Losing focus during play opens the pause menu; a screen that is not active leaves it closed.
  if (!focused && IsActive()) ShowScreen("GS_MiniMenu");
}

void Screen::Prepare(const ParamCollectionPtr& params) {
  const std::string location = Text(params, "active_map_part");
  if (const WidgetPtr title = FindWidget("control_game_nonogram/title")) {
    // The location's name becomes a text key between percent signs: "garden" gives "%garden%".
    title->SetProperty("text_utf8", Variant("%" + location + "%"));
  }
  if (const WidgetPtr blackout = FindWidget("bg_group/blackout")) blackout->SetTransparentLevel(0);
  // Cells and digits start hidden; TOpeningScenario shows the digits in its "show_digits" state
  // and the cells at its exit.
  for (const std::string_view path : {"control_game_nonogram/grid/cells", "control_game_nonogram/grid/digits"}) {
    if (const WidgetPtr group = FindWidget(path)) group->SetVisible(false);
  }
  for (const std::string_view path : {"control_game_nonogram/errors", "hint_buttons", "control_game_nonogram/timer",
                                      "control_game_nonogram/button_menu", "control_tools/frame",
                                      "control_game_nonogram/nonogram_panel"}) {
    if (const WidgetPtr widget = FindWidget(path)) widget->SetAnchorLeft(kOutOfSight);
  }
  for (const std::string_view path : {"control_game_nonogram/image_select", "control_game_nonogram/image_hammer"}) {
    const WidgetPtr image = FindWidget(path);
    if (!image) continue;
    // An image without a numeric "start_x" keeps the anchor it has.
    if (const auto start = PropertyFloat(image->GetProperty("start_x"))) image->SetAnchorLeft(*start);
  }
  if (const WidgetPtr close = FindWidget("button_close")) close->SetVisible(false);
  const GameScreenOwnerPtr owner = Owner();
  const auto profiles = owner ? owner->GetUserProfiles() : nullptr;
  // The scene tree is reached from the board, as its sibling "locations". A null profile is
  // allowed and shows the scene as a new player would see it.
  ApplySceneLayerState(board_, profiles ? profiles->GetCurrentProfile() : nullptr, location);
}

// [SECTION] Events of the board, the tools and the buttons

void Screen::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  // The hint row matches part of a name, so one row serves all hint buttons: a click from "hint_2"
  // goes to UseHint, while another code from it fits no row.
  static constexpr std::array<TEventRoute, 7> kRoutes = {{
      {"image_select", false, kAnyCode, &Screen::SelectArrow},
      {"image_hammer", false, kAnyCode, &Screen::SelectHammer},
      {"button_menu", false, kAnyCode, &Screen::OpenMiniMenu},
      {"hint_", true, kClick, &Screen::UseHint},
      {kBoard, false, evLevelSolved, &Screen::ShowSolved},
      {kBoard, false, evLevelFailed, &Screen::ShowFailed},
      {"button_close", false, kAnyCode, &Screen::CloseLevel},
  }};
  // The base class has seen the event by now. Handlers such as UseHint rely on a sender that is
  // not null.
  if (!sender) return;
  const std::string name = sender->GetName();
  for (const TEventRoute& route : kRoutes) {
    const bool named = route.name_contains ? name.find(route.sender) != std::string::npos
                                           : SameTextAscii(name, route.sender);
    // A fitting name with the wrong code only skips the row. The board's evLevelFailed passes over
    // the solved row this way and reaches the failed one.
    if (!named || (route.code != kAnyCode && route.code != code)) continue;
    (this->*route.action)(sender, params);
    return;
  }
}

void Screen::SelectArrow(const WidgetPtr&, const ParamCollectionPtr&) {
  if (tools_) tools_->Notify(NotifySetTool, Params("active_tool", "arrow"));
}

void Screen::SelectHammer(const WidgetPtr&, const ParamCollectionPtr&) {
  if (tools_) tools_->Notify(NotifySetTool, Params("active_tool", "hammer"));
}

void Screen::OpenMiniMenu(const WidgetPtr&, const ParamCollectionPtr&) { ShowScreen("GS_MiniMenu"); }

void Screen::UseHint(const WidgetPtr& sender, const ParamCollectionPtr&) {
  // The button's own name tells the board which hint was asked for.
  NotifyBoard(NotifyUseHint, Params("name", sender->GetName()));
}

void Screen::ShowSolved(const WidgetPtr&, const ParamCollectionPtr& params) {
  ShowScreen("GS_StatNonogramWithTips", params);
}

void Screen::ShowFailed(const WidgetPtr&, const ParamCollectionPtr&) { ShowScreen("GS_FailedNonogram"); }

void Screen::CloseLevel(const WidgetPtr&, const ParamCollectionPtr&) { NotifyBoard(NotifyCloseLevel); }

// [SECTION] Screens closed over the level

void Screen::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  // The tutorial and the quit screen have no row, so closing them gets only the base class's
  // handling.
  static constexpr std::array<TClosedRoute, 6> kRoutes = {{
      {"GS_StatNonogramWithTips", &Screen::OnResultClosed},
      {"GS_FailedNonogram", &Screen::OnFailedClosed},
      {"GS_MiniMenu", &Screen::OnMiniMenuClosed},
      {"GS_QueryRestart", &Screen::OnQueryRestartClosed},
      {"GS_QueryMainMenu", &Screen::OnQueryMainMenuClosed},
      {"GS_Options", &Screen::OnOptionsClosed},
  }};
  for (const TClosedRoute& route : kRoutes) {
    if (screen_name != route.screen) continue;
    (this->*route.action)(result);
    return;
  }
}

void Screen::OnResultClosed(const ParamCollectionPtr& result) {
  if (Text(result, "restart_game", "no") == "yes") {
    NotifyBoard(NotifyRestartLevel);
    return;
  }
  // A solved level counts as completed even if its result screen returned nothing, hence the new
  // collection. Other values in a given result travel on with it.
  const ParamCollectionPtr closing = result ? result : CreateObject<TParamCollection>();
  closing->SetParam("level_completed", Variant("yes"));
  CloseWith(closing);
}

void Screen::OnFailedClosed(const ParamCollectionPtr& result) {
  // Closing the failed screen with no result, or with anything but "yes", leaves the level as not
  // completed.
  if (result && Text(result, "restart_level", "no") == "yes") {
    RestartLevel();
    return;
  }
  CloseWith(Params("level_completed", "no"));
}

void Screen::OnMiniMenuClosed(const ParamCollectionPtr& result) {
  // No result means no choice was made, and the level simply goes on.
  if (!result) return;
  const std::string button = FirstValue(result);
  if (button == "button_main_menu") {
    // When the question cannot be shown, the choice is carried out as if it had been confirmed.
    // "button_restart" below follows the same rule.
    if (!ShowScreen("GS_QueryMainMenu")) {
      result->SetParam("level_completed", Variant("no"));
      CloseWith(result);
    }
  } else if (button == "button_options") {
    ShowScreen("GS_Options");
  } else if (button == "button_rules") {
    // The menu's result is reused as the tutorial's parameters, with "all" asking for more than
    // the "part1" the main screen opens.
    result->SetParam("tutorial_part", Variant("all"));
    ShowScreen("GS_Tutorial", result);
  } else if (button == "button_restart" && board_) {
    if (!ShowScreen("GS_QueryRestart")) RestartLevel();
  } else if (button == "button_exit") {
    ShowScreen("GS_Quit");
  }
}

void Screen::OnQueryRestartClosed(const ParamCollectionPtr& result) {
  if (result && Text(result, "Button") == "button_yes") RestartLevel();
}

void Screen::OnQueryMainMenuClosed(const ParamCollectionPtr& result) {
  // Any answer but "button_yes" keeps the level open.
  if (!result || Text(result, "Button") != "button_yes") return;
  result->SetParam("level_completed", Variant("no"));
  CloseWith(result);
}

void Screen::OnOptionsClosed(const ParamCollectionPtr&) {
  if (!tools_) return;
  const Variant value = tools_->GetProperty("tools_state");
  const std::string state = value.IsString() ? value.AsString() : std::string();
  const bool hammer = RightButtonIsHammer();
  // Only a real change is sent. If the option was just turned on, hammer is true and the state
  // "active", so "nonactive" goes out; tools in some other state are left alone.
  if (!hammer && state == "nonactive") {
    SetToolsState("active");
  } else if (hammer && state == "active") {
    SetToolsState("nonactive");
  }
}

// [SECTION] Helpers

void Screen::SetToolsState(const std::string& state) { tools_->Notify(NotifyToolsState, Params("tools_state", state)); }

bool Screen::RightButtonIsHammer() {
  const GameScreenOwnerPtr owner = Owner();
  const auto profiles = owner ? owner->GetUserProfiles() : nullptr;
  const UserProfilePtr profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  // Any text but "no" turns the option on; no profile or no value leaves it off.
  return Text(profile ? profile->GetParams() : nullptr, profile_keys::kUseRightButtonAsHammer, "no") != "no";
}

void Screen::NotifyBoard(int code, const ParamCollectionPtr& params) {
  if (board_) board_->Notify(code, params);
}

void Screen::RestartLevel() {
  // The clear goes first, or it would act on the level that was just restarted.
  NotifyBoard(NotifyClearBoard);
  NotifyBoard(NotifyRestartLevel);
}

void Screen::CloseWith(const ParamCollectionPtr& result) {
  // The board is cleared while this screen is still open. Callers have put "level_completed" into
  // the result by now.
  NotifyBoard(NotifyClearBoard);
  CloseScreenWith(Owner(), *this, result);
}

bool Screen::ShowScreen(const std::string& name, const ParamCollectionPtr& params) {
  const GameScreenOwnerPtr owner = Owner();
  return owner && owner->ShowGameScreen(name, params);
}

}  // namespace qm
