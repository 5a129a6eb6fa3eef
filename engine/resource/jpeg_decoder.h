#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/resource/decoded_image.h"

namespace qm {

// A colour JPEG as 32-bit pixels with alpha 255. Greyscale and four-component files,
// damaged or truncated data (any decoder warning counts) and sizes above kMaxImageSide
// give nothing.
std::optional<TDecodedImage> DecodeJpegImage(std::span<const std::uint8_t> data);

}  // namespace qm
