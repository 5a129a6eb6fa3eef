/*
 * Holds the plain 16- and 24-bit row converters and chooses the set of rows in use. PackersOf
 * turns a display format into shifts and masks ahead of time, so the loops only shift, mask and
 * combine. ActivePresentRows follows the active pixel path in SIMD builds and otherwise falls back
 * to the plain rows.
 */
#include "engine/runtime/present_rows.h"

#include <cstring>

#include "engine/surface/pixel_rows.h"

namespace qm {

#if QM_SIMD
const TPresentRows& Sse2PresentRows();
const TPresentRows& Avx2PresentRows();
#endif

namespace {

// Stores go through memcpy: a back buffer's rows need not be aligned to the pixel size.
inline void Store16(std::uint8_t* target, std::uint32_t value) {
  const auto pixel = static_cast<std::uint16_t>(value);
  std::memcpy(target, &pixel, sizeof pixel);
}

void PlainRow16(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width,
                const TRowPackers& packers) {
  // With blue on top of a 5-6-5 pixel, blue needs a left shift by 8, so such layouts take the
  // general loop below.
  if (packers.red.ShiftsRight() && packers.green.ShiftsRight() && packers.blue.ShiftsRight()) {
    // Every usual 16-bit layout: one shift and one mask per channel.
    const std::uint32_t rs = packers.red.right, gs = packers.green.right, bs = packers.blue.right;
    const std::uint32_t rm = packers.red.mask, gm = packers.green.mask, bm = packers.blue.mask;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = source[x];
      Store16(target + 2 * x, ((p >> rs) & rm) | ((p >> gs) & gm) | ((p >> bs) & bm));
    }
    return;
  }
  for (int x = 0; x < width; ++x) Store16(target + 2 * x, packers.Pack(source[x]));
}

// Four 24-bit pixels in one 8-byte and one 4-byte store.
inline void Store4x24(std::uint8_t* target, std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
  // The first store holds p0, p1 and the low two bytes of p2; the second holds p2's third byte and
  // p3. The shifts push the top bytes of p2 and p3 out, so only p0 and p1 need masking. The byte
  // order relies on a little-endian processor.
  const std::uint64_t first = (p0 & 0xFFFFFFu) | (static_cast<std::uint64_t>(p1 & 0xFFFFFFu) << 24) |
                              (static_cast<std::uint64_t>(p2) << 48);
  const std::uint32_t last = ((p2 >> 16) & 0xFFu) | (p3 << 8);
  std::memcpy(target, &first, sizeof first);
  std::memcpy(target + 8, &last, sizeof last);
}

template <class Pack>
void Row24(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width, Pack pack) {
  int x = 0;
  // Each step writes exactly 12 bytes, so the bound keeps the wide stores inside the row; up to
  // three pixels remain for the byte loop.
  for (; x + 4 <= width; x += 4, target += 12)
    Store4x24(target, pack(source[x]), pack(source[x + 1]), pack(source[x + 2]), pack(source[x + 3]));
  for (; x < width; ++x, target += 3) {
    const std::uint32_t p = pack(source[x]);
    target[0] = static_cast<std::uint8_t>(p);
    target[1] = static_cast<std::uint8_t>(p >> 8);
    target[2] = static_cast<std::uint8_t>(p >> 16);
  }
}

void PlainRow24(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width,
                const TRowPackers& packers) {
  // The pixel can pass unchanged, alpha included, since Row24 stores only its low three bytes.
  if (packers.KeepsOrder()) Row24(source, target, width, [](std::uint32_t p) { return p; });
  else Row24(source, target, width, [&packers](std::uint32_t p) { return packers.Pack(p); });
}

}  // namespace

bool TRowPackers::KeepsOrder() const {
  return red.right == 0 && red.left == 0 && red.mask == 0xFF0000u && green.right == 0 && green.left == 0 &&
         green.mask == 0x00FF00u && blue.right == 0 && blue.left == 0 && blue.mask == 0x0000FFu;
}

// 16, 8 and 0 are the channels' positions in 0xAARRGGBB. For 5-bit red at shift 11, the cut is 3
// and the net shift 16 + 3 - 11 = 8, so red becomes (p >> 8) & 0xF800.
TRowPackers PackersOf(const TDisplayPixelFormat& format, bool cut_to_bits) {
  return {TChannelPacker(format.red, 16, cut_to_bits), TChannelPacker(format.green, 8, cut_to_bits),
          TChannelPacker(format.blue, 0, cut_to_bits)};
}

const TPresentRows& PlainPresentRows() {
  static const TPresentRows rows{PlainRow16, PlainRow24};
  return rows;
}

const TPresentRows& ActivePresentRows() {
#if QM_SIMD
  switch (ActivePixelPath()) {
    case PixelPath::kAvx2: return Avx2PresentRows();
    case PixelPath::kSse2: return Sse2PresentRows();
    default: break;
  }
#endif
  return PlainPresentRows();
}

}  // namespace qm
