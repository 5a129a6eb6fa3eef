/*
 * Creates an object for each listed widget class name and checks that the object reports the same
 * name back.
 */
#include "widgets/widget_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/abstract_object.h"
#include "tests/widgets/test_widgets.h"

namespace qm::testing {
namespace {

TEST(WidgetClasses, EveryRowCreatesItsClassUnderItsOwnName) {
  RegisterTestWidgets();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(WidgetClassNames().empty());
  for (const std::string_view name : WidgetClassNames()) {
    const TAbstractObjectPtr object = CreateRegisteredObject(name);
    ASSERT_TRUE(object) << name;
    EXPECT_EQ(GetRegisteredTypeName(*object), std::string(name));
  }
}

}  // namespace
}  // namespace qm::testing
