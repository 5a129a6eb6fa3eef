/*
 * Finds a control's child picture to show or hide it, and polls the engine's cursor against a
 * control.
 */
#include "widgets/controls/control_pictures.h"

#include "widgets/widget_owner.h"

namespace qm {

bool ShowChildPicture(IWidget& control, std::string_view name, bool visible) {
  const WidgetPtr child = control.FindWidget(name);
  if (!child || name.empty()) return false;
  child->Show(visible);
  return true;
}

bool IsCursorOver(IWidget& control) {
  const WidgetOwnerPtr owner = control.GetOwner();
  IEngine* engine = owner ? owner->GetEngine() : nullptr;
  if (!engine) return false;
  // Passing false keeps visibility in the test, so a hidden control is not hovered.
  return control.HitTest(control.ScreenToOwner(engine->GetCursorPos()), false);
}

}  // namespace qm
