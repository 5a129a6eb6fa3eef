// Loads arbitrary text as a level file through a level-list entry and reads everything the
// board reads from it: no input may crash or raise, and every value read through the level's
// properties must be the extra parameter of that name (or its caption). The picture is then
// loaded as a board with the shipped layouts loads it, with its clues: only those sizes load,
// and each line's runs add up to its full cells.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/param_string.h"
#include "engine/objects/param_collection.h"
#include "engine/storage/storage_cache.h"
#include "puzzle/board/level_picture.h"
#include "puzzle/levels/grid_def.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/nonogram/nonogram_board.h"
#include "puzzle/nonogram/nonogram_layout.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/puzzle_classes.h"

namespace {

constexpr char kLevelFile[] = "level.xml";

char scratch_folder[] = "/tmp/qm-fuzz-level-XXXXXX";

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_folder, ignored);
}

// Every input is written to the same file of a private folder made current once.
bool EnterScratchFolder() {
  if (::mkdtemp(scratch_folder) == nullptr || ::chdir(scratch_folder) != 0) return false;
  std::atexit(RemoveScratchFolder);
  return true;
}

void ReadLevel(const qm::QuillamoreLevelDefPtr& level) {
  level->GetLevelNumber();
  const qm::LevelDefRowCollectionPtr rows = level->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    for (const char cell : rows->GetRow(i)->GetCells()) qm::DecodeLevelCell(cell);
  }
  const auto concrete = std::dynamic_pointer_cast<qm::TQuillamoreLevelDef>(level);
  if (!concrete) return;
  const qm::ParamCollectionPtr extra = concrete->GetExtraParams();
  for (int i = 0; i < extra->GetCount(); ++i) {
    const qm::ParamPtr param = extra->GetParam(i);
    const std::string read = level->GetProperty(param->GetName()).AsString();
    const std::string expected = qm::SameTextAscii(param->GetName(), "LevelName")
                                     ? concrete->GetLevelName()
                                     : param->GetValue().AsString();
    if (read != expected) std::abort();
  }
  for (const char* key : {"rows", "cols", "errors", "hints", "cup_time", "LevelName"}) {
    level->GetProperty(key);
  }
}

std::shared_ptr<qm::TGridDefCollection> ShippedLayouts() {
  auto layouts = qm::CreateObject<qm::TGridDefCollection>();
  for (const char* size : {"5_5", "10_10", "10_15"}) {
    auto layout = qm::CreateObject<qm::TGridDef>();
    layout->SetName(size);
    layouts->AddGridDef(layout);
  }
  return layouts;
}

int RunTotal(const std::vector<qm::NonogramClue>& clues) {
  int total = 0;
  for (const qm::NonogramClue& clue : clues) total += clue.run;
  return total;
}

void LoadBoard(qm::IQuillamoreLevelDef& level) {
  static const auto layouts = ShippedLayouts();
  qm::NonogramBoard board;
  board.LoadPicture(qm::LoadLevelPicture(level, *layouts));
  const int rows = board.Rows();
  const int cols = board.Cols();
  if (!board.Picture().Empty() && !layouts->GetGridDef(qm::Variant(qm::GridDefName(rows, cols)))) std::abort();
  int full = 0;
  for (int r = 0; r < rows; ++r) {
    int in_row = 0;
    for (int c = 0; c < cols; ++c) in_row += board.Picture().IsFull({r, c}) ? 1 : 0;
    if (RunTotal(board.RowClues(r)) != in_row) std::abort();
    full += in_row;
  }
  for (int c = 0; c < cols; ++c) {
    int in_col = 0;
    for (int r = 0; r < rows; ++r) in_col += board.Picture().IsFull({r, c}) ? 1 : 0;
    if (RunTotal(board.ColumnClues(c)) != in_col) std::abort();
  }
  if (board.RemainingFull() != full) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    qm::RegisterPuzzleClasses();
    return EnterScratchFolder();
  }();
  if (!ready) std::abort();
  std::ofstream(kLevelFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto ref = qm::CreateObject<qm::TQuillamoreLevelDefRef>();
  ref->SetProperty("filename", kLevelFile);
  ref->SetProperty("level_points", "300");
  if (const qm::QuillamoreLevelDefPtr level = ref->LoadLevelDef()) {
    ReadLevel(level);
    LoadBoard(*level);
    // The reference's values reach the level's own parameters.
    if (level->GetProperties()->GetParamValue("level_points", "").AsString() != "300") std::abort();
  }
  qm::ClearStorageCache();
  return 0;
}
