#pragma once

// "ButtonControl": the push button. Three pictures chosen on every clock tick from the
// cursor position and the enabled flag, a click sound, and on release over itself one of
// five built-in actions or the click event.

#include <cstdint>
#include <string>

#include "widgets/controls/control_widget.h"

namespace qm {

// Storage keys, after the control's (all empty by default and saved when not empty):
//   "actiontype"       "closegamescreen"  closes the screen the button is on
//                      "showgamescreen"   shows "gamescreenname" with "GSParams"
//                      "url"              opens "url"
//                      "run_file"         opens "file_to_run" with the desktop
//                      "change_props"     writes "props_to_change" as the button's own
//                                         properties (paths reach other widgets)
//                      anything else      the click event (evClick) to the screen
//                      letter case is ignored; kept in lower case
//   "gamescreenname"   the screen "showgamescreen" shows
//   "GSParams"         "\name=value\..." its parameters, each named in upper case with its
//                      value as text
//   "url"              the address "url" opens
//   "file_to_run"      the file "run_file" opens
//   "props_to_change"  "\property=value\..." written in order, each value as a text
//                      (Booleans "true" and "false" or numbers)
// Children by name: "image_normal", "image_selected" (under the cursor; "image_normal" when
// missing), "image_disabled" ("image_normal" when missing). Sound "sound_buttonclick" plays
// once per accepted press. The button takes no keys and no focus.
class TButtonControl : public TControlWidget {
 public:
  // The group's, then the picture of the current state shows.
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void SetEnabled(bool value) override;

  // Picture states.
  static constexpr std::uint8_t kNormal = 0;
  static constexpr std::uint8_t kSelected = 1;
  static constexpr std::uint8_t kDisabled = 2;
  static constexpr std::uint8_t kNoneShown = 3;

  std::uint8_t GetVisualState() const { return visual_state_; }
  bool IsHover() const { return hover_; }
  const std::string& GetActionType() const { return action_type_; }

 protected:
  // Shows the picture of State, hiding and pausing the others; nothing when it is shown.
  virtual void SetVisualState(std::uint8_t state);
  // Disabled, else selected under the cursor, else normal.
  virtual void UpdateVisualState();

  // The group's clock pass, then the cursor test.
  void AdvanceTime(int elapsed_ms) override;
  bool MouseDown(const TPoint& point, std::uintptr_t keys, int button) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  // False when there is no child Name.
  bool ShowImage(std::string_view name, bool visible);
  void RunAction();
  void DoCloseGameScreen();
  void DoShowGameScreen();
  void DoChangeProps();

  bool hover_ = false;
  std::uint8_t visual_state_ = kNoneShown;
  std::string action_type_;
  std::string screen_params_;
  std::string screen_name_;
  std::string url_;
  std::string file_to_run_;
  std::string props_to_change_;
};

}  // namespace qm
