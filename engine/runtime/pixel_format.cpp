#include "engine/runtime/pixel_format.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

namespace {

// A channel's 8-bit value reduced to its bit count and placed, in one shift and one mask:
// ((p >> from) & 0xFF) >> cut << to equals (p >> (from + cut - to)) & mask, or a left shift
// when that difference is negative. Empty channels give 0.
struct TChannelPacker {
  TChannelPacker(const TColorChannel& channel, int source_shift, bool cut_to_bits) {
    if (channel.mask == 0 || channel.shift > 31) return;
    const int bits = channel.bits > 8 ? 8 : channel.bits;
    const int cut = cut_to_bits ? 8 - bits : 0;
    const int net = source_shift + cut - channel.shift;
    right = static_cast<std::uint32_t>(net > 0 ? net : 0);
    left = static_cast<std::uint32_t>(net < 0 ? -net : 0);
    mask = (0xFFu >> cut) << channel.shift;
  }
  std::uint32_t Pack(std::uint32_t pixel) const { return ((pixel >> right) << left) & mask; }
  bool ShiftsRight() const { return left == 0; }
  std::uint32_t right = 0;
  std::uint32_t left = 0;
  std::uint32_t mask = 0;
};

bool IsNativeOrder(const TDisplayPixelFormat& f) {
  return f.red.shift == 16 && f.green.shift == 8 && f.blue.shift == 0;
}

// Stores go through memcpy: a back buffer's rows need not be aligned to the pixel size.
template <class T>
inline void Store(std::uint8_t* target, T value) {
  std::memcpy(target, &value, sizeof value);
}

void ConvertRow32(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width,
                  const TChannelPacker& r, const TChannelPacker& g, const TChannelPacker& b) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = source[x];
    Store(target + 4 * x, r.Pack(p) | g.Pack(p) | b.Pack(p));
  }
}

void ConvertRow16(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width,
                  const TChannelPacker& r, const TChannelPacker& g, const TChannelPacker& b) {
  if (r.ShiftsRight() && g.ShiftsRight() && b.ShiftsRight()) {
    // Every usual 16-bit layout: one shift and one mask per channel.
    const std::uint32_t rs = r.right, gs = g.right, bs = b.right;
    const std::uint32_t rm = r.mask, gm = g.mask, bm = b.mask;
    int x = 0;
#if defined(__SSE2__)
    // The vectoriser narrows 32-bit lanes to 16 bits with long shuffles; sign-extending the
    // low halves lets one saturating pack do it exactly.
    const __m128i rsv = _mm_cvtsi32_si128(static_cast<int>(rs));
    const __m128i gsv = _mm_cvtsi32_si128(static_cast<int>(gs));
    const __m128i bsv = _mm_cvtsi32_si128(static_cast<int>(bs));
    const __m128i rmv = _mm_set1_epi32(static_cast<int>(rm));
    const __m128i gmv = _mm_set1_epi32(static_cast<int>(gm));
    const __m128i bmv = _mm_set1_epi32(static_cast<int>(bm));
    const auto pack4 = [&](__m128i p) {
      const __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srl_epi32(p, rsv), rmv),
                                                  _mm_and_si128(_mm_srl_epi32(p, gsv), gmv)),
                                     _mm_and_si128(_mm_srl_epi32(p, bsv), bmv));
      return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
    };
    for (; x + 8 <= width; x += 8) {
      const __m128i lo = pack4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)));
      const __m128i hi = pack4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x + 4)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 2 * x), _mm_packs_epi32(lo, hi));
    }
#endif
    for (; x < width; ++x) {
      const std::uint32_t p = source[x];
      Store(target + 2 * x, static_cast<std::uint16_t>(((p >> rs) & rm) | ((p >> gs) & gm) | ((p >> bs) & bm)));
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = source[x];
    Store(target + 2 * x, static_cast<std::uint16_t>(r.Pack(p) | g.Pack(p) | b.Pack(p)));
  }
}

