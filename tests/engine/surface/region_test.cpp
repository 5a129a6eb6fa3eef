#include "engine/surface/region.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/surface/rect.h"

namespace qm {
namespace {

TEST(RectFunctions, IntersectionAndUnion) {
  struct Case {
    TRect a, b;
    bool meets;
    TRect common;
    bool box_filled;
    TRect box;
  };
  const std::vector<Case> cases = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
      // Sharing only an edge is no common pixel.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {10, 0, 10, 10}, true, {0, 0, 20, 10}},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 10, 10, 10}, true, {0, 0, 10, 20}},
      // The result is written whole even when the horizontal test already fails.
      {{0, 0, 4, 4}, {8, 6, 12, 9}, false, {8, 6, 4, 4}, true, {0, 0, 12, 9}},
      {{3, 3, 3, 9}, {3, 3, 3, 5}, false, {3, 3, 3, 5}, false, {3, 3, 3, 9}},
  };
  for (const Case& c : cases) {
    TRect r{-7, -7, -7, -7};
    EXPECT_EQ(IntersectRects(c.a, c.b, r), c.meets);
    EXPECT_EQ(r, c.common);
    EXPECT_EQ(UnionRects(c.a, c.b, r), c.box_filled);
    EXPECT_EQ(r, c.box);
  }
}

TEST(RectFunctions, ResultMayBeAnArgument) {
  TRect box{0, 0, 2, 2};
  UnionRects(box, TRect{5, 5, 6, 7}, box);
  EXPECT_EQ(box, (TRect{0, 0, 6, 7}));
  IntersectRects(box, TRect{1, 1, 9, 9}, box);
  EXPECT_EQ(box, (TRect{1, 1, 6, 7}));
}

std::vector<TRect> RectsAfterAdding(const std::vector<TRect>& added) {
  TRegion region;
  for (const TRect& r : added) region.AddRect(r);
  return region.Rects();
}

TEST(Region, MergesOverlappingRectanglesOnly) {
  struct Case {
    std::vector<TRect> added;
    std::vector<TRect> stored;
  };
  const std::vector<Case> cases = {
      {{{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      // C overlaps both A and B: one box of all three.
      {{{0, 0, 4, 4}, {10, 0, 14, 4}, {3, 1, 11, 2}}, {{0, 0, 14, 4}}},
      // Grown by the first stored rectangle, the box meets the second, which the walk had
      // already passed: the walk repeats.
      {{{0, 0, 6, 1}, {5, 3, 7, 5}, {0, 0, 1, 4}}, {{0, 0, 7, 5}}},
      {{{20, 0, 22, 9}, {0, 0, 6, 1}, {5, 3, 7, 5}, {0, 0, 1, 4}}, {{20, 0, 22, 9}, {0, 0, 7, 5}}},
      // An empty rectangle meets nothing and is kept.
      {{{0, 0, 10, 10}, {5, 5, 5, 8}}, {{0, 0, 10, 10}, {5, 5, 5, 8}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RectsAfterAdding(c.added), c.stored);
}

TEST(Region, CountGetRectAndClear) {
  TRegion region;
  region.AddRect({0, 0, 1, 1});
  region.AddRect({4, 4, 6, 6});
  EXPECT_EQ(region.GetCount(), 2);
  EXPECT_EQ(region.GetRect(1), (TRect{4, 4, 6, 6}));
  EXPECT_EQ(region.GetRect(2), TRect{});
  EXPECT_EQ(region.GetRect(-1), TRect{});
  region.Clear();
  EXPECT_EQ(region.GetCount(), 0);
}

}  // namespace
}  // namespace qm
