#pragma once

#include <cstdint>
#include <span>

#include "engine/resource/decoded_image.h"

namespace qm {

// A colour JPEG into the rows that `allocate` gives, alpha 255. False for greyscale and
// four-component files, arithmetic-coded files, damaged or truncated data (any decoder
// warning counts), sizes above kMaxImageSide and sizes the data are too short for; the
// header's refusals come before anything is allocated.
bool DecodeJpegImage(std::span<const std::uint8_t> data, const PixelRowsAllocator& allocate);

}  // namespace qm
