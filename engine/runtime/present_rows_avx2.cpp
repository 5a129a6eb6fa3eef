// The 16- and 24-bit rows on 256-bit registers; compiled with AVX2 and used only when the
// processor has it. Shifts by a register count are slow on some of these processors: the
// per-lane forms take their place.
#include <immintrin.h>

#include "engine/runtime/present_rows.h"

namespace qm {

namespace {

// The channel shifts and masks of TRowPackers, each in every lane.
struct TPackedChannels {
  TPackedChannels(const TRowPackers& packers, std::uint32_t keep)
      : red(packers.red, keep), green(packers.green, keep), blue(packers.blue, keep) {}
  struct TChannel {
    TChannel(const TChannelPacker& packer, std::uint32_t keep)
        : right(_mm256_set1_epi32(static_cast<int>(packer.right))),
          left(_mm256_set1_epi32(static_cast<int>(packer.left))),
          mask(_mm256_set1_epi32(static_cast<int>(packer.mask & keep))) {}
    template <bool kShiftsLeft>
    __m256i Pack(__m256i p) const {
      __m256i v = _mm256_srlv_epi32(p, right);
      if constexpr (kShiftsLeft) v = _mm256_sllv_epi32(v, left);
      return _mm256_and_si256(v, mask);
    }
    __m256i right;
    __m256i left;
    __m256i mask;
  };
  // Shifts are the costly part of a step: the usual layouts need right shifts only.
  template <bool kShiftsLeft>
  __m256i Pack(__m256i p) const {
    return _mm256_or_si256(_mm256_or_si256(red.Pack<kShiftsLeft>(p), green.Pack<kShiftsLeft>(p)),
                           blue.Pack<kShiftsLeft>(p));
  }
  TChannel red;
  TChannel green;
  TChannel blue;
};

inline __m256i Load8(const std::uint32_t* source) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
}

// The header's inline helpers stay out of this file: built here they would carry AVX2 code
// that the linker may pick for every caller.
bool ShiftsLeft(const TRowPackers& packers) {
  return packers.red.left != 0 || packers.green.left != 0 || packers.blue.left != 0;
}

// The usual 16-bit layouts in fewer shifts: red and blue leave their source bytes by right
// shifts to disjoint places, so one multiply-add moves both (red by a power of two from the
// pixel's upper half, blue by one from its lower half) to their places times 2^BlueShift.
class TRedBlueByMultiply {
 public:
  static bool Fits(const TRowPackers& packers) {
    const TChannelPacker& red = packers.red;
    const TChannelPacker& blue = packers.blue;
    return !ShiftsLeft(packers) && (red.mask | packers.green.mask | blue.mask) <= 0xFFFFu &&
           (red.mask & blue.mask) == 0 && red.right >= blue.right + 2 && red.right <= blue.right + 16;
  }
  explicit TRedBlueByMultiply(const TRowPackers& packers)
      : select_(_mm256_set1_epi32(static_cast<int>(packers.red.mask << packers.red.right |
                                                   packers.blue.mask << packers.blue.right))),
        factors_(_mm256_set1_epi32(static_cast<int>(1u << (16 + packers.blue.right - packers.red.right) << 16 | 1u))),
        scale_(_mm256_set1_epi32(static_cast<int>(packers.blue.right))),
        green_right_(_mm256_set1_epi32(static_cast<int>(packers.green.right))),
        green_mask_(_mm256_set1_epi32(static_cast<int>(packers.green.mask))) {}
  __m256i Pack(__m256i p) const {
    const __m256i red_blue = _mm256_srlv_epi32(_mm256_madd_epi16(_mm256_and_si256(p, select_), factors_), scale_);
    return _mm256_or_si256(red_blue, _mm256_and_si256(_mm256_srlv_epi32(p, green_right_), green_mask_));
  }

 private:
  __m256i select_;
  __m256i factors_;
  __m256i scale_;
  __m256i green_right_;
  __m256i green_mask_;
};

template <class Channels>
void Row16(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers,
           const Channels& channels) {
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m256i lo = channels.Pack(Load8(source + x));
    const __m256i hi = channels.Pack(Load8(source + x + 8));
    // The pack works within each 128-bit half: quarters come out as lo0 hi0 lo1 hi1.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 2 * x), packed);
  }
  if (x < width) PlainPresentRows().row16(source + x, target + 2 * x, width - x, packers);
}

template <bool kShiftsLeft>
struct TShiftedChannels {
  // Masks cut to 16 bits keep every lane within the unsigned pack's range, as the plain
  // row's 16-bit store does.
  explicit TShiftedChannels(const TRowPackers& packers) : channels(packers, 0xFFFFu) {}
  __m256i Pack(__m256i p) const { return channels.Pack<kShiftsLeft>(p); }
  TPackedChannels channels;
};

void Avx2Row16(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers) {
  if (TRedBlueByMultiply::Fits(packers)) Row16(source, target, width, packers, TRedBlueByMultiply(packers));
  else if (ShiftsLeft(packers)) Row16(source, target, width, packers, TShiftedChannels<true>(packers));
  else Row16(source, target, width, packers, TShiftedChannels<false>(packers));
}

// The native order needs no packing: the squeeze drops the alpha bytes.
enum class T24Packing { kNone, kRight, kBoth };

template <T24Packing kPacking>
void Row24(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers) {
  const TPackedChannels channels(packers, 0xFFFFFFFFu);
  // Within each half: the three low bytes of its four pixels, packed to 12 bytes.
  const __m256i squeeze = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  // Then the second half's 12 bytes straight after the first's.
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    __m256i p = Load8(source + x);
    if constexpr (kPacking != T24Packing::kNone) p = channels.Pack<kPacking == T24Packing::kBoth>(p);
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(p, squeeze), join);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 3 * x), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(target + 3 * x + 16), _mm256_extracti128_si256(bytes, 1));
  }
  if (x < width) PlainPresentRows().row24(source + x, target + 3 * x, width - x, packers);
}

void Avx2Row24(const std::uint32_t* source, std::uint8_t* target, int width, const TRowPackers& packers) {
  if (packers.KeepsOrder()) Row24<T24Packing::kNone>(source, target, width, packers);
  else if (ShiftsLeft(packers)) Row24<T24Packing::kBoth>(source, target, width, packers);
  else Row24<T24Packing::kRight>(source, target, width, packers);
}

}  // namespace

const TPresentRows& Avx2PresentRows() {
  static const TPresentRows rows{Avx2Row16, Avx2Row24};
  return rows;
}

}  // namespace qm
