#pragma once

// The slider: a child picture dragged by the mouse or stepped by the arrow keys along a
// range of integers, snapped to a step size.

#include <cstdint>

#include "widgets/controls/control_widget.h"

namespace qm {

// "TrackBarControl". Storage keys, after the control base's:
//   "min"        integer  0   lowest position (saved always)
//   "max"        integer  0   highest position (saved always)
//   "frequency"  integer  1   step size; below 1 counts as 1 (saved always)
//   "vertical"   yes/no   no  the slider moves along the height (saved when yes)
// Child "image_slider": the dragged picture, with its own children "image_slidernormal"
// and "image_sliderselected" for the idle and the dragged look.
// Properties: the keys; "position" (not stored: a write snaps, moves the slider and reports
// a change like a drag); "slidervisible" (the slider's visibility). Writing "min" or "max"
// does not move the slider. A disabled track bar ignores presses. Every change of position
// reports evTrackBarChanged; while focused End, Home and the arrows along the bar step it.
class TTrackBarControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  bool IsTabStop() override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;

  int GetPosition() const { return position_; }
  void SetPosition(int position);
  int GetFrequency() const { return frequency_; }
  void SetFrequency(int frequency) { frequency_ = frequency < 1 ? 1 : frequency; }
  void SetVertical(bool value) { vertical_ = value; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  bool MouseDown(const TPoint& point, std::uintptr_t keys, int button) override;
  bool MouseMove(const TPoint& point, std::uintptr_t keys) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;

 private:
  void UpdateSliderImages();
  // Along the bar: the control's start, its size, the slider's size and anchor.
  double Start() { return vertical_ ? GetTop() : GetLeft(); }
  int Size() { return vertical_ ? GetHeight() : GetWidth(); }
  int SliderSize() { return vertical_ ? slider_->GetHeight() : slider_->GetWidth(); }
  double SliderAnchor() { return vertical_ ? slider_->GetAnchorTop() : slider_->GetAnchorLeft(); }
  void SetSliderAnchor(double value);

  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
  std::int32_t frequency_ = 1;
  bool vertical_ = false;
  std::int32_t position_ = 0;
  WidgetPtr slider_;
  std::int32_t grab_offset_ = 0;
};

}  // namespace qm
