#pragma once

#include <cstdint>

#include "engine/runtime/pixel_format.h"

namespace qm {

// A channel's 8-bit value reduced to its bit count and placed, in one shift and one mask:
// ((p >> from) & 0xFF) >> cut << to equals (p >> (from + cut - to)) & mask, or a left shift
// when that difference is negative. Empty channels give 0.
struct TChannelPacker {
  TChannelPacker() = default;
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

// The three channels of one display format, for screen pixels 0xAARRGGBB.
struct TRowPackers {
  TChannelPacker red;
  TChannelPacker green;
  TChannelPacker blue;
  std::uint32_t Pack(std::uint32_t pixel) const { return red.Pack(pixel) | green.Pack(pixel) | blue.Pack(pixel); }
  // 24 bits in 0xRRGGBB order: the pixel without its alpha byte.
  bool KeepsOrder() const;
};

// Each channel cut to its top bits (the 15- and 16-bit formats) or kept whole (24 and 32).
TRowPackers PackersOf(const TDisplayPixelFormat& format, bool cut_to_bits);

// One row of Width screen pixels into 16-bit (2 bytes a pixel) or 24-bit (3 bytes) display
// pixels. Target need not be aligned; nothing past the row's last pixel is written.
using PresentRowFn = void (*)(const std::uint32_t* source, std::uint8_t* target, int width,
                              const TRowPackers& packers);

struct TPresentRows {
  PresentRowFn row16;
  PresentRowFn row24;
};

// The plain rows: the reference every packed row must match byte for byte.
const TPresentRows& PlainPresentRows();
// The rows of the active pixel path (see SelectPixelPath).
const TPresentRows& ActivePresentRows();

}  // namespace qm
