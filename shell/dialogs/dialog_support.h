#pragma once

// What the standard dialogs share: closing with a result, results of one value, and the
// names their controls are known by.

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/param_collection.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget.h"

namespace qm {

class TGameScreen;

// A new parameter collection holding Name = Value.
ParamCollectionPtr MakeResult(std::string_view name, const Variant& value);

// Closes Screen through Owner with Result (nil: no result); nothing without an owner.
void CloseScreenWith(const GameScreenOwnerPtr& owner, TGameScreen& screen, const ParamCollectionPtr& result);

// The sender is the control of that name (letter case ignored, as widget paths are).
bool IsControl(const WidgetPtr& sender, std::string_view name);

}  // namespace qm
