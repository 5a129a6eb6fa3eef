#pragma once

// Track-bar arithmetic: a position snapped to the step size, and the position under a
// dragged slider.

#include <cstdint>

#include "widgets/core/widget_values.h"

namespace qm {

// P within Min..Max on a multiple of Frequency (Round, halves to even), limited to the
// range again, so a range that is no multiple of the step still ends at Max.
inline std::int32_t SnapTrackBarPosition(std::int32_t p, std::int32_t min, std::int32_t max,
                                         std::int32_t frequency) {
  if (p < min) return min;
  if (p > max) return max;
  const double steps = static_cast<double>(p) / frequency;
  const std::int64_t snapped = std::int64_t{frequency} * RoundToInt(steps);
  if (snapped > max) return max;
  if (snapped < min) return min;
  return static_cast<std::int32_t>(snapped);
}

// The position for a slider Offset pixels along a track of Range free pixels (Range > 0),
// on a multiple of Frequency.
inline std::int32_t TrackBarPositionAt(std::int32_t offset, std::int32_t range, std::int32_t min,
                                       std::int32_t max, std::int32_t frequency) {
  const double value = (static_cast<double>(max) - min) * offset / range + min;
  return SaturateToInt(std::int64_t{frequency} * RoundToInt(value / frequency));
}

}  // namespace qm
