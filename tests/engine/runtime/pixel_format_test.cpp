/*
 * Checks how screen pixels laid out as 0xAARRGGBB become pixels of 16, 24 and 32 bits, both one
 * colour at a time and in whole rows. The row tests go through Convert, which fills a buffer with
 * 0xEE, lets ConvertScreenRows write into it and hands back the bytes with their pitch, so a test
 * sees what was written and what was left alone. ColorToPixel is held to worked values first and
 * then serves as the reference for longer 16-bit rows.
 */
#include "engine/runtime/pixel_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace qm {
namespace {

// The masks are given in the order red, green, blue. With blue in the low byte, k32 and k24 store
// blue first in memory; the Bgr pair stores red first.
const TDisplayPixelFormat k32 = PixelFormatOfMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
const TDisplayPixelFormat k32Bgr = PixelFormatOfMasks(32, 0x0000FF, 0x00FF00, 0xFF0000);
const TDisplayPixelFormat k24 = PixelFormatOfMasks(24, 0xFF0000, 0x00FF00, 0x0000FF);
const TDisplayPixelFormat k24Bgr = PixelFormatOfMasks(24, 0x0000FF, 0x00FF00, 0xFF0000);
const TDisplayPixelFormat k565 = PixelFormatOfMasks(16, 0xF800, 0x07E0, 0x001F);
const TDisplayPixelFormat k555 = PixelFormatOfMasks(16, 0x7C00, 0x03E0, 0x001F);

TEST(PixelFormat, ChannelsFromMasks) {
  const TColorChannel green = ChannelOfMask(0x07E0);
  EXPECT_EQ(green.shift, 5);
  EXPECT_EQ(green.bits, 6);
  const TColorChannel red = ChannelOfMask(0xFF0000);
  EXPECT_EQ(red.shift, 16);
  EXPECT_EQ(red.bits, 8);
  // An empty mask has no lowest bit to count from, so the shift is 255, outside any pixel, and the
  // zero bit count marks the channel as absent.
  const TColorChannel none = ChannelOfMask(0);
  EXPECT_EQ(none.shift, 255);
  EXPECT_EQ(none.bits, 0);
}

// Low bits are cut off, not rounded: red 0x07 in five bits is 0x07 >> 3 = 0, although 7 is nearer
// to the next step, 8.
TEST(PixelFormat, ColorToPixelKeepsEachChannelsTopBits) {
  EXPECT_EQ(ColorToPixel(0xFF8040, k565), 0xFC08u);  // 11111 100000 01000
  EXPECT_EQ(ColorToPixel(0xFF8040, k555), 0x7E08u);  // 11111 10000 01000
  EXPECT_EQ(ColorToPixel(0xFF8040, k32), 0xFF8040u);
  EXPECT_EQ(ColorToPixel(0xFF8040, k32Bgr), 0x4080FFu);
  EXPECT_EQ(ColorToPixel(0x07030F, k565), 0x0001u);  // only blue's top bit survives
  EXPECT_EQ(ColorToPixel(0xFFFFFF, TDisplayPixelFormat{}), 0u);
}

// Two rows of three pixels into a buffer with padding after each row; the padding must stay.
struct Converted {
  std::vector<std::uint8_t> bytes;
  int pitch;
};

// The stride counts source pixels while the pitch counts target bytes. Four bytes per pixel make
// room for the deepest format, and the extra 5 leave guard bytes even there: width 3 gives a pitch
// of 17, so the second row starts at an odd address offset. The source must reach the last pixel
// of the last row.
Converted Convert(const TDisplayPixelFormat& format, const std::vector<std::uint32_t>& source, int width,
                  int height, int stride) {
  Converted out;
  out.pitch = width * 4 + 5;
  out.bytes.assign(static_cast<std::size_t>(out.pitch) * height, 0xEE);
  ConvertScreenRows(source.data(), stride, width, height, format, {out.bytes.data(), out.pitch});
  return out;
}

TEST(PixelFormat, ScreenRowsIntoEachDepth) {
  // Row 0: orange with alpha 0x80, white, black. Row 1 follows after a stride of 4.
  const std::vector<std::uint32_t> screen = {0x80FF8040, 0xFFFFFFFF, 0x00000000, 0x12345678,
                                             0x00102030, 0xFF0000FF, 0xFF00FF00, 0x9ABCDEF0};
  // The lengths of row0 and row1 also say how many bytes the format may write, since the guard
  // checks look at the byte right after them.
  struct Case {
    const char* name;
    TDisplayPixelFormat format;
    std::vector<std::uint8_t> row0;
    std::vector<std::uint8_t> row1;
  };
  // Multi-byte pixels are listed low byte first. For 5-6-5, 0x00102030 gives red 2, green 8 and
  // blue 6, so 0x1000 | 0x0100 | 0x06 = 0x1106, stored as 0x06, 0x11.
  const Case cases[] = {
      {"32 native copies alpha too", k32,
       {0x40, 0x80, 0xFF, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
       {0x30, 0x20, 0x10, 0x00, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF}},
      {"32 swapped drops alpha", k32Bgr,
       {0xFF, 0x80, 0x40, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0},
       {0x10, 0x20, 0x30, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}},
      {"24 native", k24,
       {0x40, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0},
       {0x30, 0x20, 0x10, 0xFF, 0, 0, 0, 0xFF, 0}},
      {"24 swapped", k24Bgr,
       {0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF, 0, 0, 0},
       {0x10, 0x20, 0x30, 0, 0, 0xFF, 0, 0xFF, 0}},
      {"16 as 5-6-5", k565,
       {0x08, 0xFC, 0xFF, 0xFF, 0, 0},
       {0x06, 0x11, 0x1F, 0x00, 0xE0, 0x07}},
      {"16 as 5-5-5", k555,
       {0x08, 0x7E, 0xFF, 0x7F, 0, 0},
       {0x86, 0x08, 0x1F, 0x00, 0xE0, 0x03}},
  };
  for (const Case& c : cases) {
    const Converted out = Convert(c.format, screen, 3, 2, 4);
    const std::vector<std::uint8_t> row0(out.bytes.begin(), out.bytes.begin() + c.row0.size());
    const std::vector<std::uint8_t> row1(out.bytes.begin() + out.pitch, out.bytes.begin() + out.pitch + c.row1.size());
    EXPECT_EQ(row0, c.row0) << c.name;
    EXPECT_EQ(row1, c.row1) << c.name;
    // If the row ran on into the fourth source pixel, 0x12345678, the native 32-bit case would
    // show 0x78 here instead of 0xEE.
    EXPECT_EQ(out.bytes[c.row0.size()], 0xEE) << c.name << ": wrote past the row";
    EXPECT_EQ(out.bytes[out.pitch + c.row1.size()], 0xEE) << c.name << ": wrote past the row";
  }
}

TEST(PixelFormat, TwentyFourBitRowsOfEveryLengthPackWithoutGaps) {
  for (int width = 1; width <= 11; ++width) {
    std::vector<std::uint32_t> screen(width);
    // The three channels grow at different rates and never carry into each other (x = 10 gives
    // 0x2E343A), so a swapped channel or shifted pixel shows. The alpha 0xAA must not reach the
    // target.
    for (int x = 0; x < width; ++x) screen[x] = 0xAA000000u | static_cast<std::uint32_t>(x * 0x030201 + 0x102030);
    for (const TDisplayPixelFormat& format : {k24, k24Bgr}) {
      const Converted out = Convert(format, screen, width, 1, width);
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &out.bytes[static_cast<std::size_t>(x) * 3];
        const std::uint32_t rgb = screen[x] & 0xFFFFFF;
        // Puts the three bytes back into 0xRRGGBB by the format's own order, so both formats are
        // compared with the same source colour.
        const std::uint32_t got = format.red.shift == 16 ? (p[2] << 16 | p[1] << 8 | p[0]) : (p[0] << 16 | p[1] << 8 | p[2]);
        EXPECT_EQ(got, rgb) << "width " << width << " pixel " << x;
      }
      EXPECT_EQ(out.bytes[static_cast<std::size_t>(width) * 3], 0xEE) << "width " << width;
    }
  }
}

// 19 is no multiple of 4, 8 or 16, so a row handled in groups of those sizes also has leftover
// pixels to convert.
TEST(PixelFormat, SixteenBitRowsLongerThanAVectorMatchTheSinglePixelRule) {
  const int width = 19;
  std::vector<std::uint32_t> screen(width);
  // From x = 10 on the sum passes 24 bits and changes the alpha byte; the mask in the comparison
  // below drops it.
  for (int x = 0; x < width; ++x) screen[x] = 0x5A000000u | static_cast<std::uint32_t>(x * 0x0D1F27 + 0x80FF01);
  for (const TDisplayPixelFormat& format : {k565, k555, PixelFormatOfMasks(16, 0x001F, 0x07E0, 0xF800)}) {
    const Converted out = Convert(format, screen, width, 1, width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t got = out.bytes[2 * x] | out.bytes[2 * x + 1] << 8;
      EXPECT_EQ(got, ColorToPixel(screen[x] & 0xFFFFFF, format)) << "pixel " << x;
    }
    EXPECT_EQ(out.bytes[2 * width], 0xEE);
  }
}

TEST(PixelFormat, OtherDepthsWriteNothing) {
  const std::vector<std::uint32_t> screen = {0xFFFFFFFF, 0xFFFFFFFF};
  const Converted out = Convert(PixelFormatOfMasks(8, 0xE0, 0x1C, 0x03), screen, 2, 1, 2);
  // Checks the whole buffer, pixels and padding alike, because an unsupported depth must leave the
  // target as it was.
  for (std::uint8_t b : out.bytes) EXPECT_EQ(b, 0xEE);
}

}  // namespace
}  // namespace qm
