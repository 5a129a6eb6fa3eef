/*
 * Checks the arithmetic that fits a game picture onto a desktop of other proportions, without a
 * window or an engine. ComputeFullScreenGeometry yields a game area in the desktop's shape, and
 * DesktopToGame and GameToDesktop convert points through that result. The offsets place the
 * picture inside the area, so a wrong offset would also shift the mouse.
 */
#include "engine/runtime/display_geometry.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using platform::TPoint;
using platform::TRect;

TEST(FullScreenGeometry, WideScreenWidensOrHeightensTheGameToTheDesktopsProportions) {
  struct Case {
    const char* name;
    int dw, dh, w, h, depth;
    bool wide;
    bool active;
    TRect game_rect;
    int byte_offset, row_offset;
  };
  // On 1920x1080 a height of 600 needs 600 * 1920 / 1080 = 1066.7, so 1067 columns; half of the
  // 267 spare ones, 133, times the bytes per pixel is the byte offset. The taller desktop needs
  // 800 * 1024 / 1280 = 640 rows, with 20 above the picture.
  const Case cases[] = {
      {"800x600 on 1920x1080", 1920, 1080, 800, 600, 32, true, true, {0, 0, 1067, 600}, 133 * 4, 0},
      {"same at 16 bits", 1920, 1080, 800, 600, 16, true, true, {0, 0, 1067, 600}, 133 * 2, 0},
      {"4:3 desktop", 1600, 1200, 800, 600, 32, true, false, {0, 0, 800, 600}, 0, 0},
      {"flag cleared", 1920, 1080, 800, 600, 32, false, false, {0, 0, 800, 600}, 0, 0},
      {"taller desktop", 1280, 1024, 800, 600, 32, true, true, {0, 0, 800, 640}, 0, 20},
      {"no height", 1920, 1080, 800, 0, 32, true, false, {0, 0, 800, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const TFullScreenGeometry g = ComputeFullScreenGeometry(c.dw, c.dh, c.w, c.h, c.depth, c.wide);
    EXPECT_EQ(g.wide_screen_active, c.active) << c.name;
    EXPECT_EQ(g.game_rect, c.game_rect) << c.name;
    EXPECT_EQ(g.byte_offset, c.byte_offset) << c.name;
    EXPECT_EQ(g.row_offset, c.row_offset) << c.name;
    if (c.active) {
      EXPECT_EQ(g.whole_screen, (TRect{0, 0, c.dw, c.dh})) << c.name;
    }
  }
}

TEST(FullScreenGeometry, DesktopPointsMapIntoTheCentredPictureAndBack) {
  // 640x480 on 1280x720: a 853x480 area (106 columns of bar on the left) stretched to the desktop.
  const TFullScreenGeometry g = ComputeFullScreenGeometry(1280, 720, 640, 480, 32, true);
  ASSERT_EQ(g.game_rect, (TRect{0, 0, 853, 480}));
  EXPECT_EQ(DesktopToGame({159, 0}, g, 640, 480), (TPoint{0, 0}));
  EXPECT_EQ(DesktopToGame({640, 360}, g, 640, 480), (TPoint{320, 240}));
  // 1200 * 853 / 1280 - 106 is about 693.7, so x is held at 640, the width itself and not the last
  // column 639.
  EXPECT_EQ(DesktopToGame({1200, 150}, g, 640, 480), (TPoint{640, 100}));  // right bar: held at the edge
  EXPECT_EQ(DesktopToGame({10, 719}, g, 640, 480), (TPoint{0, 479}));     // left bar
  // The row changes with x, so the round trip covers both coordinates.
  for (int x = 0; x < 640; x += 13) {
    const TPoint there = GameToDesktop({x, 479 - x / 2}, g);
    EXPECT_EQ(DesktopToGame(there, g, 640, 480), (TPoint{x, 479 - x / 2}));
  }
}

}  // namespace
}  // namespace qm
