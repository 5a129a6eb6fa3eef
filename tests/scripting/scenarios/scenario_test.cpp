/*
 * Checks how IsAnyWidgetRunning reads a list of names separated by semicolons: each is looked up
 * from a given owner, and one living widget is enough for true.
 */
#include "scripting/scenarios/scenario.h"

#include <gtest/gtest.h>

#include "scripting/scripting_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using ScenarioTest = WidgetScreenTest;

TEST_F(ScenarioTest, AWidgetRunsWhileOneOfItsNamesFindsALivingWidget) {
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="test_box" name="alive"/><widget type="test_box" name="gone"/>
      <widget type="group_widget" name="owner"><widgets><widget type="test_box" name="child"/></widgets></widget>
    </widgets></widget>)");
  // No frame runs after this, so no child pass takes the dead widget out of the tree before the
  // cases look for it.
  Find("gone")->SetDead(true);
  // The names are looked up from here: "child" is its own, while "alive" and "gone" are siblings
  // and need "../" or a path from the root.
  IWidget& owner = *Find("owner");
  struct Case {
    const char* what;
    const char* names;
    bool running;
  };
  const Case cases[] = {
      {"an empty list", "", false},
      {"only separators and blanks", " ; ;", false},
      {"a child by its plain name", "child;", true},
      {"trimmed once around the whole list", "  child;  ", true},
      {"a name that finds nothing counts as finished", "missing;", false},
      {"the first living one answers", "missing;../alive;", true},
      {"a dead widget has finished", "../gone;", false},
      {"a plain name finds only the owner's children", "alive;", false},
      {"a path from the screen's root", "window:/alive", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAnyWidgetRunning(owner, c.names), c.running) << c.what;
}

}  // namespace
}  // namespace qm::testing
