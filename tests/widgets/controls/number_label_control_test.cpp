/*
 * Checks how a number label counts up to its value over time and when it jumps there at once. The
 * fixture loads a label with a text child, and the tests set properties, advance frames by a given
 * number of milliseconds and read the text after each one. Properties also tell whether the count
 * has finished and which value it has reached.
 */
#include "widgets/controls/number_label_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/language.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class NumLabelControlTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    AddTestFont(*engine_, "font");
  }

  WidgetPtr Label(const std::string& attributes) {
    return Load(ControlXml("NumLabelControl", "points", R"(width="64" height="12" )" + attributes,
                           TextXml("text", R"(visible="yes" width="64" height="12")")));
  }
  std::string Shown() { return Find("text")->GetProperty("text").AsString(); }

  // Takes the text after every frame, so a test can compare the whole course of the count and not
  // just its end.
  std::vector<std::string> Count(int frames, int ms) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Frame(ms);
      shown.push_back(Shown());
    }
    return shown;
  }
};

TEST_F(NumLabelControlTest, CountsWithinTheBudgetOrAtTheMinimumRate) {
  SetLanguageMacro("thousand_separator", ",");
  Label(R"(maxincrementaldurationtime="1000")")->SetProperty("value", 1000);
  // 1000 spread over 1000 ms makes 100 per frame of 100 ms; the separator first shows at 1,000.
  EXPECT_EQ(Count(10, 100), (std::vector<std::string>{"100", "200", "300", "400", "500", "600", "700", "800", "900",
                                                      "1,000"}));
  // 5000 per second is 500 per frame, more than the 100 the budget alone would give, and the
  // faster rate wins: two frames are enough.
  const WidgetPtr fast = Label(R"(maxincrementaldurationtime="1000" minincrementalvaluepersecond="5000")");
  fast->SetProperty("value", 1000);
  EXPECT_EQ(Count(2, 100), (std::vector<std::string>{"500", "1,000"}));
  EXPECT_TRUE(fast->GetProperty("animation_complete").AsBool());
  // Emptied again because the other tests expect plain digits, such as "2000".
  SetLanguageMacro("thousand_separator", "");
}

TEST_F(NumLabelControlTest, ANewValueRestartsTheBudget) {
  const WidgetPtr label = Label(R"(maxincrementaldurationtime="1000")");
  label->SetProperty("value", 1000);
  // Uses up 500 of the 1000 ms. The new target then gets ten frames, a whole budget of its own and
  // not just the half that was left.
  Count(5, 100);
  label->SetProperty("value", 2000);
  EXPECT_FALSE(label->GetProperty("animation_complete").AsBool());
  EXPECT_EQ(Count(10, 100).back(), "2000") << "a full second from the new value";
  EXPECT_EQ(label->GetProperty("current_value").AsInt(), 2000);
}

TEST_F(NumLabelControlTest, WithoutBudgetOrAnimationItJumps) {
  const WidgetPtr label = Label("");
  // With no budget given, a single frame shows the full value, negative numbers included.
  label->SetProperty("value", -1234);
  Frame();
  EXPECT_EQ(Shown(), "-1234");
  const WidgetPtr counting = Label(R"(maxincrementaldurationtime="1000")");
  counting->SetProperty("value", 700);
  Frame(100);
  // Only 100 of the 1000 ms have passed, so the count is still on its way. No frame runs between
  // this line and the check: setting the property itself brings up the target.
  counting->SetProperty("animation", true);
  EXPECT_EQ(Shown(), "700") << "switching animation on shows the target";
  counting->SetProperty("animation", false);
  counting->SetProperty("value", 50);
  Frame(100);
  EXPECT_EQ(Shown(), "50");
  // The write is ignored without an error, and the value reached stays 50.
  counting->SetProperty("current_value", 3);
  EXPECT_EQ(counting->GetProperty("current_value").AsInt(), 50) << "read only";
}

}  // namespace
}  // namespace qm::testing
