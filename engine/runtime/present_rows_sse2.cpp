// The 16-bit row eight pixels a step; 24-bit rows stay plain on this path.
#include <emmintrin.h>

#include "engine/runtime/present_rows.h"

namespace qm {

namespace {

// kShiftsLeft is fixed at compile time, so the right-only version has no left shift in its loop.
template <bool kShiftsLeft>
void Row16(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers) {
  struct TChannel {
    explicit TChannel(const TChannelPacker& packer)
        : right(_mm_cvtsi32_si128(static_cast<int>(packer.right))),
          left(_mm_cvtsi32_si128(static_cast<int>(packer.left))),
          mask(_mm_set1_epi32(static_cast<int>(packer.mask))) {}
    __m128i Pack(__m128i p) const {
      __m128i v = _mm_srl_epi32(p, right);
      if constexpr (kShiftsLeft) v = _mm_sll_epi32(v, left);
      return _mm_and_si128(v, mask);
    }
    __m128i right;
    __m128i left;
    __m128i mask;
  };
  const TChannel red(packers.red), green(packers.green), blue(packers.blue);
  // The low 16 bits sign-extended, so that one saturating pack narrows them exactly.
  const auto pack4 = [&](__m128i p) {
    const __m128i v = _mm_or_si128(_mm_or_si128(red.Pack(p), green.Pack(p)), blue.Pack(p));
    // SSE2 narrows 32-bit lanes only with signed saturation: 0xF800 is 63488 and would become
    // 0x7FFF. Sign-extended it is 0xFFFFF800, or -2048, which fits and packs to 0xF800 again.
    return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
  };
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i lo = pack4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)));
    const __m128i hi = pack4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x + 4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 2 * x), _mm_packs_epi32(lo, hi));
  }
  // The remaining one to seven pixels go through the plain row, because another full step would
  // read and write past the row's end.
  if (x < width) PlainPresentRows().row16(source + x, target + 2 * x, width - x, packers);
}

// Every usual layout shifts right only.
void Sse2Row16(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers) {
  // One channel with a left shift is enough to need the full version; a zero shift leaves the
  // other channels unchanged.
  if (packers.red.left != 0 || packers.green.left != 0 || packers.blue.left != 0)
    Row16<true>(source, target, width, packers);
  else
    Row16<false>(source, target, width, packers);
}

}  // namespace

const TPresentRows& Sse2PresentRows() {
  static const TPresentRows rows{Sse2Row16, PlainPresentRows().row24};
  return rows;
}

}  // namespace qm
