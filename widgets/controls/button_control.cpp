/*
 * Runs a push button from two sides. The clock tick compares the cursor with the button and
 * switches the picture; the mouse messages capture the window, mark the press and, on release over
 * the button, run one action chosen by the stored action type. Every picture change passes through
 * UpdateVisualState, which picks a state from the enabled and hover flags, and SetVisualState,
 * which skips a state already shown. Actions reach the outside through the engine, the event
 * handler's screen owner or the button's own properties.
 */
#include "widgets/controls/button_control.h"

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"
#include "widgets/control_events.h"
#include "widgets/event_handler.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/window.h"

namespace qm {
namespace {

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    // Only the 26 ASCII letters change, whatever the locale; bytes of other characters pass
    // through as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// [SECTION] Storage and pictures

void TButtonControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  // Lowered once here, so RunAction can compare with plain equality and a later save writes the
  // lower-case form.
  action_type_ = AsciiLower(ReadStorageString(storage, "actiontype", ""));
  screen_params_ = ReadStorageString(storage, "GSParams", "");
  screen_name_ = ReadStorageString(storage, "gamescreenname", "");
  url_ = ReadStorageString(storage, "url", "");
  file_to_run_ = ReadStorageString(storage, "file_to_run", "");
  props_to_change_ = ReadStorageString(storage, "props_to_change", "");
}

void TButtonControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  const auto write = [&storage](std::string_view key, const std::string& value) {
    WriteStorageString(storage, key, value, !value.empty());
  };
  write("actiontype", action_type_);
  write("GSParams", screen_params_);
  write("gamescreenname", screen_name_);
  write("url", url_);
  write("file_to_run", file_to_run_);
  write("props_to_change", props_to_change_);
}

void TButtonControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  // kNoneShown differs from every state UpdateVisualState can ask for, so the early return in
  // SetVisualState cannot skip setting up the child pictures on attaching.
  visual_state_ = kNoneShown;
  UpdateVisualState();
}

void TButtonControl::SetEnabled(bool value) {
  TControlWidget::SetEnabled(value);
  UpdateVisualState();
}

void TButtonControl::UpdateVisualState() {
  // Disabled wins over hover: a disabled button under the cursor still shows its disabled picture.
  SetVisualState(!IsEnabled() ? kDisabled : hover_ ? kSelected : kNormal);
}

void TButtonControl::SetVisualState(std::uint8_t state) {
  if (state == visual_state_) return;
  visual_state_ = state;
  // All three are hidden before one is shown, so a fallback to "image_normal" cannot leave two
  // pictures visible.
  ShowImage("image_normal", false);
  ShowImage("image_selected", false);
  ShowImage("image_disabled", false);
  switch (state) {
    case kNormal: ShowImage("image_normal", true); break;
    case kSelected:
      if (!ShowImage("image_selected", true)) ShowImage("image_normal", true);
      break;
    case kDisabled:
      if (!ShowImage("image_disabled", true)) ShowImage("image_normal", true);
      break;
    default: break;
  }
}

bool TButtonControl::ShowImage(std::string_view name, bool visible) {
  const WidgetPtr image = Children()->GetWidgetByName(name);
  if (!image) return false;
  image->Show(visible);
  return true;
}

void TButtonControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  IEngine* engine = GetEngine();
  if (!engine) return;
  // The cursor is polled on the tick instead of waiting for a move message, so hover also changes
  // when the button moves or is hidden under a still cursor.
  const bool hover = HitTest(ScreenToOwner(engine->GetCursorPos()), false);
  if (hover == hover_) return;
  hover_ = hover;
  UpdateVisualState();
  SetChanged(true);
}

// [SECTION] Press and release

bool TButtonControl::MouseDown(const TPoint&, std::uintptr_t, int button) {
  if (button != kMouseButtonLeft || !IsEnabled()) return false;
  // Capture lets the button receive the release even when the cursor has left it by then; without
  // it the pressed flag could stay set.
  if (const WindowPtr window = GetWindow()) window->SetCapture(Self());
  SetPressed(true);
  PlaySound("sound_buttonclick", false, 0, 0);
  return true;
}

bool TButtonControl::MouseUp(const TPoint& point, std::uintptr_t, int button) {
  // Only a press accepted by MouseDown counts. The enabled flag is not tested again, so a button
  // disabled during the press still acts on release.
  if (!IsPressed() || button != kMouseButtonLeft) return false;
  // Held: an action may close the screen and release the tree the button is in.
  const WidgetPtr self = Self();
  // Releasing outside the button cancels the action, but the capture and the pressed flag are
  // still cleared below.
  if (HitTest(point, false)) {
    UpdateVisualState();
    RunAction();
  }
  // The window is looked up after the action, which may have taken the button out of its window;
  // then there is no capture to give back here.
  if (const WindowPtr window = GetWindow()) window->ReleaseCapture();
  SetPressed(false);
  return true;
}

// The names must match the lower-case form made at loading. An empty or unknown type lands in the
// last branch and reports a click.
void TButtonControl::RunAction() {
  if (action_type_ == "closegamescreen") {
    DoCloseGameScreen();
  } else if (action_type_ == "showgamescreen") {
    DoShowGameScreen();
  } else if (action_type_ == "url") {
    if (IEngine* engine = GetEngine()) engine->OpenURL(url_);
  } else if (action_type_ == "run_file") {
    if (IEngine* engine = GetEngine()) engine->RunFile(file_to_run_);
  } else if (action_type_ == "change_props") {
    DoChangeProps();
  } else {
    ReportEvent(evClick);
  }
}

void TButtonControl::DoCloseGameScreen() {
  const EventHandlerPtr handler = GetEventHandler();
  if (!handler) return;
  // The event handler must itself be a screen for this to work; for another kind of handler the
  // cast gives null and nothing is closed.
  const GameScreenSlavePtr screen = std::dynamic_pointer_cast<IGameScreenSlave>(handler);
  const GameScreenOwnerPtr screens = handler->GetGameScreenOwner();
  if (screen && screens) screens->CloseGameScreen(screen, nullptr);
}

void TButtonControl::DoShowGameScreen() {
  if (screen_name_.empty()) return;
  const EventHandlerPtr handler = GetEventHandler();
  const GameScreenOwnerPtr screens = handler ? handler->GetGameScreenOwner() : nullptr;
  if (!screens) return;
  // Stays null when "GSParams" is empty, so the screen owner gets no collection rather than an
  // empty one.
  ParamCollectionPtr params;
  if (!screen_params_.empty()) {
    params = CreateObject<TParamCollection>();
    // For example, "\level=3" becomes the parameter LEVEL holding the text "3", not a number.
    for (const auto& [name, value] : SplitNameValuePairs(screen_params_)) params->SetParam(AsciiUpper(name), Variant(value));
  }
  screens->ShowGameScreen(screen_name_, params);
}

void TButtonControl::DoChangeProps() {
  // Names keep their letter case here, unlike those in "GSParams", because controls compare
  // property names exactly.
  for (const auto& [name, value] : SplitNameValuePairs(props_to_change_)) SetProperty(name, Variant(value));
}

}  // namespace qm
