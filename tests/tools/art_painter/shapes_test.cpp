#include "tools/art_painter/shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm::tools::art {
namespace {

constexpr float kPi = 3.14159265f;

float Area(const TMask& mask) {
  float sum = 0.0f;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) sum += mask.At(x, y);
  return sum;
}

TEST(ShapeMasks, AntiAliasedCoverageAddsUpToTheShapesArea) {
  struct Case {
    const char* what;
    TShape shape;
    float area;
  };
  const Case cases[] = {
      {"square-cornered box", RoundedRect(3.0f, 4.0f, 27.0f, 20.0f, 0.0f), 24.0f * 16.0f},
      {"rounded box", RoundedRect(3.0f, 4.0f, 27.0f, 20.0f, 6.0f), 24.0f * 16.0f - (4.0f - kPi) * 36.0f},
      {"circle off the pixel grid", Circle(16.3f, 15.7f, 11.2f), kPi * 11.2f * 11.2f},
      {"triangle", Polygon({{2.0f, 2.0f}, {30.0f, 2.0f}, {2.0f, 30.0f}}), 28.0f * 28.0f / 2.0f},
      {"triangle wound the other way", Polygon({{2.0f, 2.0f}, {2.0f, 30.0f}, {30.0f, 2.0f}}), 28.0f * 28.0f / 2.0f},
      {"ring", Outline(Circle(16.0f, 16.0f, 10.0f), 4.0f), kPi * (12.0f * 12.0f - 8.0f * 8.0f)},
      {"box with a hole", Subtract(RoundedRect(2, 2, 30, 30, 0), RoundedRect(10, 10, 22, 22, 0)), 28.0f * 28.0f - 144.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Area(MaskOf(32, 32, c.shape)), c.area, c.area * 0.01f);
  }
}

TEST(ShapeMasks, PixelsInsideAreFullPixelsOutsideEmptyAndAnEdgeThroughTheCentreHalf) {
  const TMask mask = MaskOf(16, 16, RoundedRect(4.5f, 4.0f, 12.0f, 12.0f, 0.0f));
  EXPECT_FLOAT_EQ(mask.At(8, 8), 1.0f);
  EXPECT_FLOAT_EQ(mask.At(2, 8), 0.0f);
  EXPECT_FLOAT_EQ(mask.At(12, 8), 0.0f);
  EXPECT_FLOAT_EQ(mask.At(4, 8), 0.5f);  // the edge runs through this pixel's centre
  EXPECT_FLOAT_EQ(mask.At(8, 4), 1.0f);  // an edge on a pixel boundary covers it whole
}

TEST(ShapeMasks, StarCoversItsTipsAndLeavesTheGapsBetweenThem) {
  const TMask star = MaskOf(41, 41, Star(20.5f, 20.5f, 18.0f, 7.0f, 5));
  EXPECT_FLOAT_EQ(star.At(20, 20), 1.0f);
  EXPECT_FLOAT_EQ(star.At(20, 5), 1.0f);  // near the upper tip
  // Halfway between the upper tip and the next, at the outer radius.
  const float angle = -kPi / 2.0f + kPi / 5.0f;
  EXPECT_FLOAT_EQ(star.At(static_cast<int>(20.5f + 17.0f * std::cos(angle)), static_cast<int>(20.5f + 17.0f * std::sin(angle))), 0.0f);
}

TEST(ShapeMasks, PolylineHasRoundEndsAndJoins) {
  const TMask line = MaskOf(40, 40, Polyline({{10.0f, 10.0f}, {30.0f, 10.0f}, {30.0f, 30.0f}}, 6.0f));
  EXPECT_FLOAT_EQ(line.At(20, 10), 1.0f);
  EXPECT_FLOAT_EQ(line.At(8, 10), 1.0f);  // within the round cap, beyond the end
  EXPECT_FLOAT_EQ(line.At(6, 6), 0.0f);   // outside the cap's circle
  EXPECT_FLOAT_EQ(line.At(31, 8), 1.0f);  // around the join
  EXPECT_FLOAT_EQ(line.At(32, 7), 0.0f);  // where a mitred join would reach
  EXPECT_FLOAT_EQ(line.At(20, 20), 0.0f);
}

}  // namespace
}  // namespace qm::tools::art
