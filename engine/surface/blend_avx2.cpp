// The packed row routines on AVX2: eight pixels a register. This file is built for AVX2
// and runs only after the processor check found it.

#include <immintrin.h>

#include "engine/surface/blend_packed_kernels.h"

namespace qm {
namespace {

struct Avx2Ops {
  using V = __m256i;
  static constexpr int kPixels = 8;

  static V Load(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
  }
  static void Store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
  static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
  static V CmpGt16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
  template <int n>
  static V Srl16(V a) { return _mm256_srli_epi16(a, n); }
  template <int n>
  static V Sll16(V a) { return _mm256_slli_epi16(a, n); }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
  template <int n>
  static V Srl32(V a) { return _mm256_srli_epi32(a, n); }
  template <int n>
  static V Sll32(V a) { return _mm256_slli_epi32(a, n); }
  static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V CmpGt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
};

}  // namespace

const TPixelRows& Avx2PixelRows() {
  static const TPixelRows rows = packed::Kernels<Avx2Ops>::Table();
  return rows;
}

}  // namespace qm
