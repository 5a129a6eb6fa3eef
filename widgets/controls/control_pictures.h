#pragma once

// What the picture-switching controls share: showing one named child picture, and whether
// the engine's cursor is over the control.

#include <string_view>

#include "widgets/widget.h"

namespace qm {

// Shows (visible and running) or hides (invisible and paused) the child Name of Control;
// false when Control has no such child.
bool ShowChildPicture(IWidget& control, std::string_view name, bool visible);

// The engine's cursor, in Control's owner space, tested against Control (its mask
// included); false without an owner or engine.
bool IsCursorOver(IWidget& control);

}  // namespace qm
