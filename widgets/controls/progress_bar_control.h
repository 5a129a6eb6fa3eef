#pragma once

// The progress bar: its first child (an image widget) cut to a fraction of its width, or of
// its height from the bottom.

#include "widgets/controls/control_widget.h"

namespace qm {

// "ProgressBarControl". Storage keys, after the control base's:
//   "vertical"  yes/no  no  the bar grows upwards from a fixed bottom and shows the lower
//                           part of its picture (saved when yes)
// Property "position": 0 empty to 1 full, limited to that range; "vertical". The first
// child's size, "resourcetop" and bottom are taken when the owner is set, as the full bar.
class TProgressBarControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;

  double GetPosition() const { return position_; }
  void SetPosition(double position);
  void SetVertical(bool value) { vertical_ = value; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  WidgetPtr Bar();

  double position_ = 0;
  bool vertical_ = false;
  int full_width_ = 0;
  int full_height_ = 0;
  int resource_top_ = 0;
  int bottom_ = 0;
};

}  // namespace qm
