/*
 * Computes step lengths, progress and blackout levels from plain numbers and keeps no state;
 * counts below one and durations of zero or less are answered before any division.
 */
#include "puzzle/staging/staging_timing.h"

#include <algorithm>

#include "widgets/core/widget_values.h"

namespace qm {

int AppearanceStepMs(int cell_count) {
  return cell_count > 0 ? RoundToInt(static_cast<double>(kCellsAppearanceMs) / cell_count) : 0;
}

int FinalAnimationStepMs(int animation_duration_ms, int cell_count) {
  if (cell_count < 1) return 0;
  // A 400 ms animation on 100 cells gives -(1200 - 400) / 100 = -8.
  return -RoundToInt((static_cast<double>(kFinalAnimationsMs) - animation_duration_ms) / cell_count);
}

int FallingCellsStepMs(int cell_count) {
  return cell_count > 0 ? RoundToInt(static_cast<double>(kFallingCellsMs) / cell_count) : 1;
}

double StateProgress(int time_in_state_ms, int duration_ms) {
  if (duration_ms <= 0) return 1;
  return std::clamp(static_cast<double>(time_in_state_ms) / duration_ms, 0.0, 1.0);
}

// With a duration of 800 the slide reaches 1 at 400 ms and holds there.
double SlideProgress(int time_in_state_ms, int duration_ms) {
  if (duration_ms <= 0) return 1;
  return std::clamp(time_in_state_ms / (duration_ms / 2.0), 0.0, 1.0);
}

std::uint8_t FadeInLevel(int start_level, double progress) {
  // Clamped before narrowing, since 100 + 255 x 0.8 = 304 would wrap in a byte.
  return static_cast<std::uint8_t>(std::clamp(RoundToInt(start_level + 255 * progress), 0, 255));
}

std::uint8_t FadeOutLevel(double progress) {
  return static_cast<std::uint8_t>(std::clamp(RoundToInt(255 - 255 * progress), 0, 255));
}

}  // namespace qm
