#pragma once

#include <cstdint>

namespace qm {

// The row routines behind the blits. Each handles `count` pixels of one row; `dst_alpha`
// tells whether the destination surface keeps per-pixel alpha.
//
// Image rows blend src over dst with the blit's opacity (the full-opacity normal row ignores
// it). Colour rows paint `color` through the alpha bytes of `mask` (the mask-less fill reads
// no mask) with `weight`: the effective opacity for the normal rows, opacity x colour alpha
// / 256 for the light modes, the plain opacity for maxopaque.
using ImageRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* src, int count,
                            int opacity, bool dst_alpha);
using ColorRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* mask, int count,
                            std::uint32_t color, int weight, bool dst_alpha);
using MaskedRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* src,
                             const std::uint32_t* mask, int count, bool dst_alpha);

enum ImageRule : int {
  kImageNormalFull,         // normal mode, source with alpha, opacity 255
  kImageNormalFaded,        // normal mode, source with alpha, opacity 1-254
  kImageNormalSolidFaded,   // normal mode, source without alpha, opacity 1-254
  kImageScreen,
  kImageOverlay,
  kImageLinearLight,
  kImageAddition,
  kImageMaxOpaque,
  kImageRuleCount
};

enum ColorRule : int {
  kColorFillFaded,     // normal mode, mask without alpha, effective opacity below 255
  kColorMaskFull,      // normal mode, mask with alpha, effective opacity 255
  kColorMaskFaded,     // normal mode, mask with alpha, effective opacity below 255
  kColorScreen,
  kColorOverlay,
  kColorLinearLight,
  kColorAddition,
  kColorMaxOpaque,
  kColorRuleCount
};

struct TPixelRows {
  ImageRowFn image[kImageRuleCount];
  ColorRowFn color[kColorRuleCount];
  MaskedRowFn masked;  // copies the source pixels whose mask alpha is above 0
};

// The plain scalar rules: the reference every fast path must match pixel for pixel.
const TPixelRows& ScalarPixelRows();

// Which implementation of the row routines the blits use. The processor is checked once per
// process; the best available path is active unless SelectPixelPath chose another.
enum class PixelPath { kScalar, kSse2, kAvx2 };

// Compiled in and supported by this processor.
bool PixelPathAvailable(PixelPath path);
// Makes `path` the active one; false (and no change) when it is not available.
bool SelectPixelPath(PixelPath path);
PixelPath ActivePixelPath();
const TPixelRows& ActivePixelRows();

}  // namespace qm
