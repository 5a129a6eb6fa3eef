/*
 * Works out how the game's picture is stretched over a desktop of other proportions, and converts
 * points between the two. ComputeFullScreenGeometry produces the record that both conversions
 * read. They must use the same halved margins as its offsets, or the cursor would drift from the
 * picture.
 */
#include "engine/runtime/display_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

// For an 800x600 game on a 1920x1080 desktop, 600 * 1.7778 - 800 gives an extra width of 267, so
// the presented area is 1067x600. At 32 bits the picture starts 133 * 4 = 532 bytes into a row,
// with row offset 0.
TFullScreenGeometry ComputeFullScreenGeometry(int desktop_width, int desktop_height, int width, int height,
                                              int depth, bool wide_screen) {
  TFullScreenGeometry g;
  g.game_rect = {0, 0, width, height};
  // Guards the divisions below; wide screen stays off and whole_screen stays unset.
  if (desktop_width <= 0 || desktop_height <= 0 || width <= 0 || height <= 0) return g;
  const float desktop_aspect = static_cast<float>(desktop_width) / static_cast<float>(desktop_height);
  const float game_aspect = static_cast<float>(width) / static_cast<float>(height);
  // The tolerance treats nearly equal shapes as one: 1366x768 and 1280x720 differ by less than
  // 0.001.
  g.wide_screen_active = wide_screen && std::fabs(desktop_aspect - game_aspect) >= 0.01f;
  if (!g.wide_screen_active) return g;
  // Halves round to the even neighbour (the default rounding mode).
  if (desktop_aspect > game_aspect)
    g.extra_width = static_cast<int>(std::nearbyint(static_cast<float>(height) * desktop_aspect - static_cast<float>(width)));
  else
    g.extra_height = static_cast<int>(std::nearbyint(static_cast<float>(width) / desktop_aspect - static_cast<float>(height)));
  g.whole_screen = {0, 0, desktop_width, desktop_height};
  g.game_rect = {0, 0, width + g.extra_width, height + g.extra_height};
  // Halving before multiplying keeps the offset on a whole pixel when the extra width is odd.
  g.byte_offset = (g.extra_width / 2) * (depth / 8);
  g.row_offset = g.extra_height / 2;
  return g;
}

// With the 1067x600 area on 1920x1080, x 960 scales to 533, and less the margin of 133 that is
// 400. Desktop x 0 gives -133, which is held at 0 and reported as clamped.
platform::TPoint DesktopToGame(platform::TPoint desktop, const TFullScreenGeometry& g, int width, int height,
                               bool* clamped) {
  if (clamped != nullptr) *clamped = false;
  const int screen_w = g.whole_screen.Width();
  const int screen_h = g.whole_screen.Height();
  if (screen_w <= 0 || screen_h <= 0) return desktop;
  const auto map = [clamped](int value, int extent, int screen, int offset, int limit) {
    // The product is taken in 64 bits so that it cannot overflow an int before the division.
    const std::int64_t v = static_cast<std::int64_t>(value) * extent / screen - offset;
    const std::int64_t held = std::clamp<std::int64_t>(v, 0, limit);
    if (held != v && clamped != nullptr) *clamped = true;
    return static_cast<int>(held);
  };
  return {map(desktop.x, g.game_rect.Width(), screen_w, g.extra_width / 2, width),
          map(desktop.y, g.game_rect.Height(), screen_h, g.extra_height / 2, height)};
}

platform::TPoint GameToDesktop(platform::TPoint game, const TFullScreenGeometry& g) {
  const int area_w = g.game_rect.Width();
  const int area_h = g.game_rect.Height();
  if (area_w <= 0 || area_h <= 0 || g.whole_screen.Width() <= 0) return game;
  // The first desktop pixel that maps onto the game pixel, so that mapping back gives it again.
  const auto map = [](int value, int offset, int extent, int screen) {
    const std::int64_t scaled = (static_cast<std::int64_t>(value) + offset) * screen;
    // Adding extent - 1 makes the division round up: game x 400 becomes (533 * 1920 + 1066) / 1067
    // = 960.
    return static_cast<int>((scaled + extent - 1) / extent);
  };
  return {map(game.x, g.extra_width / 2, area_w, g.whole_screen.Width()),
          map(game.y, g.extra_height / 2, area_h, g.whole_screen.Height())};
}

}  // namespace qm
