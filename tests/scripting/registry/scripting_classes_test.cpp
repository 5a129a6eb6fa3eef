/*
 * Creates an object for each listed scripting class name and checks that it is a widget whose
 * registered type name is that same name.
 */
#include "scripting/scripting_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/abstract_object.h"
#include "tests/widgets/test_widgets.h"
#include "widgets/widget.h"

namespace qm::testing {
namespace {

TEST(ScriptingClasses, EveryRowCreatesAWidgetUnderItsOwnName) {
  RegisterTestWidgets();
  RegisterScriptingClasses();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(ScriptingClassNames().empty());
  for (const std::string_view name : ScriptingClassNames()) {
    const TAbstractObjectPtr object = CreateRegisteredObject(name);
    ASSERT_TRUE(object) << name;
    EXPECT_TRUE(std::dynamic_pointer_cast<IWidget>(object)) << name;
    EXPECT_EQ(GetRegisteredTypeName(*object), std::string(name));
  }
}

}  // namespace
}  // namespace qm::testing
