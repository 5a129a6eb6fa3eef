/*
 * Sits between a set of check boxes and the owner's event handler. SetOwner takes the first
 * checked child as the selection, and toggles arrive in OnEvent, which selects the sender and
 * reports the group's own event in its place. Both go through SetItemIndex, which sets the state
 * of the children and itself reports nothing to the owner.
 */
#include "widgets/controls/radio_group_control.h"

#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TRadioGroupControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  int first_checked = -1;
  const auto& children = Children();
  for (int i = 0; i < children->GetCount() && first_checked < 0; ++i) {
    // A child whose property gives no Boolean counts as unchecked.
    if (children->GetWidgetByIndex(i)->GetProperty("CheckBoxState").TryBool().value_or(false)) {
      first_checked = i;
    }
  }
  SetItemIndex(first_checked);
}

EventHandlerPtr TRadioGroupControl::GetEventHandler() { return As<IEventHandler>(); }

// Unchecks every child first and then checks the one, so the former selection need not be known.
// The index is stored as given, also when no child has it.
void TRadioGroupControl::SetItemIndex(int index) {
  item_index_ = index;
  const auto& children = Children();
  for (int i = 0; i < children->GetCount(); ++i) {
    children->GetWidgetByIndex(i)->SetProperty("CheckBoxState", false);
  }
  if (index >= 0 && index < children->GetCount()) {
    children->GetWidgetByIndex(index)->SetProperty("CheckBoxState", true);
  }
}

void TRadioGroupControl::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  if (code == evCheckBoxToggled && sender) {
    // The sender is found by its name, so the children need distinct names. The selection changes
    // before the report, so a handler that reads "RadioGroupItemIndex" gets the new index.
    SetItemIndex(Children()->IndexOf(sender->GetName()));
    if (const EventHandlerPtr handler = OwnerHandler()) handler->OnEvent(Self(), evRadioGroupSelect, nullptr);
    return;
  }
  if (const EventHandlerPtr handler = OwnerHandler()) handler->OnEvent(sender, code, params);
}

GameScreenOwnerPtr TRadioGroupControl::GetGameScreenOwner() {
  const EventHandlerPtr handler = OwnerHandler();
  return handler ? handler->GetGameScreenOwner() : nullptr;
}

// Null without an owner or when the owner has no handler; events are then dropped.
EventHandlerPtr TRadioGroupControl::OwnerHandler() {
  return HasOwner() ? OwnerRaw()->GetEventHandler() : nullptr;
}

void TRadioGroupControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "RadioGroupItemIndex") {
    value = item_index_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TRadioGroupControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "RadioGroupItemIndex") {
    if (const auto v = PropertyInt(value)) SetItemIndex(*v);
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

}  // namespace qm
