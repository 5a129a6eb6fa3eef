#pragma once

// The clock rule of the widgets that wait a start delay, play, and wait a cycle delay between
// looped plays: each phase runs on the widget's own clock, wound back at every phase change,
// and time left over at a change runs straight on into the next phase.

#include <cstdint>

namespace qm {

// Each phase change with time left over runs the phases once more; no chain of valid phases
// is longer than this.
inline constexpr int kMaxPhasePasses = 8;

// T mod Period (Period not 0), without the one quotient that does not fit in an int.
inline int WrapPhaseTime(int t, std::int64_t period) { return static_cast<int>(t % period); }

// Winds T back past a delay that is over; true when time is left over for the next phase.
inline bool CarryPastDelay(int& t, int delay) {
  if (delay != 0) t = WrapPhaseTime(t, delay);
  return t != 0;
}

}  // namespace qm
