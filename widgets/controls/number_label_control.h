#pragma once

// The number label: an integer in a text child, counting towards each new value.

#include "widgets/controls/control_widget.h"
#include "widgets/controls/counted_value.h"

namespace qm {

// "NumLabelControl". Storage keys, after the control base's: those of TCountedValue
// ("animation", "minincrementalvaluepersecond", "maxincrementaldurationtime"). Its child
// "text" (a text widget) shows the current value with the language's thousands separator.
// Properties: those of TCountedValue; "current_value" is read only.
class TNumLabelControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

  void SetValue(int value) { count_.counter.SetTarget(value); }
  int GetCurrentValue() const { return count_.counter.Current(); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;

 private:
  void UpdateText();

  TCountedValue count_;
  WidgetPtr text_;
};

}  // namespace qm
