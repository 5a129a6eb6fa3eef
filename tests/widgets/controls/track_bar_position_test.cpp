/*
 * Checks the plain arithmetic that turns a raw value or a drag offset into a track bar position,
 * without building a widget.
 */
#include "widgets/controls/track_bar_position.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(TrackBarPosition, SnapsToTheStepAndStaysInTheRange) {
  struct Case {
    const char* what;
    int p, min, max, frequency, shown;
  };
  // Rounding to a step comes before the clamp: 7 / 4 = 1.75 goes to 2 and gives 8, while 11 / 4 =
  // 2.75 gives 12 and is cut to 10.
  const std::vector<Case> cases = {
      {"halfway between steps rounds to even", 10, 0, 10, 4, 8},
      {"above the range", 11, 0, 10, 4, 10},
      {"below the range", -3, 0, 10, 4, 0},
      {"a step past the maximum", 14, 0, 14, 4, 14},
      {"nearest step", 7, 0, 14, 4, 8},
      {"step one", 7, 0, 14, 1, 7},
      {"a range off the step grid", 1, 1, 9, 4, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapTrackBarPosition(c.p, c.min, c.max, c.frequency), c.shown) << c.what;
  }
}

TEST(TrackBarPosition, DragOffsetsMapAcrossTheRange) {
  EXPECT_EQ(TrackBarPositionAt(0, 90, 0, 100, 1), 0);
  EXPECT_EQ(TrackBarPositionAt(90, 90, 0, 100, 1), 100);
  EXPECT_EQ(TrackBarPositionAt(45, 90, 0, 100, 10), 50);
  // Half of the travel covers 10 of the 20 units from -10, which lands on 0.
  EXPECT_EQ(TrackBarPositionAt(45, 90, -10, 10, 1), 0);
}

}  // namespace
}  // namespace qm
