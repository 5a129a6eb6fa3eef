#pragma once

#include <cstdint>
#include <memory>

namespace qm {

// Image files are outside input: no decoder allocates pixels for a side above this, so a
// forged header cannot make it reserve more than 1 GiB.
inline constexpr int kMaxImageSide = 16384;

inline constexpr bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Pixels 0xAARRGGBB, rows top to bottom without gaps; alpha 255 when has_alpha is false.
struct TDecodedImage {
  int width = 0;
  int height = 0;
  bool has_alpha = false;
  std::unique_ptr<std::uint32_t[]> pixels;
};

// One 8-bit sample per pixel, rows top to bottom without gaps.
struct TDecodedMask {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t[]> samples;
};

}  // namespace qm
