// The packed row routines on SSE2, which every x86-64 processor has: four pixels a register.

#include <emmintrin.h>

#include "engine/surface/blend_packed_kernels.h"

namespace qm {
namespace {

// Stateless operation set handed to packed::Kernels as its template argument; masks passed between
// operations are lanes of all ones or all zeros.
struct Sse2Ops {
  using V = __m128i;
  static constexpr int kPixels = 4;

  // Unaligned access, so a row may start at any pixel.
  static V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static V Zero() { return _mm_setzero_si128(); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
  // Complements the first operand, not the second: (~a) & b.
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
  static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  // Treats lanes as unsigned and keeps the product's upper half, whereas Min16, Max16 and CmpGt16
  // compare as signed.
  static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
  static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
  static V CmpGt16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
  template <int n>
  static V Srl16(V a) {
    return _mm_srli_epi16(a, n);
  }
  template <int n>
  static V Sll16(V a) {
    return _mm_slli_epi16(a, n);
  }
  static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
  template <int n>
  static V Srl32(V a) {
    return _mm_srli_epi32(a, n);
  }
  template <int n>
  static V Sll32(V a) {
    return _mm_slli_epi32(a, n);
  }
  static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  static V CmpGt32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
  // Picks bit by bit, so a partly set mask lane would mix a and b.
  static V Select(V mask, V a, V b) { return Or(And(mask, a), AndNot(mask, b)); }
  static bool Any(V mask) { return _mm_movemask_epi8(mask) != 0; }

  // Puts alpha in both 16-bit halves, to weight two channels each: 0x80123456 gives 0x00800080.
  static V AlphaPairs(V p) {
    const V alpha = Srl32<24>(p);
    return Or(alpha, Sll32<16>(alpha));
  }
  // 0x80123456 gives 0x00800034.
  static V GreenAlpha(V p) { return Srl16<8>(p); }
  // Clears the alpha that GreenAlpha keeps: 0x80123456 gives 0x00000034.
  static V Green(V p) { return And(Srl16<8>(p), Set32(0x0000FFFFu)); }
  // Leaves red and blue in the upper byte of their halves, pushing alpha and green out: 0x80123456
  // gives 0x12005600.
  static V BlueRedHigh(V p) { return Sll16<8>(p); }
};

}  // namespace

const TPixelRows& Sse2PixelRows() {
  static const TPixelRows rows = packed::Kernels<Sse2Ops>::Table();
  return rows;
}

}  // namespace qm
