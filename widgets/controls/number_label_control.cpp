/*
 * Shows a counted integer in the "text" child. TCountedValue holds the number and its properties;
 * loading, property changes and clock ticks that move the count lead to UpdateText, which writes
 * the formatted number. SetValue only sets the target, so its effect shows from a later tick.
 */
#include "widgets/controls/number_label_control.h"

#include "engine/text/number_text.h"

namespace qm {

void TNumLabelControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  text_ = FindWidget("text");
  UpdateText();
}

void TNumLabelControl::Detach() {
  text_.reset();
  TControlWidget::Detach();
}

void TNumLabelControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  count_.Load(storage);
  UpdateText();
}

void TNumLabelControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  count_.Save(storage);
}

void TNumLabelControl::DoGetProperty(std::string_view name, Variant& value) {
  if (!count_.GetProperty(name, value)) TControlWidget::DoGetProperty(name, value);
}

void TNumLabelControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (count_.SetProperty(name, value, false)) {
    UpdateText();
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

void TNumLabelControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  if (count_.Advance(elapsed_ms)) UpdateText();
}

void TNumLabelControl::UpdateText() {
  // There is no child before SetOwner or after Detach; SetOwner writes the current number once the
  // child is found.
  if (text_) text_->SetProperty("text_utf8", FormatThousands(count_.counter.Current()));
}

}  // namespace qm
