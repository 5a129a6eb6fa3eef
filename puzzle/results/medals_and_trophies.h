#pragma once

// Medals and trophies in the player's profile after a won level: an award earned for the
// first time on a level adds a medal of its kind, and a trophy is granted when a medal count
// reaches the trophy's limit, a game parameter. A bonus trophy is granted when the bonus
// level of its location totals at least its limit. Granted trophies are queued for showing
// in "show_trophy", each name followed by ",".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/variant.h"
#include "engine/objects/param_collection.h"

namespace qm {

// A game parameter by name; null when there is none.
using GameParamReader = std::function<Variant(const std::string& name)>;

// A trophy limit: a whole number above 0. A missing limit, one that is no number or one not
// above 0 grants nothing (read as 0 it would grant at once).
std::optional<std::int64_t> TrophyLimit(const Variant& value);

// Result: "level_ref" and "award_error", "award_hint", "award_speed" ("yes" earned). The
// medal counts grow for awards the profile has not stored for the level yet; the six kind
// trophies are checked against "<trophy>_limit". True when a trophy was granted.
bool UpdateMedalsAndTrophies(IParamCollection& profile, const ParamCollectionPtr& result,
                             const GameParamReader& game_param);

// The bonus level named like a location grants "trophy_"<loc> when Total reaches
// "trophy_bonus_"<loc>"_limit" (the map's locations but "arctica"). True when granted.
bool UpdateBonusTrophies(IParamCollection& profile, const std::string& bonus_level_name, std::int64_t total,
                         const GameParamReader& game_param);

}  // namespace qm
