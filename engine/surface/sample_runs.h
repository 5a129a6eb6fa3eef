#pragma once

#include <cstdint>

#include "engine/surface/pixel_rows.h"

namespace qm {

// The runs of smooth samples behind TPixelRows::smooth: the plain reference and its packed
// form, which gives exactly the same pixels.
void PlainSmoothRun(std::uint32_t* dst, int count, const TSampleRun& run);
void PackedSmoothRun(std::uint32_t* dst, int count, const TSampleRun& run);

}  // namespace qm
