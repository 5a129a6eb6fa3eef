#pragma once

// The timing of the level staging: how cells are spread over the opening and closing spans,
// and where fades and slides stand at a moment of their state. Round halves to even.

#include <cstdint>

namespace qm {

inline constexpr int kCellsAppearanceMs = 1500;   // all cells pop in over this span
inline constexpr int kDigitsAppearanceMs = 1000;  // the clue digits' state
inline constexpr int kFinalAnimationsMs = 1200;   // the solved board's cell animations
inline constexpr int kClosingSlideMs = 800;       // panels off the screen, blackout away
inline constexpr int kFallingCellsMs = 500;       // a failed board's cells drop over this span
inline constexpr int kFallingCellsStartMs = 100;  // before the first cell drops
inline constexpr double kSlideOutLeft = 1024;     // the panels' left anchor off the screen
inline constexpr double kSlideOutPointsTop = -33; // the points panel's top anchor off it

// Between cells popping in: Round(1500 / Count); 0 without cells. The i-th cell (from 0)
// starts (i + 1) x step ms into the state, which lasts Count x step.
int AppearanceStepMs(int cell_count);
// The start-time step of the final animations (negative: each starts later by index):
// -Round((1200 - Duration) / Count); 0 without cells.
int FinalAnimationStepMs(int animation_duration_ms, int cell_count);
// Between falling cells: Round(500 / Count); 1 without cells.
int FallingCellsStepMs(int cell_count);

// A timed state's progress: TimeInState / Duration, at most 1; a state of no length is done.
double StateProgress(int time_in_state_ms, int duration_ms);
// Slides end halfway through their state: min(TimeInState / (Duration / 2), 1).
double SlideProgress(int time_in_state_ms, int duration_ms);
// min(255, Round(Start + 255 x Progress)).
std::uint8_t FadeInLevel(int start_level, double progress);
// max(0, Round(255 - 255 x Progress)).
std::uint8_t FadeOutLevel(double progress);
inline double SlidePosition(double start, double target, double progress) {
  return start + (target - start) * progress;
}

}  // namespace qm
