#pragma once

#include <cstdint>

namespace qm::tools {

struct PatternColor {
  std::uint8_t r, g, b, a;
};

// The picture every kind of the picture maker draws: red across, green down, a blue
// checker of 16-pixel squares (whole JPEG blocks, so the lossy codec keeps it close) and
// an alpha ramp along the diagonal. Readers of the pictures compute the same values.
constexpr PatternColor PatternPixel(int x, int y, int width, int height) {
  const int across = width > 1 ? width - 1 : 1;
  const int down = height > 1 ? height - 1 : 1;
  const int diagonal = width + height > 2 ? width + height - 2 : 1;
  return PatternColor{static_cast<std::uint8_t>(x * 255 / across),
                      static_cast<std::uint8_t>(y * 255 / down),
                      static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) != 0 ? 200 : 40),
                      static_cast<std::uint8_t>((x + y) * 255 / diagonal)};
}

// Palette pictures index their colours along the diagonal; entry i has this colour and,
// with transparency, alpha i.
constexpr int PatternPaletteIndex(int x, int y) { return (x + y) & 255; }
constexpr PatternColor PatternPaletteEntry(int index) {
  return PatternColor{static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index),
                      static_cast<std::uint8_t>(index / 2), static_cast<std::uint8_t>(index)};
}

}  // namespace qm::tools
