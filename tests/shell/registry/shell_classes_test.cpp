/*
 * Creates an object for each listed shell class name and checks that it reports that same name, so
 * a row that pairs a name with the wrong class fails.
 */
#include "shell/shell_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/abstract_object.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

TEST(ShellClasses, EveryRowCreatesItsClassUnderItsOwnName) {
  RegisterShellTestClasses();
  // An empty list would let the loop pass unchecked.
  ASSERT_FALSE(ShellClassNames().empty());
  for (const std::string_view name : ShellClassNames()) {
    const TAbstractObjectPtr object = CreateRegisteredObject(name);
    ASSERT_TRUE(object) << name;
    EXPECT_EQ(GetRegisteredTypeName(*object), std::string(name));
  }
}

}  // namespace
}  // namespace qm::testing
