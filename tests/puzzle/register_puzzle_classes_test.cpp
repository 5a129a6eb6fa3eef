#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/abstract_object.h"
#include "puzzle/board/nonogram_control.h"
#include "puzzle/board/quillamore_cell.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/levels/tip_def.h"
#include "puzzle/puzzle_classes.h"
#include "shell/levels/level_def.h"

namespace qm {
namespace {

template <class T>
bool CreatesClass(const std::string& type_name) {
  return std::dynamic_pointer_cast<T>(CreateRegisteredObject(type_name)) != nullptr &&
         GetRegisteredTypeName<T>() == type_name;
}

TEST(RegisterPuzzleClassesTest, EveryTypeCreatesItsClassAndLevelFilesDefaultToTheGameLevel) {
  RegisterPuzzleClasses();
  EXPECT_TRUE(CreatesClass<TQuillamoreLevelDef>("QuillamoreLevelDef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreLevelDefRef>("QuillamoreLevelDefRef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreTipDef>("QuillamoreTipDef"));
  EXPECT_TRUE(CreatesClass<TQuillamoreCell>("QuillamoreCell"));
  EXPECT_TRUE(CreatesClass<TQuillamoreControlGameNonogram>("QuillamoreControlGameNonogram"));
  EXPECT_EQ(DefaultLevelDefType(), "QuillamoreLevelDef");
}

}  // namespace
}  // namespace qm
