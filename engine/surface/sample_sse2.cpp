// The packed smooth-sample run on SSE2: the four neighbours of a sample as 16-bit lanes, the
// products truncated towards zero through an unsigned high multiply of their magnitude,
// which is exact for weights of up to 16 bits and differences of up to 255.

#include <emmintrin.h>

#include <algorithm>

#include "engine/surface/sample_runs.h"

namespace qm {
namespace {

using Pixel = std::uint32_t;
using Fixed = std::int64_t;

constexpr Fixed kOne = 65536;
constexpr Pixel kColorBits = 0x00FFFFFFu;
constexpr Pixel kAlphaBits = 0xFF000000u;

// Everything below runs per pixel: it must be inlined into the loops.
#define QM_INLINE inline __attribute__((always_inline))

// a + trunc(w x (b - a) / 65536) per 16-bit lane.
QM_INLINE __m128i Lerp(__m128i a, __m128i b, __m128i w) {
  const __m128i diff = _mm_sub_epi16(b, a);
  const __m128i negative = _mm_srai_epi16(diff, 15);
  const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(diff, negative), negative);
  const __m128i q = _mm_mulhi_epu16(magnitude, w);
  return _mm_add_epi16(a, _mm_sub_epi16(_mm_xor_si128(q, negative), negative));
}

// Bilinear samples of two pixels P and Q at once. Each register holds the same neighbour of
// both (P in the low half, Q in the high half, 16-bit lanes); `weights` holds wx of P and Q,
// then wy of P and Q, in its four low 16-bit lanes.
QM_INLINE __m128i BlendTwo(__m128i n00, __m128i n10, __m128i n01, __m128i n11, __m128i weights) {
  const __m128i doubled = _mm_unpacklo_epi16(weights, weights);  // wxP wxP wxQ wxQ wyP ...
  const __m128i wx = _mm_unpacklo_epi32(doubled, doubled);
  const __m128i wy = _mm_unpackhi_epi32(doubled, doubled);
  const __m128i top = Lerp(n00, n10, wx);
  const __m128i bottom = Lerp(n01, n11, wx);
  const __m128i sample = Lerp(top, bottom, wy);
  return _mm_packus_epi16(sample, sample);  // P and Q in the low 64 bits
}

// The neighbours of P and Q from their upper pair (p00, p10) and lower pair (p01, p11).
QM_INLINE void SplitNeighbours(__m128i upper_p, __m128i upper_q, __m128i lower_p, __m128i lower_q,
                               __m128i& n00, __m128i& n10, __m128i& n01, __m128i& n11) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i upper = _mm_unpacklo_epi32(upper_p, upper_q);  // P00, Q00, P10, Q10
  const __m128i lower = _mm_unpacklo_epi32(lower_p, lower_q);
  n00 = _mm_unpacklo_epi8(upper, zero);
  n10 = _mm_unpackhi_epi8(upper, zero);
  n01 = _mm_unpacklo_epi8(lower, zero);
  n11 = _mm_unpackhi_epi8(lower, zero);
}

