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
using ImageRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* src, int count, int opacity,
                            bool dst_alpha);
using ColorRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* mask, int count,
                            std::uint32_t color, int weight, bool dst_alpha);
using MaskedRowFn = void (*)(std::uint32_t* dst, const std::uint32_t* src,
                             const std::uint32_t* mask, int count, bool dst_alpha);

enum ImageRule : int {
  kImageNormalFull,        // normal mode, source with alpha, opacity 255
  kImageNormalFaded,       // normal mode, source with alpha, opacity 1-254
  kImageNormalSolidFaded,  // normal mode, source without alpha, opacity 1-254
  kImageScreen,
  kImageOverlay,
  kImageLinearLight,
  kImageAddition,
  kImageMaxOpaque,
  kImageRuleCount
};

enum ColorRule : int {
  kColorFillFaded,  // normal mode, mask without alpha, effective opacity below 255
  kColorMaskFull,   // normal mode, mask with alpha, effective opacity 255
  kColorMaskFaded,  // normal mode, mask with alpha, effective opacity below 255
  kColorScreen,
  kColorOverlay,
  kColorLinearLight,
  kColorAddition,
  kColorMaxOpaque,
  kColorRuleCount
};

// A run of smooth (bilinear) samples for the transformed blits: destination pixel i of the
// run samples the source at (X + i x StepX, Y + i x StepY), in 16.16 fixed point, with
// weights of WeightBits fraction bits (16, or 7: bits 9 to 15). Source neighbours outside
// the source are the destination pixel itself, or 0 with EmptyBackground, which also
// leaves 0 in the alpha byte of a destination without alpha channel.
struct TSampleRun {
  const std::uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t StepX = 0;
  std::int64_t StepY = 0;
  int WeightBits = 16;
  bool DstAlpha = false;
  bool EmptyBackground = false;
};
using SmoothRunFn = void (*)(std::uint32_t* dst, int count, const TSampleRun& run);

struct TPixelRows {
  ImageRowFn image[kImageRuleCount];
  ColorRowFn color[kColorRuleCount];
  MaskedRowFn masked;  // copies the source pixels whose mask alpha is above 0
  SmoothRunFn smooth;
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
