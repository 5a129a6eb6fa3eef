/*
 * Drives a value counter with fixed ticks and compares the numbers it shows on its way to a
 * target. The budget, the minimum rate and the start value are set before SetTarget, and Count()
 * then advances the counter and collects the values.
 */
#include "widgets/controls/value_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

std::vector<int> Count(TValueCounter& counter, int frames, int ms) {
  std::vector<int> shown;
  for (int i = 0; i < frames; ++i) {
    counter.Advance(ms);
    shown.push_back(counter.Current());
  }
  return shown;
}

TEST(ValueCounter, SpreadsTheCountOverTheBudgetOrTakesTheMinimumRate) {
  TValueCounter even;
  even.budget_ms = 1000;
  even.SetTarget(1000);
  EXPECT_EQ(Count(even, 10, 100),
            (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));

  // 5000 per second is 500 in a 100 ms tick, more than the even share of 100, so the faster step
  // is taken.
  TValueCounter fast;
  fast.budget_ms = 1000;
  fast.min_rate_per_second = 5000;
  fast.SetTarget(1000);
  EXPECT_EQ(Count(fast, 2, 100), (std::vector<int>{500, 1000}));
}

TEST(ValueCounter, CountsDownWithTheMinimumStepPointingDown) {
  TValueCounter counter;
  counter.SetCurrent(1000);
  counter.budget_ms = 1000;
  counter.min_rate_per_second = 3000;
  counter.SetTarget(0);
  // The minimum step (-300) beats the even one (-100) and stops at the target.
  EXPECT_EQ(Count(counter, 4, 100), (std::vector<int>{700, 400, 100, 0}));
}

TEST(ValueCounter, ANewTargetRestartsTheBudget) {
  TValueCounter counter;
  counter.budget_ms = 1000;
  counter.SetTarget(1000);
  Count(counter, 5, 100);
  ASSERT_EQ(counter.Current(), 500);
  counter.SetTarget(1500);
  // A thousand to go in a fresh second.
  EXPECT_EQ(Count(counter, 10, 100).back(), 1500);
  counter.SetTarget(2500);
  // 1000 to go at 100 a tick leaves 100 after nine ticks; time used for earlier targets must not
  // shorten this count.
  EXPECT_EQ(Count(counter, 9, 100).back(), 2400);
}

TEST(ValueCounter, JumpsWhenTheBudgetIsSpentOrShorterThanTheTick) {
  // With no budget set, the first tick goes straight to the target.
  TValueCounter none;
  none.SetTarget(42);
  none.Advance(10);
  EXPECT_EQ(none.Current(), 42);

  TValueCounter short_budget;
  short_budget.budget_ms = 50;
  short_budget.SetTarget(42);
  short_budget.Advance(100);
  EXPECT_EQ(short_budget.Current(), 42);
}

}  // namespace
}  // namespace qm
