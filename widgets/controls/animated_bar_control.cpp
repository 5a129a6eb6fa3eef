/*
 * Counts a stored value towards its target on the clock and passes it to the child "bar" as a
 * fraction of that bar's width. The counting is left to count_, and UpdateBar alone writes the
 * child. SetValue only moves the target, so the picture follows on later clock ticks, while writes
 * to "animation" or "current_value" reach the bar at once.
 */
#include "widgets/controls/animated_bar_control.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TAnimatedBarControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  count_.Load(storage);
  max_value_ = ReadStorageInt(storage, "max_value", 0);
}

void TAnimatedBarControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  count_.Save(storage);
}

void TAnimatedBarControl::DoGetProperty(std::string_view name, Variant& value) {
  if (count_.GetProperty(name, value)) return;
  if (name == "max_value") {
    value = max_value_;
  } else if (name == "bar_width") {
    value = bar_width_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TAnimatedBarControl::DoSetProperty(std::string_view name, const Variant& value) {
  // The counter gets each name first; only names it refuses go on to "max_value" and the control
  // base.
  if (count_.SetProperty(name, value, true)) {
    if (name == "animation" || name == "current_value") UpdateBar();
  } else if (name == "max_value") {
    if (const auto v = PropertyInt(value)) max_value_ = *v;
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

void TAnimatedBarControl::SetAnimation(bool value) {
  count_.SetAnimation(value);
  UpdateBar();
}

void TAnimatedBarControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  bar_ = FindWidget("bar");
  UpdateBar();
  bar_width_ = bar_ ? bar_->GetWidth() : 0;
}

void TAnimatedBarControl::Detach() {
  bar_.reset();
  TControlWidget::Detach();
}

void TAnimatedBarControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  // While the current value is 0 the position is written again on every tick, even when Advance
  // returns false.
  if (count_.Advance(elapsed_ms) || count_.counter.Current() == 0) UpdateBar();
}

void TAnimatedBarControl::UpdateBar() {
  if (!bar_) return;
  // The cast keeps the fraction: 50 on a bar 200 wide gives 0.25. A width of 0 gives 0.0 instead
  // of a division by zero.
  const double position = bar_width_ != 0 ? static_cast<double>(count_.counter.Current()) / bar_width_ : 0.0;
  bar_->SetProperty("position", position);
}

}  // namespace qm
