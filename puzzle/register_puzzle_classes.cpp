/*
 * Ties the type names of the puzzle library to their C++ classes. A constant table pairs each name
 * with an instantiation of RegisterObjectClass, and RegisterPuzzleClasses walks it in order,
 * handing each function its own name, then sets the default level definition type. A flag local to
 * that function makes later calls return at once. A new class takes one more row in the table and
 * its header among the includes.
 */
#include <string_view>

#include "engine/core/abstract_object.h"
#include "puzzle/board/nonogram_control.h"
#include "puzzle/controls/bar_control.h"
#include "puzzle/controls/tools_control.h"
#include "puzzle/board/quillamore_cell.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/levels/tip_def.h"
#include "puzzle/puzzle_classes.h"
#include "puzzle/results/result_scenarios.h"
#include "puzzle/results/result_screens.h"
#include "puzzle/screens/main_screen.h"
#include "puzzle/screens/nonogram_game_screen.h"
#include "puzzle/staging/error_scenario.h"
#include "puzzle/staging/level_scenarios.h"
#include "shell/levels/level_def.h"

namespace qm {

namespace {

// The function pointer hides the class: instantiations of RegisterObjectClass for different
// classes share one signature, so they fit in one array.
struct TPuzzleClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view);
};

// The names are views, not owned strings; constexpr ties them to storage that lives for the whole
// program. The first row uses the same constant as the default set below, which keeps the two from
// drifting apart.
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
    // the level screen and its controls
    {"QuillamoreGameScreenGameNonogram", &RegisterObjectClass<TQuillamoreGameScreenGameNonogram>},
    {"QuillamoreControlTools",           &RegisterObjectClass<TQuillamoreControlTools>},
    {"QuillamoreBarControl",             &RegisterObjectClass<TQuillamoreBarControl>},
    // results
    {"QuillamoreGameScreenNonogramStat",         &RegisterObjectClass<TQuillamoreGameScreenNonogramStat>},
    {"QuillamoreGameScreenNonogramStatWithTips", &RegisterObjectClass<TQuillamoreGameScreenNonogramStatWithTips>},
    {"QuillamoreGameScreenNonogramFailed",       &RegisterObjectClass<TQuillamoreGameScreenNonogramFailed>},
    {"QuillamoreGameScreenLevelInfo",            &RegisterObjectClass<TQuillamoreGameScreenLevelInfo>},
    {"QuillamoreGameScreenNonogramBonusStat",    &RegisterObjectClass<TQuillamoreGameScreenNonogramBonusStat>},
    {"scenario_stat_nonogram",                   &RegisterObjectClass<TScenarioNonogramStat>},
    {"scenario_stat_nonogram_with_tips",         &RegisterObjectClass<TScenarioNonogramStatWithTips>},
    {"scenario_stat_nonogram_bonus",             &RegisterObjectClass<TScenarioNonogramStatBonus>},
    {"scenario_replay_level",                    &RegisterObjectClass<TScenarioReplayLevel>},
    // the main screen
    {"QuillamoreGameScreenMain",                 &RegisterObjectClass<TQuillamoreGameScreenMain>},
};

}  // namespace

void RegisterPuzzleClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the loop, so a call made while the rows are being registered also returns at once
  // instead of starting the table again.
  registered = true;
  for (const TPuzzleClassRow& row : kPuzzleClasses) row.register_class(row.type_name);
  // Comes after the loop, when the class behind this type name has been registered.
  SetDefaultLevelDefType(kQuillamoreLevelDefType);
}

}  // namespace qm
