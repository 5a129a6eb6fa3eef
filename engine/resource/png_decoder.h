#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/resource/decoded_image.h"

namespace qm {

// A true-colour PNG (RGB or RGBA, 8 or 16 bits, interlaced or not) as 32-bit pixels; alpha
// is kept exactly when the file has an alpha channel (an RGB file's tRNS colour is not an
// alpha channel). Palette and greyscale files, damaged or truncated data and sizes above
// kMaxImageSide give nothing.
std::optional<TDecodedImage> DecodePngImage(std::span<const std::uint8_t> data);

// An 8-bit greyscale PNG (colour type 0) as one sample per pixel; anything else gives nothing.
std::optional<TDecodedMask> DecodePngMask(std::span<const std::uint8_t> data);

}  // namespace qm
