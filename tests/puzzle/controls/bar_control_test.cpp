/*
 * Checks where a bar control puts its slider as its value changes. The fixture shows one screen
 * with a bar 200 pixels wide and one of no width, both starting with animation off. Each test sets
 * "value", advances the clock and compares the slider's left anchor with the value less half the
 * slider's width.
 */
#include "puzzle/controls/bar_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

std::string Bar(const std::string& name, int bar_width) {
  return WidgetXml("QuillamoreBarControl", name,
                   R"(animation="no" maxincrementaldurationtime="400")",
                   WidgetXml("ProgressBarControl", "bar", R"(width=")" + std::to_string(bar_width) + R"(" height="8")",
                             WidgetXml("test_box", "fill", R"(width=")" + std::to_string(bar_width) + R"(" height="8")")) +
                       WidgetXml("test_box", "slider", R"(width="10" height="12")"));
}

class BarControlTest : public PuzzleScreenFixture {
 protected:
  void SetUp() override {
    PuzzleScreenFixture::SetUp();
    StartGame(ScreenXml("GS_Bars", "GameScreen", Bar("errors", 200) + Bar("flat", 0)));
    ASSERT_TRUE(Game()->ShowGameScreen("GS_Bars", nullptr));
    Frames(1);
  }

  double SliderLeft(const std::string& bar) { return Find("GS_Bars", bar + "/slider")->GetAnchorLeft(); }
};

TEST_F(BarControlTest, TheSliderIsCentredOnTheCurrentValueAfterEveryAdvance) {
  const WidgetPtr bar = Find("GS_Bars", "errors");
  struct Case {
    int value;
    double left;
  };
  // The slider is 10 pixels wide: its left is the value less 5.
  for (const Case c : {Case{0, -5}, Case{100, 95}, Case{200, 195}, Case{37, 32}}) {
    SCOPED_TRACE(c.value);
    // Animation is still off, so one advance of 20 is enough to reach the new value.
    bar->SetProperty("value", Variant(c.value));
    Advance(20);
    EXPECT_EQ(SliderLeft("errors"), c.left);
  }

  // Counting towards a new value, the slider follows the value shown.
  bar->SetProperty("animation", Variant(true));
  // The count starts at 37, the last value of the loop above, so reordering those cases changes
  // the bounds below. Advancing 200 of the 400 allowed leaves the shown value strictly between 37
  // and 137.
  bar->SetProperty("value", Variant(137));
  Advance(200);
  const double current = bar->GetProperty("current_value").AsFloat();
  EXPECT_GT(current, 37);
  EXPECT_LT(current, 137);
  EXPECT_EQ(SliderLeft("errors"), current - 5);
}

TEST_F(BarControlTest, ABarWithoutWidthKeepsTheSliderAtItsStart) {
  Find("GS_Bars", "flat")->SetProperty("value", Variant(50));
  Advance(20);
  // With no width the value of 50 has no effect: the left is 0 less 5, not 45.
  EXPECT_EQ(SliderLeft("flat"), -5);
}

}  // namespace
}  // namespace qm::testing
