// The packed row routines on AVX2: eight pixels a register. This file is built for AVX2
// and runs only after the processor check found it.

#include <immintrin.h>

#include "engine/surface/blend_packed_kernels.h"

namespace qm {
namespace {

// Supplies the AVX2 side of the shared row templates: thin static wrappers over 256-bit
// intrinsics, with no state of their own. Kernels loads eight pixels, splits them into 16-bit
// lanes through the byte-shuffle views, does its arithmetic there and stores eight pixels back.
// Avx2PixelRows hands out the resulting table of row routines.
struct Avx2Ops {
  using V = __m256i;
  static constexpr int kPixels = 8;

  static V Load(const std::uint32_t* p) {
    // The unaligned form is needed because a row may start at any pixel, not only on a 32-byte
    // boundary.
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
  // Unsigned, since Overlay passes products up to 255 x 255 = 65025, which a signed multiply would
  // read as negative.
  static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
  static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
  static V CmpGt16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
  template <int n>
  static V Srl16(V a) {
    return _mm256_srli_epi16(a, n);
  }
  template <int n>
  static V Sll16(V a) {
    return _mm256_slli_epi16(a, n);
  }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
  template <int n>
  static V Srl32(V a) {
    return _mm256_srli_epi32(a, n);
  }
  template <int n>
  static V Sll32(V a) {
    return _mm256_slli_epi32(a, n);
  }
  static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V CmpGt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  // The intrinsic takes its second operand where a mask byte's top bit is set, hence b before a.
  static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  static bool Any(V mask) { return _mm256_movemask_epi8(mask) != 0; }

  // Byte shuffles in place of shifts: they issue on more ports. Index -1 gives a zero byte.
  static V Bytes(V p, char b0, char b1, char b2, char b3) {
    // The shuffle works within each 128-bit half, so indices stay in 0..15 and the same sixteen
    // are given twice. For b0 = 3 they run 3, 7, 11, 15 in each half.
    const V pattern = _mm256_setr_epi8(
        b0, b1, b2, b3, Next(b0, 4), Next(b1, 4), Next(b2, 4), Next(b3, 4), Next(b0, 8),
        Next(b1, 8), Next(b2, 8), Next(b3, 8), Next(b0, 12), Next(b1, 12), Next(b2, 12),
        Next(b3, 12), b0, b1, b2, b3, Next(b0, 4), Next(b1, 4), Next(b2, 4), Next(b3, 4),
        Next(b0, 8), Next(b1, 8), Next(b2, 8), Next(b3, 8), Next(b0, 12), Next(b1, 12),
        Next(b2, 12), Next(b3, 12));
    return _mm256_shuffle_epi8(p, pattern);
  }
  static constexpr char Next(char index, int pixel_offset) {
    // A negative index must stay negative to give zero: -1 + 4 would select byte 3.
    return index < 0 ? index : static_cast<char>(index + pixel_offset);
  }
  // Pixel 0x80402010 becomes 0x00800080.
  static V AlphaPairs(V p) { return Bytes(p, 3, -1, 3, -1); }
  static V GreenAlpha(V p) { return Bytes(p, 1, -1, 3, -1); }
  static V Green(V p) { return Bytes(p, 1, -1, -1, -1); }
  // Pixel 0x80402010 becomes 0x40001000.
  static V BlueRedHigh(V p) { return Bytes(p, -1, 0, -1, 2); }
};

}  // namespace

const TPixelRows& Avx2PixelRows() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const TPixelRows rows = packed::Kernels<Avx2Ops>::Table();
  return rows;
}

}  // namespace qm
