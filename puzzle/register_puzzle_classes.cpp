#include <string_view>

#include "engine/core/abstract_object.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/levels/tip_def.h"
#include "puzzle/puzzle_classes.h"
#include "shell/levels/level_def.h"

namespace qm {

namespace {

struct TPuzzleClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view);
};

constexpr TPuzzleClassRow kPuzzleClasses[] = {
    // level data
    {kQuillamoreLevelDefType,   &RegisterObjectClass<TQuillamoreLevelDef>},
    {"QuillamoreLevelDefRef",   &RegisterObjectClass<TQuillamoreLevelDefRef>},
    {"QuillamoreTipDef",        &RegisterObjectClass<TQuillamoreTipDef>},
};

}  // namespace

void RegisterPuzzleClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const TPuzzleClassRow& row : kPuzzleClasses) row.register_class(row.type_name);
  SetDefaultLevelDefType(kQuillamoreLevelDefType);
}

}  // namespace qm
