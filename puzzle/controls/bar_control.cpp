/*
 * Looks up the slider once on attaching and places it again after each tick of the base bar.
 */
#include "puzzle/controls/bar_control.h"

#include "widgets/core/widget_values.h"

namespace qm {

void TQuillamoreBarControl::SetOwner(const WidgetOwnerPtr& owner) {
  TAnimatedBarControl::SetOwner(owner);
  slider_ = FindChild("slider");
}

void TQuillamoreBarControl::Detach() {
  slider_.reset();
  TAnimatedBarControl::Detach();
}

void TQuillamoreBarControl::AdvanceTime(int elapsed_ms) {
  TAnimatedBarControl::AdvanceTime(elapsed_ms);
  PlaceSlider();
}

void TQuillamoreBarControl::PlaceSlider() {
  if (!slider_) return;
  const double bar_width = PropertyFloat(GetProperty("bar_width")).value_or(0);
  const double current = PropertyFloat(GetProperty("current_value")).value_or(0);
  // With a bar 200 wide, a value of 50 and a slider 20 wide, the left edge is 50 - 10 = 40.
  const double ratio = bar_width != 0 ? current / bar_width : 0.0;
  slider_->SetAnchorLeft(RoundToInt(bar_width * ratio - slider_->GetWidth() / 2.0));
}

}  // namespace qm
