/*
 * Checks a widget whose opacity goes from a start level to a peak in the first period and on to an
 * end level in the second, once or in loops.
 */
#include "widgets/resource/blink_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using BlinkWidgetTest = WidgetScreenTest;

TEST_F(BlinkWidgetTest, OpacityRisesToThePeakAndFallsToTheEnd) {
  const WidgetPtr blink = Load(R"(<widget type="blink_widget" name="b" visible="yes" firstperiod="200"
      secondperiod="200" start_transparentlevel="0" peak_transparentlevel="255" end_transparentlevel="0"/>)");
  struct Case {
    int at;
    int level;
  };
  // 128 at 300 ms: 255 + (0 - 255) x 100 div 200 truncates towards zero.
  const Case cases[] = {{0, 0}, {100, 127}, {200, 255}, {300, 128}, {400, 0}, {500, 0}};
  int now = 0;
  for (const Case& c : cases) {
    // The cases hold absolute times, while Frame takes the time since the previous one.
    Frame(c.at - now);
    now = c.at;
    EXPECT_EQ(blink->GetTransparentLevel(), c.level) << "at " << c.at << " ms";
  }
  EXPECT_EQ(std::dynamic_pointer_cast<TBlinkWidget>(blink)->GetPhase(), TBlinkWidget::kFinished);
}

TEST_F(BlinkWidgetTest, CountedLoopsEndDead) {
  const WidgetPtr blink = Load(R"(<widget type="blink_widget" name="b" visible="yes" loop="yes" loops_count="3"
      firstperiod="100" secondperiod="100" start_transparentlevel="10" peak_transparentlevel="250"
      end_transparentlevel="50"/>)");
  // Three loops of 200 ms last 600 ms. At 590 the last fall is 90 ms old, so the level is 250 -
  // 200 x 90 / 100 = 70, still above the end level.
  Frames(59, 10);
  EXPECT_FALSE(blink->IsDead());
  EXPECT_GT(blink->GetTransparentLevel(), 50);
  Frame(10);
  EXPECT_TRUE(blink->IsDead());
  EXPECT_EQ(blink->GetTransparentLevel(), 50);
}

TEST_F(BlinkWidgetTest, NoPeriodsRestOnTheFinalLevelAtOnce) {
  const WidgetPtr blink = Load(R"(<widget type="blink_widget" name="b" visible="yes" loop="yes" firstperiod="0"
      secondperiod="0" start_transparentlevel="10" end_transparentlevel="20"/>)");
  // With both periods 0 a loop has nothing to repeat: the first frame goes to the end level and
  // finishes in spite of loop="yes".
  Frame(10);
  EXPECT_EQ(blink->GetTransparentLevel(), 20);
  EXPECT_EQ(std::dynamic_pointer_cast<TBlinkWidget>(blink)->GetPhase(), TBlinkWidget::kFinished);
  Frame(100);
  EXPECT_EQ(blink->GetTransparentLevel(), 20);
}

}  // namespace
}  // namespace qm::testing
