/*
 * Checks the arithmetic behind the staging scenarios without any widgets: steps between cells,
 * start offsets of the final animations, and progress, level and position within a state. Several
 * expected numbers, such as 15, 214 and -8 ms, are the ones the scenario tests meet again on a
 * board.
 */
#include "puzzle/staging/staging_timing.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Appearing cells share 1500 ms and falling ones 500 ms: 1500 / 7 = 214.3 gives 214, 500 / 3 =
// 166.7 gives 167. With no cells the two differ, 0 against 1.
TEST(StagingTiming, CellsAreSpreadOverTheirSpansWithHalvesToEven) {
  struct Case {
    const char* what;
    int (*step)(int);
    int count;
    int expected;
  };
  for (const Case& c : {Case{"100 cells pop in", &AppearanceStepMs, 100, 15},
                        Case{"7 cells pop in (1498 ms in all)", &AppearanceStepMs, 7, 214},
                        Case{"one cell takes the whole span", &AppearanceStepMs, 1, 1500},
                        Case{"no cells take no time", &AppearanceStepMs, 0, 0},
                        Case{"25 cells fall", &FallingCellsStepMs, 25, 20},
                        Case{"3 cells fall", &FallingCellsStepMs, 3, 167},
                        Case{"1000 cells fall: a half goes to the even 0", &FallingCellsStepMs, 1000, 0},
                        Case{"no cells fall 1 ms apart", &FallingCellsStepMs, 0, 1}}) {
    EXPECT_EQ(c.step(c.count), c.expected) << c.what;
  }
}

TEST(StagingTiming, FinalAnimationsStartLaterByIndexSoTheLastEndsAtTheSpan) {
  struct Case {
    int duration, count, expected;
  };
  for (const Case& c : {Case{400, 100, -8}, Case{400, 3, -267}, Case{1200, 5, 0}, Case{0, 800, -2},
                        Case{0, 2400, 0}, Case{400, 0, 0}}) {
    EXPECT_EQ(FinalAnimationStepMs(c.duration, c.count), c.expected) << c.duration << " ms, " << c.count << " cells";
  }
  // The last of 100 starts 99 x 8 ms late and, lasting 400 ms, ends about 1200 ms in.
  EXPECT_NEAR(-99 * FinalAnimationStepMs(400, 100) + 400, 1200, 10);
}

// A slide moves at twice the state's pace and is capped at 1, so 200 of 800 ms is already half the
// way and 400 ms all of it.
TEST(StagingTiming, SlidesEndHalfwayAndFadesAtTheEnd) {
  EXPECT_EQ(SlideProgress(200, 800), 0.5);
  EXPECT_EQ(SlideProgress(400, 800), 1);
  EXPECT_EQ(SlideProgress(700, 800), 1);
  EXPECT_EQ(StateProgress(400, 800), 0.5);
  EXPECT_EQ(StateProgress(900, 800), 1);
  for (const int duration : {0, -5}) {
    EXPECT_EQ(SlideProgress(0, duration), 1) << "a state of no length is done";
    EXPECT_EQ(StateProgress(0, duration), 1);
  }
  EXPECT_EQ(FadeInLevel(40, 0.5), 168) << "167.5 to the even neighbour";
  // 200 + 255 would be 455, so this row reaches the cap.
  EXPECT_EQ(FadeInLevel(200, 1), 255);
  EXPECT_EQ(FadeOutLevel(0.5), 128) << "127.5 to the even neighbour";
  EXPECT_EQ(FadeOutLevel(1), 0);
  EXPECT_EQ(SlidePosition(100, 1024, 0.5), 562);
}

}  // namespace
}  // namespace qm
