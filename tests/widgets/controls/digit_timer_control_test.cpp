/*
 * Runs the digit timer through a loaded screen, with its min, delimiter and sec children present,
 * and reads back texts and properties. Writing "currenttime" sets the time at once, while writing
 * "value" starts a jump that later frames carry out. Time passes only through Frame(ms), so the
 * expected values follow from the number of frames.
 */
#include "widgets/controls/digit_timer_control.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class DigitTimerControlTest : public WidgetScreenTest {
 protected:
  WidgetPtr Timer(const char* attributes = "") {
    return Load(ControlXml("DigitTimerControl", "timer", std::string(R"(width="64" height="12" )") + attributes,
                           TextXml("min", R"(visible="yes" width="30" height="12")") +
                               TextXml("delimiter", R"(visible="yes" width="4" height="12")") +
                               TextXml("sec", R"(visible="yes" width="30" height="12")")));
  }
  int Shown() { return Find("")->GetProperty("current_value").AsInt(); }
  // A warning restarts the digits: after its frame the delimiter runs from 0.
  bool Warned() {
    const WidgetPtr delimiter = Find("delimiter");
    // Both halves count: a delimiter resting at 0 while paused is no warning.
    return !delimiter->IsPaused() && delimiter->GetProperty("currenttime").AsInt() == 0;
  }
};

TEST_F(DigitTimerControlTest, ShowsRoundedSecondsAndMinutes) {
  struct Case {
    int ms;
    const char* min;
    const char* sec;
    int seconds;
    const char* time_string;
  };
  // The texts round to whole seconds with halves to even, so 1500 and 2500 ms both show 02, while
  // time_in_sec drops the fraction and gives 1 and 2. The "min" widget shows minutes and seconds
  // together.
  const std::vector<Case> cases = {
      {1500, "0:02", "02", 1, "0 : 02 "},
      {2500, "0:02", "02", 2, "0 : 02 "},
      {61000, "1:01", "01", 61, "1 : 01 "},
  };
  const WidgetPtr timer = Timer();
  for (const Case& c : cases) {
    timer->SetProperty("currenttime", c.ms);
    EXPECT_EQ(Find("min")->GetProperty("text").AsString(), c.min) << c.ms;
    EXPECT_EQ(Find("sec")->GetProperty("text").AsString(), c.sec) << c.ms;
    EXPECT_EQ(timer->GetProperty("time_in_sec").AsInt(), c.seconds) << c.ms;
    EXPECT_EQ(timer->GetProperty("time_string").AsString(), c.time_string) << c.ms;
  }
}

TEST_F(DigitTimerControlTest, ACountdownWarnsInEachBandOfTheLastMinuteAndStopsAtZero) {
  const WidgetPtr timer = Timer(R"(countdown="yes")");
  timer->SetProperty("currenttime", 65000);
  std::vector<int> warnings;
  // 700 frames of 100 ms are 70 seconds, more than the 65 on the timer, so the end also shows that
  // it stays at 0.
  for (int i = 0; i < 700; ++i) {
    Frame(100);
    if (Warned()) warnings.push_back(Shown());
  }
  // Each warning falls on the first frame below a limit, and the next follows after the hold-off
  // of its band: 59900 - 30000 = 29900, then steps of 10000 to 9900, then steps of 2000 to 1900.
  EXPECT_EQ(warnings, (std::vector<int>{59900, 29900, 19900, 9900, 7900, 5900, 3900, 1900}));
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Find("sec")->GetProperty("text").AsString(), "00");
}

TEST_F(DigitTimerControlTest, ACountdownSetBelowZeroStopsAtZero) {
  // The smallest int is the edge case: taking another 100 ms off it would not fit in an int.
  for (const int start : {-5000, std::numeric_limits<int>::min()}) {
    const WidgetPtr timer = Timer(R"(countdown="yes")");
    timer->SetProperty("currenttime", start);
    Frame(100);
    EXPECT_EQ(Shown(), 0) << start;
  }
}

TEST_F(DigitTimerControlTest, JumpsLandWithinASecondMovingOnlyTowardsTheTarget) {
  struct Case {
    const char* what;
    int from;
    int to;
  };
  const std::vector<Case> cases = {
      {"half a second up", 10000, 10500},
      {"a second down", 10000, 9000},
      {"a little down, below the minimum step", 10000, 9990},
  };
  for (const Case& c : cases) {
    const WidgetPtr timer = Timer();
    timer->SetProperty("currenttime", c.from);
    timer->SetProperty("value", c.to);
    int previous = c.from;
    bool moved_away = false;
    int frames = 0;
    // The limit of 50 frames ends the loop if the target is never met; the check for at most 10
    // frames, one second, then fails.
    while (Shown() != c.to && frames < 50) {
      Frame(100);
      ++frames;
      // Compares each frame with the one before, not with the start, so a single step back is
      // caught and remembered.
      moved_away = moved_away || (c.to > c.from ? Shown() < previous : Shown() > previous);
      previous = Shown();
    }
    EXPECT_LE(frames, 10) << c.what;
    EXPECT_FALSE(moved_away) << c.what;
    Frame(100);
    // Without a countdown the timer counts up again after the jump, even when the jump went down.
    EXPECT_EQ(Shown(), c.to + 100) << c.what << ": counting on after the jump";
  }
}

TEST_F(DigitTimerControlTest, WritesThatAreNoNumbersAreIgnored) {
  const WidgetPtr timer = Timer();
  timer->SetProperty("currenttime", 4000);
  timer->SetProperty("value", "later");
  timer->SetProperty("currenttime", "now");
  EXPECT_EQ(Shown(), 4000);
  Frame(100);
  EXPECT_EQ(Shown(), 4100) << "still counting, no jump started";
}

}  // namespace
}  // namespace qm::testing
