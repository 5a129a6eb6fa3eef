#pragma once

// The hidden picture of a level definition, as a board with the given layouts loads it.

#include <string_view>

#include "puzzle/levels/grid_def.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/nonogram/nonogram_picture.h"

namespace qm {

// The level's "rows" x "cols" picture from its row texts. A size not above 0, or one the
// layouts lack, gives the empty picture (so no damaged size reaches an allocation); rows and
// characters past the size are ignored, missing ones are empty.
NonogramPicture LoadLevelPicture(IQuillamoreLevelDef& level, const IGridDefCollection& grid_defs);

// A level value read as an integer; 0 when it is none.
int LevelInt(IQuillamoreLevelDef& level, std::string_view name);

}  // namespace qm
