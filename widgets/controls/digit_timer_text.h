#pragma once

// What the digit timer shows for a time, and how long its countdown warnings keep quiet.

#include <cstdint>
#include <string>

namespace qm {

struct TDigitTimerText {
  std::string minutes_text;  // the minutes widget's text: "M:SS"
  std::string seconds;       // the seconds widget's text: always two digits
  std::string time_string;   // "M : SS "
};

// Rounded to whole seconds (halves to even). Nothing sensible for a negative time: the
// timer shows none.
TDigitTimerText FormatDigitTimer(std::int32_t ms);

// After a warning at Ms left of a countdown: how long the next one waits (negative, the
// hold-off), or 0 above the last minute where none is due.
std::int32_t DigitTimerWarningHoldOff(std::int32_t ms);

}  // namespace qm
