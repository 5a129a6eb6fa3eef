#pragma once

// The check box: a Boolean toggled by a click, shown by one of six child pictures.

#include <cstdint>

#include "widgets/controls/control_widget.h"

namespace qm {

// "CheckBoxControl". Storage keys: those of the control base ("enabled"="yes" to take
// clicks). Children it shows, each falling back as noted:
//   "image_uncheck_normal"    unchecked
//   "image_uncheck_selected"  unchecked under the mouse     (else image_uncheck_normal)
//   "image_uncheck_disabled"  unchecked, disabled           (else image_uncheck_normal)
//   "image_check_normal"      checked
//   "image_check_selected"    checked under the mouse       (else image_check_normal)
//   "image_check_disabled"    checked, disabled             (else image_check_normal)
// Sound "sound_buttonclick" on a press. Property "CheckBoxState" (Boolean, read and write,
// not stored): writing it changes the picture and reports nothing. A click reports
// evCheckBoxToggled.
class TCheckBoxControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void SetEnabled(bool value) override;

  bool IsChecked() const { return checked_; }
  void SetChecked(bool value);
  // 0 disabled unchecked, 1 disabled checked, 2 unchecked, 3 unchecked under the mouse,
  // 4 checked, 5 checked under the mouse.
  std::uint8_t GetVisualState() const { return visual_state_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;
  bool MouseDown(const TPoint& point, std::uintptr_t keys, int button) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;

 private:
  void UpdateVisualState();
  void SetVisualState(std::uint8_t state);

  bool checked_ = false;
  bool hover_ = false;
  std::uint8_t visual_state_ = 0;
};

}  // namespace qm
