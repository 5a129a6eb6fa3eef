#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/resource/decoded_image.h"

namespace qm {

// A true-colour PNG (RGB or RGBA, 8 or 16 bits, interlaced or not) into the rows that
// `allocate` gives; alpha is kept exactly when the file has an alpha channel (an RGB file's
// tRNS colour is not one). False for palette and greyscale files, damaged or truncated data,
// sizes above kMaxImageSide and sizes the data are too short for; the header's refusals come
// before anything is allocated.
bool DecodePngImage(std::span<const std::uint8_t> data, const PixelRowsAllocator& allocate);

// An 8-bit greyscale PNG (colour type 0) as one sample per pixel; anything else gives nothing.
std::optional<TDecodedMask> DecodePngMask(std::span<const std::uint8_t> data);

}  // namespace qm
