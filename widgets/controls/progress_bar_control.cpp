/*
 * Resizes the first child to show a position between 0 and 1. SetOwner takes the child's size and
 * place as the full bar, and SetPosition works out each new size from those values, so rounding
 * does not add up over many changes. SetOwner therefore has to run first, while the child still
 * has its full size.
 */
#include "widgets/controls/progress_bar_control.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TProgressBarControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  vertical_ = ReadStorageBool(storage, "vertical", false);
}

void TProgressBarControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageBool(storage, "vertical", vertical_, vertical_);
}

void TProgressBarControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "position") {
    value = position_;
  } else if (name == "vertical") {
    value = vertical_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TProgressBarControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "position") {
    if (const auto v = PropertyFloat(value)) SetPosition(*v);
  } else if (name == "vertical") {
    // Changes the flag alone; the bar takes its new shape at the next SetPosition.
    if (const auto v = PropertyBool(value)) SetVertical(*v);
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

// Looked up at each use, so no pointer to the child is held; null when there are no children.
WidgetPtr TProgressBarControl::Bar() {
  const auto& children = Children();
  return children && children->GetCount() > 0 ? children->GetWidgetByIndex(0) : nullptr;
}

void TProgressBarControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  const WidgetPtr bar = Bar();
  if (!bar) return;
  full_width_ = bar->GetWidth();
  full_height_ = bar->GetHeight();
  resource_top_ = PropertyInt(bar->GetProperty("resourcetop")).value_or(0);
  bottom_ = RoundToInt(bar->GetAnchorTop()) + full_height_;
}

void TProgressBarControl::SetPosition(double position) {
  position_ = std::clamp(position, 0.0, 1.0);
  const WidgetPtr bar = Bar();
  if (!bar) return;
  if (!vertical_) {
    const int width = RoundToInt(full_width_ * position_);
    if (bar->GetWidth() != width) bar->SetProperty("width", width);
    return;
  }
  const int height = RoundToInt(full_height_ * position_);
  // The three properties below depend on the height alone, so an equal height means nothing to do.
  if (bar->GetHeight() == height) return;
  bar->SetProperty("height", height);
  // Skips the upper part of the picture and moves the top down by the same amount. With full
  // height 80, resourcetop 10 and bottom 100, position 0.25 gives height 20, resourcetop 70 and
  // top 80.
  bar->SetProperty("resourcetop", resource_top_ + full_height_ - height);
  bar->SetAnchorTop(bottom_ - height);
}

}  // namespace qm
