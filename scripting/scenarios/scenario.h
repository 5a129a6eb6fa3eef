#pragma once

// The base of every scripted effect that runs on its own clock, and the test whether any of
// a list of widgets still runs.

#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "widgets/core/group_widget.h"
#include "widgets/widget.h"

namespace qm {

// A visual group with nothing of its own; not registered.
class TScenario : public TVisualGroupWidget {};

// Whether one of Names (";"-separated, trimmed once, empty pieces dropped) resolves from
// Owner (FindWidget paths) to a widget that is not dead. A name that finds nothing counts
// as finished; an empty list gives false.
bool IsAnyWidgetRunning(IWidget& owner, std::string_view names);
// The same over names already split.
bool IsAnyWidgetRunning(IWidget& owner, std::span<const std::string> names);
// Names split as IsAnyWidgetRunning splits them.
std::vector<std::string> SplitWaitNames(std::string_view names);

}  // namespace qm
