#pragma once

// What the driver's probe program shows, shared by the probe and the tests that check it.
#include <cstdint>

namespace qm::testing::probe {

inline constexpr const char* kTitle = "driver-probe";
inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

// Red follows x and green y, so a picture read one pixel off in either direction differs.
inline constexpr std::uint32_t PatternColour(int x, int y) {
  return 0xFF000040u | static_cast<std::uint32_t>(x & 0xFF) << 16 | static_cast<std::uint32_t>(y & 0xFF) << 8;
}

// A square whose colour changes every frame, for ever.
inline constexpr int kAnimatedX = 280, kAnimatedY = 200, kAnimatedSide = 32;

// A clicked pixel takes its button's colour (the pattern's blue is never these).
inline constexpr std::uint32_t ClickColour(int button) {
  return button == 1 ? 0xFFFFFFFFu : button == 2 ? 0xFFFF00FFu : 0xFF000000u;
}

}  // namespace qm::testing::probe
