/*
 * Checks the pure formatting and warning functions behind the digit timer, without a widget or
 * screen.
 */
#include "widgets/controls/digit_timer_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(DigitTimerText, RoundsToWholeSecondsHalvesToEven) {
  struct Case {
    int ms;
    const char* minutes_text;
    const char* seconds;
    const char* time_string;
  };
  // 59499 ms is below the half and stays at 59, while 59500 is a tie that goes to the even 60 and
  // carries into the minute. 754000 ms is 12 x 60 + 34 seconds.
  const std::vector<Case> cases = {
      {0, "0:00", "00", "0 : 00 "},
      {1500, "0:02", "02", "0 : 02 "},
      {2500, "0:02", "02", "0 : 02 "},
      {59499, "0:59", "59", "0 : 59 "},
      {59500, "1:00", "00", "1 : 00 "},
      {754000, "12:34", "34", "12 : 34 "},
  };
  for (const Case& c : cases) {
    const TDigitTimerText text = FormatDigitTimer(c.ms);
    EXPECT_EQ(text.minutes_text, c.minutes_text) << c.ms;
    EXPECT_EQ(text.seconds, c.seconds) << c.ms;
    EXPECT_EQ(text.time_string, c.time_string) << c.ms;
  }
}

TEST(DigitTimerText, WarningsComeCloserTogetherNearTheEnd) {
  // A full minute is still outside the warning bands, so there is no hold-off.
  EXPECT_EQ(DigitTimerWarningHoldOff(60000), 0);
  EXPECT_EQ(DigitTimerWarningHoldOff(59999), -30000);
  EXPECT_EQ(DigitTimerWarningHoldOff(29999), -10000);
  EXPECT_EQ(DigitTimerWarningHoldOff(9999), -2000);
}

}  // namespace
}  // namespace qm