// Four 24-bit pixels in one 8-byte and one 4-byte store.
inline void Store4x24(std::uint8_t* target, std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
  const std::uint64_t first = (p0 & 0xFFFFFFu) | (static_cast<std::uint64_t>(p1 & 0xFFFFFFu) << 24) |
                              (static_cast<std::uint64_t>(p2) << 48);
  const std::uint32_t last = ((p2 >> 16) & 0xFFu) | (p3 << 8);
  std::memcpy(target, &first, sizeof first);
  std::memcpy(target + 8, &last, sizeof last);
}

template <class Pack>
void ConvertRow24(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width, Pack pack) {
  int x = 0;
  for (; x + 4 <= width; x += 4, target += 12)
    Store4x24(target, pack(source[x]), pack(source[x + 1]), pack(source[x + 2]), pack(source[x + 3]));
  for (; x < width; ++x, target += 3) {
    const std::uint32_t p = pack(source[x]);
    target[0] = static_cast<std::uint8_t>(p);
    target[1] = static_cast<std::uint8_t>(p >> 8);
    target[2] = static_cast<std::uint8_t>(p >> 16);
  }
}

}  // namespace

TColorChannel ChannelOfMask(std::uint32_t mask) {
  if (mask == 0) return {};
  const int low = std::countr_zero(mask);
  const int high = 31 - std::countl_zero(mask);
  return {mask, static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high - low + 1)};
}

TDisplayPixelFormat PixelFormatOfMasks(int bits_per_pixel, std::uint32_t red_mask, std::uint32_t green_mask,
                                       std::uint32_t blue_mask) {
  return {bits_per_pixel, ChannelOfMask(red_mask), ChannelOfMask(green_mask), ChannelOfMask(blue_mask)};
}

std::uint32_t ColorToPixel(std::uint32_t color, const TDisplayPixelFormat& format) {
  const TChannelPacker r(format.red, 16, true);
  const TChannelPacker g(format.green, 8, true);
  const TChannelPacker b(format.blue, 0, true);
  return r.Pack(color) | g.Pack(color) | b.Pack(color);
}

void ConvertScreenRows(const std::uint32_t* source, int source_stride, int width, int height,
                       const TDisplayPixelFormat& format, const TBackBufferRows& target) {
  if (source == nullptr || target.first_row == nullptr || width <= 0 || height <= 0) return;
  std::uint8_t* row = target.first_row;
  const bool native = IsNativeOrder(format);
  switch (format.bits_per_pixel) {
    case 32: {
      const TChannelPacker r(format.red, 16, false);
      const TChannelPacker g(format.green, 8, false);
      const TChannelPacker b(format.blue, 0, false);
      for (int y = 0; y < height; ++y, row += target.pitch, source += source_stride) {
        if (native) std::memcpy(row, source, static_cast<std::size_t>(width) * 4);
        else ConvertRow32(source, row, width, r, g, b);
      }
      break;
    }
    case 24: {
      const TChannelPacker r(format.red, 16, false);
      const TChannelPacker g(format.green, 8, false);
      const TChannelPacker b(format.blue, 0, false);
      for (int y = 0; y < height; ++y, row += target.pitch, source += source_stride) {
        if (native) ConvertRow24(source, row, width, [](std::uint32_t p) { return p; });
        else ConvertRow24(source, row, width, [&](std::uint32_t p) { return r.Pack(p) | g.Pack(p) | b.Pack(p); });
      }
      break;
    }
    case 16: {
      const TChannelPacker r(format.red, 16, true);
      const TChannelPacker g(format.green, 8, true);
      const TChannelPacker b(format.blue, 0, true);
      for (int y = 0; y < height; ++y, row += target.pitch, source += source_stride)
        ConvertRow16(source, row, width, r, g, b);
      break;
    }
    default:
      break;
  }
}

}  // namespace qm
