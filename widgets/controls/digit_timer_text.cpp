/*
 * Turns a time in milliseconds into the timer's texts and picks the pause between warnings.
 */
#include "widgets/controls/digit_timer_text.h"

#include "widgets/core/widget_values.h"

namespace qm {

TDigitTimerText FormatDigitTimer(std::int32_t ms) {
  // Rounded before the split, so the seconds never read 60: 59600 ms becomes 60 and shows as
  // "1:00".
  const std::int32_t total = RoundToInt(ms / 1000.0);
  const std::int32_t minutes = total / 60;
  const std::int32_t seconds = total % 60;
  TDigitTimerText text;
  const std::string m = std::to_string(minutes);
  text.seconds = (seconds < 10 ? "0" : "") + std::to_string(seconds);
  text.minutes_text = m + ":" + text.seconds;
  text.time_string = m + " : " + text.seconds + " ";
  return text;
}

std::int32_t DigitTimerWarningHoldOff(std::int32_t ms) {
  // Smallest limit first, so each test covers only what the earlier ones left.
  if (ms < 10000) return -2000;
  if (ms < 30000) return -10000;
  if (ms < 60000) return -30000;
  return 0;
}

}  // namespace qm
