/*
 * Keeps an integer position within a range and shows it by placing a child slider along the bar.
 * Stored settings, property writes, dragging and keys all change the same range, step and
 * position. Property writes and keys reach SetPosition, which snaps the value, places the slider
 * and reports a change; a drag first works out a position from the pointer and calls it only when
 * that differs. The slider is looked up when an owner is set, so without it the position still
 * works but nothing can be dragged.
 */
#include "widgets/controls/track_bar_control.h"

#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "widgets/control_events.h"
#include "widgets/controls/track_bar_position.h"
#include "widgets/core/widget_values.h"
#include "widgets/window.h"

namespace qm {

void TTrackBarControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  min_ = ReadStorageInt(storage, "min", 0);
  max_ = ReadStorageInt(storage, "max", 0);
  // The setter lifts a step below 1 to 1; the snapping arithmetic divides by it, so it must not be
  // 0.
  SetFrequency(ReadStorageInt(storage, "frequency", 1));
  vertical_ = ReadStorageBool(storage, "vertical", false);
}

void TTrackBarControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageInt(storage, "min", min_);
  WriteStorageInt(storage, "max", max_);
  WriteStorageInt(storage, "frequency", frequency_);
  WriteStorageBool(storage, "vertical", vertical_, vertical_);
}

void TTrackBarControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "min") {
    value = min_;
  } else if (name == "max") {
    value = max_;
  } else if (name == "frequency") {
    value = frequency_;
  } else if (name == "vertical") {
    value = vertical_;
  } else if (name == "position") {
    value = position_;
  } else if (name == "slidervisible" && slider_) {
    value = slider_->IsVisible();
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TTrackBarControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "vertical" || name == "slidervisible") {
    const auto v = PropertyBool(value);
    if (!v) return;
    if (name == "vertical") {
      SetVertical(*v);
    } else if (slider_) {
      slider_->SetVisible(*v);
    }
    return;
  }
  if (name != "min" && name != "max" && name != "frequency" && name != "position") {
    TControlWidget::DoSetProperty(name, value);
    return;
  }
  // A value that does not convert to an integer changes nothing, and the base class is not asked
  // either.
  const auto v = PropertyInt(value);
  if (!v) return;
  if (name == "min") {
    min_ = *v;
  } else if (name == "max") {
    max_ = *v;
  } else if (name == "frequency") {
    SetFrequency(*v);
  } else {
    SetPosition(*v);
  }
}

void TTrackBarControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  slider_ = FindWidget("image_slider");
}

void TTrackBarControl::Detach() {
  slider_.reset();
  TControlWidget::Detach();
}

// Keeps a hidden or disabled bar out of the tab order even when the base class would accept it.
bool TTrackBarControl::IsTabStop() { return TControlWidget::IsTabStop() && IsVisible() && IsEnabled(); }

void TTrackBarControl::SetSliderAnchor(double value) {
  if (vertical_) {
    slider_->SetAnchorTop(value);
  } else {
    slider_->SetAnchorLeft(value);
  }
}

void TTrackBarControl::SetPosition(int position) {
  const int before = position_;
  position_ = SnapTrackBarPosition(position, min_, max_, frequency_);
  if (slider_ && max_ != min_) {
    // The slider's share of the free track equals the position's share of the range: a bar of 200
    // with a slider of 20 has 180 free, so position 5 in 0 to 10 puts the anchor at 90. The
    // product is taken in 64 bits so that a wide range does not overflow.
    const std::int64_t free = std::int64_t{Size()} - SliderSize();
    SetSliderAnchor(static_cast<double>(free * (std::int64_t{position_} - min_)) /
                    (static_cast<double>(max_) - min_));
  }
  // Comes last, so a listener already sees the new position and the moved slider.
  if (position_ != before && HasOwner()) ReportEvent(evTrackBarChanged);
}

bool TTrackBarControl::MouseDown(const TPoint& point, std::uintptr_t, int button) {
  if (button != kMouseButtonLeft || !slider_ || !IsEnabled()) return false;
  const double along = (vertical_ ? point.Y : point.X) - Start();
  const double anchor = SliderAnchor();
  // Only a press on the slider starts a drag; one elsewhere on the bar is left unhandled.
  if (along < anchor || along > anchor + SliderSize()) return false;
  if (const WindowPtr window = GetWindow()) window->SetCapture(Self());
  SetPressed(true);
  // Remembers where the slider was gripped, so it does not jump under the pointer: anchor 90
  // pressed at 97 gives 7, which MouseMove takes off again.
  grab_offset_ = RoundToInt(along - anchor);
  UpdateSliderImages();
  return true;
}

bool TTrackBarControl::MouseMove(const TPoint& point, std::uintptr_t) {
  if (!IsPressed() || !slider_) return false;
  const int range = Size() - SliderSize();
  const int coordinate = vertical_ ? point.Y : point.X;
  double offset = coordinate - grab_offset_ - Start();
  if (offset < 0) offset = 0;
  if (offset > range) offset = range;
  // Without free track TrackBarPositionAt would divide by zero; the move still counts as handled.
  if (range <= 0) return true;
  const int next = TrackBarPositionAt(RoundToInt(offset), range, min_, max_, frequency_);
  if (next != position_) SetPosition(next);
  // SetPosition has just put the slider on the snapped place, so this must follow it to keep the
  // slider under the pointer. With 180 free pixels, range 0 to 10 and step 1, offset 100 gives
  // position 6, whose place is 108, and the slider goes back to 100.
  if (max_ != min_) SetSliderAnchor(offset);
  return true;
}

bool TTrackBarControl::MouseUp(const TPoint&, std::uintptr_t, int button) {
  if (!IsPressed() || button != kMouseButtonLeft) return false;
  if (const WindowPtr window = GetWindow()) window->ReleaseCapture();
  SetPressed(false);
  UpdateSliderImages();
  return true;
}

bool TTrackBarControl::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t) {
  if (!IsFocused() || message != platform::WM_KEYDOWN) return false;
  int next;
  if (wparam == platform::VK_END && position_ < max_) {
    next = max_;
  } else if (wparam == platform::VK_HOME && position_ > min_) {
    next = min_;
  } else if (((wparam == platform::VK_LEFT && !vertical_) || (wparam == platform::VK_UP && vertical_)) && position_ > min_) {
    next = position_ - frequency_;
  } else if (((wparam == platform::VK_RIGHT && !vertical_) || (wparam == platform::VK_DOWN && vertical_)) && position_ < max_) {
    next = position_ + frequency_;
  } else {
    return false;
  }
  // A step may pass the end, since SetPosition limits it: 8 plus a step of 5 in 0 to 10 becomes
  // 10.
  SetPosition(next);
  UpdateSliderImages();
  return true;
}

void TTrackBarControl::UpdateSliderImages() {
  if (!slider_) return;
  const WidgetCollectionPtr children = slider_->GetChildren();
  if (!children || children->GetCount() == 0) return;
  const WidgetPtr normal = slider_->FindWidget("image_slidernormal");
  const WidgetPtr selected = slider_->FindWidget("image_sliderselected");
  // Without a picture for the dragged look the normal one stays visible during a drag too.
  if (selected) {
    selected->SetVisible(IsPressed());
    if (normal) normal->SetVisible(!IsPressed());
  } else if (normal) {
    normal->SetVisible(true);
  }
}

}  // namespace qm
