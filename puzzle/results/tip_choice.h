#pragma once

// The tip shown with a level's result: the level's own tip by name, or one drawn at random
// with the tips' "probability" values as weights.

#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/levels/tip_def.h"

namespace qm {

// A whole number from 0 to Count - 1.
using RandomBelow = std::function<std::int64_t(std::int64_t count)>;

// A named tip gives its "text", and a name the list lacks the empty text. Without a name a
// tip is drawn: weights that are no whole numbers or below 0 count 0; when they sum to 0 no
// tip is drawn and the text is empty. Nil Tips: empty.
std::string ChooseTipText(const QuillamoreTipDefCollectionPtr& tips, const std::string& name,
                          const RandomBelow& random_below);

}  // namespace qm
