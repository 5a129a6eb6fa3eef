#pragma once

// The label: a picture that changes under the mouse and reports nothing.

#include <cstdint>

#include "widgets/controls/control_widget.h"

namespace qm {

// "LabelControl". Storage keys: those of the control base; a disabled label keeps the
// picture it has. Children it shows: "image_normal", and "image_selected" under the mouse
// (else "image_normal").
class TLabelControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;

  // 0 normal, 1 under the mouse.
  std::uint8_t GetVisualState() const { return visual_state_; }
  void SetVisualState(std::uint8_t state);
  void UpdateVisualState();

 protected:
  void AdvanceTime(int elapsed_ms) override;

 private:
  bool hover_ = false;
  std::uint8_t visual_state_ = 0;
};

}  // namespace qm