Fixed FloorDiv(Fixed a, Fixed b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The steps i >= 0 with low <= start + i x step < high, as [first, last).
struct Steps {
  Fixed first;
  Fixed last;
};

Steps StepsInside(Fixed start, Fixed step, Fixed low, Fixed high) {
  if (step == 0) return (low <= start && start < high) ? Steps{0, INT64_MAX} : Steps{0, 0};
  if (step > 0) {
    return Steps{std::max<Fixed>(0, FloorDiv(low - start + step - 1, step)),
                 FloorDiv(high - start + step - 1, step)};
  }
  const Fixed down = -step;
  return Steps{std::max<Fixed>(0, FloorDiv(start - high, down) + 1),
               FloorDiv(start - low, down) + 1};
}

class Sampler {
 public:
  // The run's values are copied: the destination writes could otherwise alias them.
  explicit Sampler(const TSampleRun& run)
      : pixels_(run.Pixels),
        width_(run.Width),
        height_(run.Height),
        dst_alpha_(run.DstAlpha),
        weight_mask_(run.WeightBits == 7 ? 0xFE00 : 0xFFFF) {}

  // Any pixel, with the rules for neighbours and points outside the source.
  QM_INLINE Pixel Edge(Fixed sx, Fixed sy, Pixel background) const {
    const Fixed ix = sx >> 16;
    const Fixed iy = sy >> 16;
    if (!(sx > -kOne && sy > -kOne && ix < width_ && iy < height_)) {
      return dst_alpha_ ? (background & kColorBits) : background;
    }
    const __m128i upper = Pair(At(ix, iy, background), At(ix + 1, iy, background));
    const __m128i lower = Pair(At(ix, iy + 1, background), At(ix + 1, iy + 1, background));
    __m128i n00, n10, n01, n11;
    SplitNeighbours(upper, upper, lower, lower, n00, n10, n01, n11);
    const __m128i sample = BlendTwo(n00, n10, n01, n11, Weights(sx, sy, sx, sy));
    return Finish(static_cast<Pixel>(_mm_cvtsi128_si32(sample)), background);
  }

  // Two pixels whose four neighbours all lie inside the source; the samples of P and Q go
  // to out[0] and out[1].
  QM_INLINE void InnerTwo(Fixed px, Fixed py, Fixed qx, Fixed qy, Pixel* out) const {
    const Pixel* p = pixels_ + (py >> 16) * width_ + (px >> 16);
    const Pixel* q = pixels_ + (qy >> 16) * width_ + (qx >> 16);
    __m128i n00, n10, n01, n11;
    SplitNeighbours(Load2(p), Load2(q), Load2(p + width_), Load2(q + width_), n00, n10, n01, n11);
    const __m128i samples = BlendTwo(n00, n10, n01, n11, Weights(px, py, qx, qy));
    if (dst_alpha_) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), samples);
      return;
    }
    const __m128i kept_alpha =
        _mm_and_si128(Load2(out), _mm_set1_epi32(static_cast<int>(kAlphaBits)));
    const __m128i colors = _mm_and_si128(samples, _mm_set1_epi32(static_cast<int>(kColorBits)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_or_si128(colors, kept_alpha));
  }

 private:
  static __m128i Load2(const Pixel* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  }
  static __m128i Pair(Pixel a, Pixel b) {
    return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), 0, 0);
  }
  Pixel At(Fixed x, Fixed y, Pixel background) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return background;
    return pixels_[y * width_ + x];
  }
  __m128i Weights(Fixed px, Fixed py, Fixed qx, Fixed qy) const {
    const auto lane = [this](Fixed v) { return static_cast<short>(v & weight_mask_); };
    return _mm_setr_epi16(lane(px), lane(qx), lane(py), lane(qy), 0, 0, 0, 0);
  }
  Pixel Finish(Pixel sample, Pixel background) const {
    return dst_alpha_ ? sample : ((sample & kColorBits) | (background & kAlphaBits));
  }

  const Pixel* const pixels_;
  const Fixed width_;
  const Fixed height_;
  const bool dst_alpha_;
  const Fixed weight_mask_;
};

}  // namespace

void PackedSmoothRun(Pixel* dst, int count, const TSampleRun& run) {
  const Sampler sampler(run);
  // The walk is linear, so the pixels whose four neighbours lie inside the source form one
  // stretch of the run; only the pixels before and after it need the edge rules.
  const Steps across = StepsInside(run.X, run.StepX, 0, (run.Width - Fixed{1}) * kOne);
  const Steps down = StepsInside(run.Y, run.StepY, 0, (run.Height - Fixed{1}) * kOne);
  const int last = static_cast<int>(std::clamp<Fixed>(std::min(across.last, down.last), 0, count));
  const int first =
      static_cast<int>(std::clamp<Fixed>(std::max(across.first, down.first), 0, last));
  const Fixed step_x = run.StepX;
  const Fixed step_y = run.StepY;
  const bool empty_background = run.EmptyBackground;
  Fixed sx = run.X;
  Fixed sy = run.Y;
  int i = 0;
  const auto background = [empty_background, dst](int at) {
    return empty_background ? 0 : dst[at];
  };
  for (; i < first; ++i, sx += step_x, sy += step_y) {
    dst[i] = sampler.Edge(sx, sy, background(i));
  }
  // Inside the source no neighbour is the background, so EmptyBackground changes nothing
  // but the alpha byte kept without alpha channel.
  for (; i + 1 < last; i += 2, sx += 2 * step_x, sy += 2 * step_y) {
    if (empty_background) dst[i] = dst[i + 1] = 0;
    sampler.InnerTwo(sx, sy, sx + step_x, sy + step_y, dst + i);
  }
  for (; i < count; ++i, sx += step_x, sy += step_y) {
    dst[i] = sampler.Edge(sx, sy, background(i));
  }
}

}  // namespace qm
