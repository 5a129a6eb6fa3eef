/*
 * Describes a display's pixel format from its channel masks and converts the 32-bit screen picture
 * into it. ConvertScreenRows chooses a row routine by depth: 16 and 24 bits come from
 * ActivePresentRows, while 32 bits are copied or packed here. The packers are built once per
 * picture and serve all its rows.
 */
#include "engine/runtime/pixel_format.h"

#include <bit>
#include <cstring>

#include "engine/runtime/present_rows.h"

namespace qm {

namespace {

bool IsNativeOrder(const TDisplayPixelFormat& f) {
  return f.red.shift == 16 && f.green.shift == 8 && f.blue.shift == 0;
}

void ConvertRow32(const std::uint32_t* __restrict source, std::uint8_t* __restrict target, int width,
                  const TRowPackers& packers) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel = packers.Pack(source[x]);
    // memcpy: a back buffer's rows need not be aligned to the pixel size.
    std::memcpy(target + 4 * x, &pixel, sizeof pixel);
  }
}

}  // namespace

// For mask 0xF800 low is 11 and high is 15, giving shift 11 and 5 bits. Zero has to leave early,
// because its bit counts would give a shift of 32 and a negative width.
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

// Channels are cut at every depth: 0x00FF8040 in a 5-6-5 format gives 0xF800 | 0x0400 | 0x0008 =
// 0xFC08.
std::uint32_t ColorToPixel(std::uint32_t color, const TDisplayPixelFormat& format) {
  return PackersOf(format, true).Pack(color);
}

void ConvertScreenRows(const std::uint32_t* source, int source_stride, int width, int height,
                       const TDisplayPixelFormat& format, const TBackBufferRows& target) {
  if (source == nullptr || target.first_row == nullptr || width <= 0 || height <= 0) return;
  PresentRowFn row_fn = nullptr;
  switch (format.bits_per_pixel) {
    case 32: break;
    case 24: row_fn = ActivePresentRows().row24; break;
    case 16: row_fn = ActivePresentRows().row16; break;
    default: return;
  }
  const TRowPackers packers = PackersOf(format, format.bits_per_pixel == 16);
  const bool native = IsNativeOrder(format);
  std::uint8_t* row = target.first_row;
  for (int y = 0; y < height; ++y, row += target.pitch, source += source_stride) {
    // The straight copy carries the source's alpha byte along, while ConvertRow32 keeps only bits
    // inside the channel masks.
    if (row_fn != nullptr) row_fn(source, row, width, packers);
    else if (native) std::memcpy(row, source, static_cast<std::size_t>(width) * 4);
    else ConvertRow32(source, row, width, packers);
  }
}

}  // namespace qm
