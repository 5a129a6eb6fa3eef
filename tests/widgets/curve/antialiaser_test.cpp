#include "widgets/curve/antialiaser.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace qm {
namespace {

using TPlots = std::map<std::pair<int, int>, double>;

// A thickness-1 line along y = 10 from x = 0 to 30, sampled every Step pixels; plots kept by
// pixel (the strongest when a pixel comes twice).
TPlots HorizontalLine(double step) {
  TPlots plots;
  TAntialiaser antialiaser(1, 1, [&](int x, int y, double k) {
    double& kept = plots[{x, y}];
    kept = std::max(kept, k);
  });
  antialiaser.Reset();
  for (double x = 0; x <= 30; x += step) antialiaser.AddPoint(x, 10);
  antialiaser.Flush();
  return plots;
}

TEST(Antialiaser, FullWithinHalfAPixelAndFadingToOneAndAHalf) {
  const TPlots plots = HorizontalLine(1);
  // Distances are measured from the pixel's corner moved by (T + 2) div 2 = 1.
  struct Case {
    int y;
    double k;
  };
  const Case cases[] = {{11, 1.0}, {10, 0.5}, {12, 0.5}};
  for (const Case& c : cases) {
    for (int x = 1; x <= 31; ++x) {
      const auto found = plots.find({x, c.y});
      ASSERT_NE(found, plots.end()) << x << "," << c.y;
      EXPECT_DOUBLE_EQ(found->second, c.k) << x << "," << c.y;
    }
  }
  EXPECT_EQ(plots.count({15, 9}), 0u) << "two pixels away nothing is plotted";
  EXPECT_EQ(plots.count({15, 13}), 0u);
}

TEST(Antialiaser, StepsOfSeveralPixelsMissNoColumn) {
  const TPlots two = HorizontalLine(2);
  for (int x = 1; x <= 31; ++x) {
    ASSERT_TRUE(two.count({x, 11})) << "column " << x << " of the line";
    // Sampled points land on odd columns; between them the nearest is a pixel away.
    EXPECT_DOUBLE_EQ(two.at({x, 11}), x % 2 == 1 ? 1.0 : 0.5) << x;
  }
  for (const auto& [pixel, k] : two) EXPECT_TRUE(pixel.second >= 10 && pixel.second <= 12) << pixel.first << "," << pixel.second;
  EXPECT_EQ(two.count({40, 11}), 0u) << "nothing beyond the line's end";
}

}  // namespace
}  // namespace qm
