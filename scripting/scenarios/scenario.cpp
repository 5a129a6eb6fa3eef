/*
 * Tells callers that wait for named widgets whether one of them still runs.
 */
#include "scripting/scenarios/scenario.h"

#include "engine/core/param_string.h"

namespace qm {

std::vector<std::string> SplitWaitNames(std::string_view names) {
  return SplitOutsideBraces(names, ';');
}

bool IsAnyWidgetRunning(IWidget& owner, std::span<const std::string> names) {
  for (const std::string& name : names) {
    const WidgetPtr widget = owner.FindWidget(name);
    if (widget && !widget->IsDead()) return true;
  }
  return false;
}

// This splits the text on each call; a caller that asks repeatedly can split once and use the
// other overload.
bool IsAnyWidgetRunning(IWidget& owner, std::string_view names) {
  const std::vector<std::string> split = SplitWaitNames(names);
  return IsAnyWidgetRunning(owner, std::span<const std::string>(split));
}

}  // namespace qm
