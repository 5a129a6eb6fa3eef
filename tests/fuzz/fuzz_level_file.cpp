// Loads arbitrary text as a level file through a level-list entry and reads everything the
// board reads from it: no input may crash or raise, and every value read through the level's
// properties must be the extra parameter of that name (or its caption).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/param_string.h"
#include "engine/objects/param_collection.h"
#include "engine/storage/storage_cache.h"
#include "puzzle/levels/level_def_ref.h"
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
    // The reference's values reach the level's own parameters.
    if (level->GetProperties()->GetParamValue("level_points", "").AsString() != "300") std::abort();
  }
  qm::ClearStorageCache();
  return 0;
}
