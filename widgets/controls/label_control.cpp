/*
 * Checks on each tick whether the cursor is over the label and swaps two child pictures when that
 * changes.
 */
#include "widgets/controls/label_control.h"

#include "widgets/controls/control_pictures.h"

namespace qm {

void TLabelControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  UpdateVisualState();
}

void TLabelControl::UpdateVisualState() {
  // A disabled label keeps its picture; SetVisualState called directly has no such guard.
  if (!IsEnabled()) return;
  SetVisualState(hover_ ? 1 : 0);
}

void TLabelControl::SetVisualState(std::uint8_t state) {
  visual_state_ = state;
  // Both are hidden first, so at most one remains visible; if "image_selected" can't be shown,
  // "image_normal" takes its place.
  ShowChildPicture(*this, "image_normal", false);
  ShowChildPicture(*this, "image_selected", false);
  if (state != 1 || !ShowChildPicture(*this, "image_selected", true)) {
    ShowChildPicture(*this, "image_normal", true);
  }
}

void TLabelControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  const bool over = IsCursorOver(*this);
  if (over == hover_) return;
  hover_ = over;
  UpdateVisualState();
}

}  // namespace qm
