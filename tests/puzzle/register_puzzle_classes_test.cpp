/*
 * Checks that registration links the puzzle's type names to the right classes and sets the default
 * type for level files. A name is looked up in both directions: it must create an object of the
 * expected class, and that class must give back the same name. A misspelled or swapped
 * registration therefore fails on the line that names it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/abstract_object.h"
#include "puzzle/board/nonogram_control.h"
#include "puzzle/board/quillamore_cell.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/levels/tip_def.h"
#include "puzzle/controls/bar_control.h"
#include "puzzle/controls/tools_control.h"
#include "puzzle/puzzle_classes.h"
#include "puzzle/results/result_scenarios.h"
#include "puzzle/results/result_screens.h"
#include "puzzle/screens/main_screen.h"
#include "puzzle/screens/nonogram_game_screen.h"
#include "shell/levels/level_def.h"

namespace qm {
namespace {

template <class T>
bool CreatesClass(const std::string& type_name) {
  // The cast gives null when nothing was created or the object is of an unrelated class, and the
  // comparison is then skipped. Since the cast also accepts a class derived from T, the second
  // half asks for the name registered for T itself.
  return std::dynamic_pointer_cast<T>(CreateRegisteredObject(type_name)) != nullptr &&
         GetRegisteredTypeName<T>() == type_name;
}

TEST(RegisterPuzzleClassesTest, EveryTypeCreatesItsClassAndLevelFilesDefaultToTheGameLevel) {
  // Has to run first, because the lookups below depend on the names it registers.
  RegisterPuzzleClasses();
  EXPECT_TRUE(CreatesClass<TQuillamoreLevelDef>("QuillamoreLevelDef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreLevelDefRef>("QuillamoreLevelDefRef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreTipDef>("QuillamoreTipDef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreCell>("QuillamoreCell"));
  EXPECT_TRUE(CreatesClass<TQuillamoreControlGameNonogram>("QuillamoreControlGameNonogram"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenGameNonogram>("QuillamoreGameScreenGameNonogram"));
  EXPECT_TRUE(CreatesClass<TQuillamoreControlTools>("QuillamoreControlTools"));
  EXPECT_TRUE(CreatesClass<TQuillamoreBarControl>("QuillamoreBarControl"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenNonogramStat>("QuillamoreGameScreenNonogramStat"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenNonogramStatWithTips>("QuillamoreGameScreenNonogramStatWithTips"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenNonogramFailed>("QuillamoreGameScreenNonogramFailed"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenLevelInfo>("QuillamoreGameScreenLevelInfo"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenNonogramBonusStat>("QuillamoreGameScreenNonogramBonusStat"));
  EXPECT_TRUE(CreatesClass<TScenarioNonogramStat>("scenario_stat_nonogram"));
  EXPECT_TRUE(CreatesClass<TScenarioNonogramStatWithTips>("scenario_stat_nonogram_with_tips"));
  EXPECT_TRUE(CreatesClass<TScenarioNonogramStatBonus>("scenario_stat_nonogram_bonus"));
  EXPECT_TRUE(CreatesClass<TScenarioReplayLevel>("scenario_replay_level"));
  EXPECT_TRUE(CreatesClass<TQuillamoreGameScreenMain>("QuillamoreGameScreenMain"));
  // The default must be one of the names registered above, so that it can be created like the
  // others.
  EXPECT_EQ(DefaultLevelDefType(), "QuillamoreLevelDef");
}

}  // namespace
}  // namespace qm
