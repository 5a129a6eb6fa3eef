#pragma once

// The animated bar: a value that counts towards its target and drives the "position" of a
// child bar, measured in pixels of that bar.

#include "widgets/controls/control_widget.h"
#include "widgets/controls/counted_value.h"

namespace qm {

// "AnimatedBarControl". Storage keys, after the control base's: those of TCountedValue,
// and "max_value" (integer, 0; loaded, not saved; kept for the game's use). Child "bar"
// (usually a progress bar) gets "position" = current value / its width at attaching.
// Properties: those of TCountedValue with "current_value" writable, "max_value" (read and
// write) and "bar_width" (read only).
class TAnimatedBarControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

  void SetValue(int value) { count_.counter.SetTarget(value); }
  void SetAnimation(bool value);
  void UpdateBar();

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;

  const TCountedValue& Count() const { return count_; }

 private:
  TCountedValue count_;
  WidgetPtr bar_;
  int bar_width_ = 0;
  int max_value_ = 0;
};

}  // namespace qm
