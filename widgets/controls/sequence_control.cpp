/*
 * Shows one child after another, driven by the clock and by mouse presses, which both end in
 * ShowStep. The control's own clock measures the current step and is set back to 0 whenever a
 * child is shown. Stepping past the end leaves current_step_ on the last child, which stays
 * visible, so a further press runs into the end again.
 */
#include "widgets/controls/sequence_control.h"

#include "engine/objects/storage_values.h"
#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TSequenceControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  step_duration_ = ReadStorageInt(storage, "step_duration_time", 0);
  const auto& children = Children();
  for (int i = 0; i < children->GetCount(); ++i) children->GetWidgetByIndex(i)->Show(false);
}

void TSequenceControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageInt(storage, "step_duration_time", step_duration_);
}

void TSequenceControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "step_duration_time") {
    value = step_duration_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TSequenceControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "step_duration_time") {
    if (const auto v = PropertyInt(value)) step_duration_ = *v;
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

int TSequenceControl::GetStepCount() { return Children()->GetCount(); }

void TSequenceControl::ShowStep(int index) {
  if (index >= GetStepCount()) {
    // Set before the report and not cleared again; AdvanceTime reads it to keep the clock from
    // reporting on every tick. With no children at all, the first tick already ends here.
    end_reported_ = true;
    ReportEvent(evSequenceFinished);
    return;
  }
  if (index == current_step_) return;
  // Before the first step the index is -1 and there is no child to hide.
  if (const WidgetPtr current = Children()->GetWidgetByIndex(current_step_)) current->Show(false);
  current_step_ = index;
  if (const WidgetPtr next = Children()->GetWidgetByIndex(index)) {
    SetCurrentTime(0);
    next->SetVisible(true);
    next->Restart();
  }
}

void TSequenceControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  // Once the end is reported the clock stays quiet: only presses report it again.
  if (current_step_ < 0 && !end_reported_) ShowStep(0);
  // A child shown on this same tick has set the clock to 0, so it still gets its full duration.
  if (GetStepCount() == 0 || step_duration_ <= 0 || GetCurrentTime() < step_duration_) return;
  if (current_step_ + 1 >= GetStepCount() && end_reported_) return;
  ShowStep(current_step_ + 1);
}

bool TSequenceControl::MouseDown(const TPoint& point, std::uintptr_t keys, int button) {
  const bool handled = TControlWidget::MouseDown(point, keys, button);
  // Steps whether or not the base handled the press, and the base's answer is what the caller
  // gets. A press before the first tick shows child 0.
  ShowStep(current_step_ + 1);
  return handled;
}

}  // namespace qm
