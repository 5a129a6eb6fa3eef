#pragma once

// The sequence: its children one at a time, stepping on a timer or on any mouse press, and
// a report when it steps past the last one (the logo screens run on it).

#include <cstdint>

#include "widgets/controls/control_widget.h"

namespace qm {

// "SequenceControl". Storage keys, after the control base's:
//   "step_duration_time"  integer ms  0  time each child shows; 0 steps only on presses
//                                         (saved always)
// Every child is hidden and paused after loading; the first shows on the first clock tick.
// Stepping past the last child reports evSequenceFinished once; each later press reports it
// again. Property "step_duration_time" (a value that is no integer is ignored).
class TSequenceControl : public TControlWidget {
 public:
  // I at or past the end reports the end; otherwise child I shows, from the start of its
  // own clock and the step's.
  void ShowStep(int index);
  int GetStepCount();
  int GetCurrentStep() const { return current_step_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;
  bool MouseDown(const TPoint& point, std::uintptr_t keys, int button) override;

 private:
  std::int32_t step_duration_ = 0;
  int current_step_ = -1;
  bool end_reported_ = false;
};

}  // namespace qm
