/*
 * Reads a level definition into a nonogram picture. The size is checked against the known layouts
 * first, then the row texts are gathered and handed to the picture with that size.
 */
#include "puzzle/board/level_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/levels/level_def_row.h"
#include "puzzle/nonogram/nonogram_layout.h"
#include "widgets/core/widget_values.h"

namespace qm {

int LevelInt(IQuillamoreLevelDef& level, std::string_view name) {
  return PropertyInt(level.GetProperty(name)).value_or(0);
}

NonogramPicture LoadLevelPicture(IQuillamoreLevelDef& level, const IGridDefCollection& grid_defs) {
  const int rows = LevelInt(level, "rows");
  const int cols = LevelInt(level, "cols");
  if (rows <= 0 || cols <= 0 || !grid_defs.GetGridDef(Variant(GridDefName(rows, cols)))) return {};
  std::vector<std::string> texts;
  if (const LevelDefRowCollectionPtr level_rows = level.GetRows()) {
    const int count = std::min(level_rows->GetCount(), rows);
    for (int r = 0; r < count; ++r) {
      const LevelDefRowPtr row = level_rows->GetRow(Variant(r));
      // A missing row still adds an empty text, so the rows after it keep their index.
      texts.push_back(row ? row->GetCells() : std::string());
    }
  }
  return NonogramPicture::FromRows(rows, cols, texts);
}

}  // namespace qm
