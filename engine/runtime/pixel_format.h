#pragma once

#include <cstdint>

namespace qm {

// One colour channel of the display's pixel format.
struct TColorChannel {
  std::uint32_t mask = 0;
  std::uint8_t shift = 255;  // index of the mask's lowest set bit; 255 for an empty mask
  std::uint8_t bits = 0;     // highest set bit - lowest set bit + 1; 0 for an empty mask
};

struct TDisplayPixelFormat {
  int bits_per_pixel = 0;
  TColorChannel red;
  TColorChannel green;
  TColorChannel blue;
};

TColorChannel ChannelOfMask(std::uint32_t mask);
TDisplayPixelFormat PixelFormatOfMasks(int bits_per_pixel, std::uint32_t red_mask, std::uint32_t green_mask,
                                       std::uint32_t blue_mask);

// Color (0x00RRGGBB) in the display's format: each channel cut to its top bits and moved to
// its place.
std::uint32_t ColorToPixel(std::uint32_t color, const TDisplayPixelFormat& format);

// Where the screen picture goes inside the locked back buffer.
struct TBackBufferRows {
  std::uint8_t* first_row = nullptr;  // start of the picture's first row
  int pitch = 0;                      // bytes from one row to the next
};

// Converts Width x Height pixels of a 32-bit screen (0xAARRGGBB, SourceStride pixels from one
// row to the next) into the display's format. Depths other than 16, 24 and 32 write nothing.
void ConvertScreenRows(const std::uint32_t* source, int source_stride, int width, int height,
                       const TDisplayPixelFormat& format, const TBackBufferRows& target);

}  // namespace qm
