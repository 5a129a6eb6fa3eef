/*
 * Runs a scenario that fills a window with widgets made by a factory, once, when its clock gets
 * past zero. The root declares the "Butterfly" factory, whose template takes a name and a
 * position, while the scenario sits one level down in "panel". That nesting lets the test tell the
 * window's widgets from the scenario's own children.
 */
#include "scripting/scenarios/test_scenario.h"

#include <gtest/gtest.h>

#include <string>

#include "scripting/scripting_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class TestScenarioTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    RegisterScriptingClasses();
  }
};

TEST_F(TestScenarioTest, ScattersAHundredButterfliesOnceItsClockPassesZero) {
  Load(R"(<widget type="group_widget" name="root" visible="yes">
      <widgetfactories><widgetfactory type="WidgetFactory" name="Butterfly">
        <widgetstring><widget type="test_box" name="%name%" anchor_left="%left%" anchor_top="%top%"/></widgetstring>
      </widgetfactory></widgetfactories>
      <widgets><widget type="group_widget" name="panel" visible="yes"><widgets>
        <widget type="scenario" name="scatter" currenttime="-15"/>
      </widgets></widget></widgets></widget>)");
  const auto scenario = FindAs<TTestScenario>("panel/scatter");
  ASSERT_TRUE(scenario);
  const WidgetCollectionPtr window_widgets = screen_->Root()->GetChildren();
  // The clock goes from -15 to -5 here, so nothing happens yet; the next frame takes it to 5 and
  // sets off the making.
  Frame(10);
  EXPECT_EQ(window_widgets->GetCount(), 1) << "nothing while the clock is below 0";
  Frame(10);
  // The count is "panel" plus the hundred new widgets.
  ASSERT_EQ(window_widgets->GetCount(), 101) << "added to the window's widgets, not to the scenario";
  EXPECT_EQ(scenario->GetChildren()->GetCount(), 0);
  for (int i = 1; i <= 100; ++i) {
    const WidgetPtr butterfly = window_widgets->GetWidgetByName("butterfly" + std::to_string(i));
    ASSERT_TRUE(butterfly) << i;
    EXPECT_GE(butterfly->GetAnchorLeft(), 0);
    EXPECT_LT(butterfly->GetAnchorLeft(), 640);
    EXPECT_GE(butterfly->GetAnchorTop(), 0);
    EXPECT_LT(butterfly->GetAnchorTop(), 480);
  }
  EXPECT_TRUE(scenario->IsPaused());
  // The clock is put back to 0 and does not stay at the 5 it had reached.
  EXPECT_EQ(scenario->GetCurrentTime(), 0);
  EXPECT_EQ(scenario->GetMadeCount(), 100);
  Frames(3);
  EXPECT_EQ(window_widgets->GetCount(), 101) << "paused, it makes no more";
}

}  // namespace
}  // namespace qm::testing
