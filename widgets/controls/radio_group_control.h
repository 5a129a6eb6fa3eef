#pragma once

// The radio group: keeps exactly one of its check-box children checked.

#include <cstdint>

#include "widgets/controls/control_widget.h"
#include "widgets/event_handler.h"

namespace qm {

// "RadioGroupControl". Storage keys: those of the control base. Its children are check
// boxes (any widget with a Boolean "CheckBoxState"); when the data check several, the first
// stays checked. Property "RadioGroupItemIndex" (read and write, not stored; -1 for none;
// an index out of range leaves every box unchecked).
// The children report to the group: a toggle checks that box alone (a click on the checked
// one keeps it checked) and the group reports evRadioGroupSelect as itself; every other
// event goes on to the group's own handler unchanged.
class TRadioGroupControl : public TControlWidget, public virtual IEventHandler {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  EventHandlerPtr GetEventHandler() override;

  int GetItemIndex() const { return item_index_; }
  void SetItemIndex(int index);

  // IEventHandler
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  IEngine* GetEngine() override { return TControlWidget::GetEngine(); }
  GameScreenOwnerPtr GetGameScreenOwner() override;

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  EventHandlerPtr OwnerHandler();

  int item_index_ = -1;
};

}  // namespace qm
