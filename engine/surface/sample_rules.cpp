// The plain rule of a smooth (bilinear) sample; the packed run must give exactly these
// pixels.

#include <cstdint>

#include "engine/surface/sample_runs.h"

namespace qm {
namespace {

using Pixel = std::uint32_t;
using Fixed = std::int64_t;

constexpr Fixed kOne = 65536;
constexpr Pixel kColorBits = 0x00FFFFFFu;
constexpr Pixel kAlphaBits = 0xFF000000u;

Fixed Floor(Fixed v) { return v >> 16; }

// a + w x (b - a) with the product truncated towards zero; w has kBits fraction bits.
template <int kBits>
int Lerp(int a, int b, int w) {
  return a + (w * (b - a)) / (1 << kBits);
}

// The weight of the right or lower neighbour: all 16 fraction bits, or bits 9 to 15.
template <int kBits>
int WeightOf(Fixed v) {
  return static_cast<int>((v & 0xFFFF) >> (16 - kBits));
}

Pixel At(const TSampleRun& run, Fixed x, Fixed y, Pixel background) {
  if (x < 0 || y < 0 || x >= run.Width || y >= run.Height) return background;
  return run.Pixels[y * run.Width + x];
}

// Blue, green and red always; alpha only for a destination with alpha channel (otherwise
// the background's alpha byte stays). The intermediate values stay within 0..255.
template <int kBits>
Pixel Sample(const TSampleRun& run, Fixed sx, Fixed sy, Pixel background) {
  const Fixed ix = Floor(sx);
  const Fixed iy = Floor(sy);
  const Pixel p00 = At(run, ix, iy, background);
  const Pixel p10 = At(run, ix + 1, iy, background);
  const Pixel p01 = At(run, ix, iy + 1, background);
  const Pixel p11 = At(run, ix + 1, iy + 1, background);
  const int wx = WeightOf<kBits>(sx);
  const int wy = WeightOf<kBits>(sy);
  Pixel out = run.DstAlpha ? 0 : (background & kAlphaBits);
  const int last_shift = run.DstAlpha ? 24 : 16;
  for (int shift = 0; shift <= last_shift; shift += 8) {
    const auto channel = [shift](Pixel p) { return static_cast<int>((p >> shift) & 0xFF); };
    const int top = Lerp<kBits>(channel(p00), channel(p10), wx);
    const int bottom = Lerp<kBits>(channel(p01), channel(p11), wx);
    out |= static_cast<Pixel>(Lerp<kBits>(top, bottom, wy)) << shift;
  }
  return out;
}

template <int kBits>
void Run(Pixel* dst, int count, const TSampleRun& run) {
  Fixed sx = run.X;
  Fixed sy = run.Y;
  for (int i = 0; i < count; ++i, sx += run.StepX, sy += run.StepY) {
    const Pixel background = run.EmptyBackground ? 0 : dst[i];
    // Covered: the source point lies in the source or in the row and column just before it.
    const bool covered =
        sx > -kOne && sy > -kOne && Floor(sx) < run.Width && Floor(sy) < run.Height;
    if (covered) {
      dst[i] = Sample<kBits>(run, sx, sy, background);
    } else {
      dst[i] = run.DstAlpha ? (background & kColorBits) : background;
    }
  }
}

}  // namespace

void PlainSmoothRun(Pixel* dst, int count, const TSampleRun& run) {
  if (run.WeightBits == 7) {
    Run<7>(dst, count, run);
  } else {
    Run<16>(dst, count, run);
  }
}

}  // namespace qm
