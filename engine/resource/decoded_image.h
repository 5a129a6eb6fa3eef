#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qm {

// Image files are outside input: no decoder asks for pixels for a side above this, so a
// forged header cannot make it reserve more than 1 GiB.
inline constexpr int kMaxImageSide = 16384;

inline constexpr bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Where a decoder writes a picture it has accepted from the header: the first of `height`
// rows of `width` pixels 0xAARRGGBB without gaps (alpha 255 when has_alpha is false), or
// nullptr to refuse it. After a failed decoding the rows hold partial data.
using PixelRowsAllocator = std::function<std::uint32_t*(int width, int height, bool has_alpha)>;

// One 8-bit sample per pixel, rows top to bottom without gaps.
struct TDecodedMask {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t[]> samples;
};

}  // namespace qm
