/*
 * Loads a meter with a 50-pixel progress bar inside and follows its shown value frame by frame.
 * The tests set properties on the meter and read the effect on the inner bar's position and on the
 * width of its fill.
 */
#include "widgets/controls/animated_bar_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class AnimatedBarControlTest : public WidgetScreenTest {
 protected:
  // A 50-pixel bar: the value counts in its pixels.
  WidgetPtr Bar(const char* attributes) {
    return Load(ControlXml("AnimatedBarControl", "meter", std::string(R"(width="50" height="6" )") + attributes,
                           ControlXml("ProgressBarControl", "bar", R"(width="50" height="6")",
                                      BoxXml("fill", "$FF00FF00", R"(width="50" height="6")"))));
  }
  double Position() { return Find("bar")->GetProperty("position").AsFloat(); }
};

TEST_F(AnimatedBarControlTest, CountsTowardsTheValueInPixelsOfTheBar) {
  // The maximum of 9 does not cap the value, which reaches 50 below.
  const WidgetPtr meter = Bar(R"(maxincrementaldurationtime="1000" max_value="9")");
  EXPECT_EQ(meter->GetProperty("bar_width").AsInt(), 50);
  EXPECT_EQ(meter->GetProperty("max_value").AsInt(), 9);
  meter->SetProperty("value", 50);
  // Two frames of 100 are a fifth of the duration of 1000, so 10 of the 50 pixels are shown,
  // position 0.2. Eight more frames complete it.
  Frames(2, 100);
  EXPECT_EQ(meter->GetProperty("current_value").AsInt(), 10);
  EXPECT_DOUBLE_EQ(Position(), 0.2);
  Frames(8, 100);
  EXPECT_DOUBLE_EQ(Position(), 1.0);
  EXPECT_EQ(Find("bar/fill")->GetWidth(), 50);
  // Writing the shown value moves the bar at once, without a frame in between: 25 of 50 is 0.5.
  meter->SetProperty("current_value", 25);
  EXPECT_DOUBLE_EQ(Position(), 0.5) << "the shown value can be written here";
  EXPECT_EQ(Find("bar/fill")->GetWidth(), 25);
  meter->SetProperty("value", "full");
  EXPECT_EQ(meter->GetProperty("value").AsInt(), 50) << "a value that is no number is ignored";
}

}  // namespace
}  // namespace qm::testing
