/*
 * Maps a colour depth to its pixel layout; depth 15 reports 16 bits per pixel, since one bit of
 * each pixel goes unused.
 */
#include "platform/display.h"

namespace qm::platform {

std::optional<TPixelFormat> PixelFormatOfDepth(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 15: return TPixelFormat{16, 0x7C00, 0x03E0, 0x001F};  // stored in 16 bits
    case 16: return TPixelFormat{16, 0xF800, 0x07E0, 0x001F};
    case 24: return TPixelFormat{24, 0xFF0000, 0x00FF00, 0x0000FF};
    case 32: return TPixelFormat{32, 0xFF0000, 0x00FF00, 0x0000FF};
    default: return std::nullopt;
  }
}

}  // namespace qm::platform
