/*
 * Checks a control that shows its children one after another, moved on by the clock or by mouse
 * presses. The fixture loads three boxes and a step duration; tests advance frames or press a
 * button, then read which box is visible and count the events for the end of the sequence. The
 * clock and the presses work on the same step, so their order matters.
 */
#include "widgets/controls/sequence_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_LBUTTONDOWN;
using platform::WM_RBUTTONDOWN;

class SequenceControlTest : public WidgetScreenTest {
 protected:
  std::shared_ptr<TSequenceControl> Sequence(const char* attributes = R"(step_duration_time="1000")") {
    Load(ControlXml("SequenceControl", "logos",
                    std::string(R"(width="64" height="48" )") + attributes,
                    BoxXml("a", "$FFFF0000", R"(width="64" height="48")") +
                        BoxXml("b", "$FF00FF00", R"(width="64" height="48")") +
                        BoxXml("c", "$FF0000FF", R"(width="64" height="48")")));
    return FindAs<TSequenceControl>("");
  }

  // Joins the names of all visible boxes, so two showing at once would give "ab" and fail the
  // comparison.
  std::string Shown() {
    std::string shown;
    for (const char* name : {"a", "b", "c"}) {
      if (Find(name)->IsVisible()) shown += name;
    }
    return shown;
  }
  int Finished() {
    int count = 0;
    for (const TRecordedEvent& event : screen_->events) count += event.code == evSequenceFinished ? 1 : 0;
    return count;
  }
};

TEST_F(SequenceControlTest, StepsOnTheClockAndReportsTheEndOnce) {
  Sequence();
  EXPECT_EQ(Shown(), "") << "every child waits hidden after loading";
  // A frame in which no time passes is enough to show the first child and start its step.
  Frame(0);
  EXPECT_EQ(Shown(), "a");
  Frames(10, 100);
  EXPECT_EQ(Shown(), "b");
  Frames(10, 100);
  EXPECT_EQ(Shown(), "c");
  // Two steps of 1000 ms are over, and nine more frames bring the total to 2900 ms: one frame
  // short of the end.
  Frames(9, 100);
  EXPECT_EQ(Finished(), 0);
  Frame(100);
  EXPECT_EQ(Finished(), 1) << "after three seconds";
  Frames(30, 100);
  EXPECT_EQ(Finished(), 1) << "the clock reports the end once";
  EXPECT_EQ(Shown(), "c");
  // After the end, the clock stays quiet but presses do not: one report from the clock and two
  // from the presses make three.
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_RBUTTONDOWN, 5, 5);
  EXPECT_EQ(Finished(), 3) << "each press past the end reports again";
}

TEST_F(SequenceControlTest, APressStepsAtOnceAndRestartsTheStep) {
  Sequence();
  Frame(0);
  Frames(6, 100);
  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, 5, 5)) << "any button steps; the press is not taken";
  EXPECT_EQ(Shown(), "b");
  // The press came 600 ms into the first step. Had that step's time carried on, box b would have
  // gone after 400 ms; instead it still shows after 900.
  Frames(9, 100);
  EXPECT_EQ(Shown(), "b") << "the new step has its full second";
  Frame(100);
  EXPECT_EQ(Shown(), "c");
}

TEST_F(SequenceControlTest, ABadStepDurationIsIgnored) {
  const auto sequence = Sequence();
  sequence->SetProperty("step_duration_time", "soon");
  EXPECT_EQ(sequence->GetProperty("step_duration_time").AsInt(), 1000);
  // Zero is a different case from the unusable text above: it switches the clock off, and even
  // 5000 ms do not move the sequence.
  sequence->SetProperty("step_duration_time", 0);
  Frame(0);
  Frames(50, 100);
  EXPECT_EQ(Shown(), "a") << "without a duration only presses step";
}

}  // namespace
}  // namespace qm::testing
