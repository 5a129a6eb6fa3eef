#include <string_view>

#include "engine/core/abstract_object.h"
#include "puzzle/board/nonogram_control.h"
#include "puzzle/board/quillamore_cell.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/levels/tip_def.h"
#include "puzzle/puzzle_classes.h"
#include "puzzle/staging/error_scenario.h"
#include "puzzle/staging/level_scenarios.h"
#include "shell/levels/level_def.h"

namespace qm {

namespace {

struct TPuzzleClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view);
};

constexpr TPuzzleClassRow kPuzzleClasses[] = {
    // level data
    {kQuillamoreLevelDefType,         &RegisterObjectClass<TQuillamoreLevelDef>},
    {"QuillamoreLevelDefRef",         &RegisterObjectClass<TQuillamoreLevelDefRef>},
    {"QuillamoreTipDef",              &RegisterObjectClass<TQuillamoreTipDef>},
    // the nonogram board
    {"QuillamoreCell",                &RegisterObjectClass<TQuillamoreCell>},
    {"QuillamoreControlGameNonogram", &RegisterObjectClass<TQuillamoreControlGameNonogram>},
    // staging scenarios
    {"scenario_start_level",          &RegisterObjectClass<TScenarioStartLevel>},
    {"scenario_end_level",            &RegisterObjectClass<TScenarioEndLevel>},
    {"scenario_failed_level",         &RegisterObjectClass<TScenarioFailedLevel>},
    {"scenario_nonogram_error",       &RegisterObjectClass<TScenarioNonogramError>},
    {"scenario_nonogram_end_round",   &RegisterObjectClass<TScenarioNonogramEndRound>},
    {"scenario_nonogram_start_round", &RegisterObjectClass<TScenarioNonogramStartRound>},
    {"scenario_show_final_picture",   &RegisterObjectClass<TScenarioShowFinalPicture>},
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
