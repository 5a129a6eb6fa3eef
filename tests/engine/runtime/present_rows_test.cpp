// The packed presentation rows must write exactly the bytes of the plain rows, and nothing
// past a row, for every width, format and alignment.
#include "engine/runtime/present_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/surface/pixel_rows.h"

namespace qm {
namespace {

// Present takes no path argument, so a selected path stays in force after the test. Restoring it
// in the destructor also covers the early return of a failed ASSERT.
class RestoresPixelPath {
 public:
  ~RestoresPixelPath() { SelectPixelPath(saved_); }

 private:
  PixelPath saved_ = ActivePixelPath();
};

struct Format {
  const char* name;
  TDisplayPixelFormat format;
};

// The odd layouts need no expected bytes of their own, because the plain row's output is the
// reference. They hold the packed rows to the same result where a channel is missing, overlaps
// another or lies beyond the pixel.
const Format kFormats[] = {
    {"5-6-5", PixelFormatOfMasks(16, 0xF800, 0x07E0, 0x001F)},
    {"5-5-5", PixelFormatOfMasks(16, 0x7C00, 0x03E0, 0x001F)},
    {"5-6-5 blue first", PixelFormatOfMasks(16, 0x001F, 0x07E0, 0xF800)},
    {"4-4-4", PixelFormatOfMasks(16, 0x0F00, 0x00F0, 0x000F)},
    {"16 with masks past 16 bits", PixelFormatOfMasks(16, 0xFF0000, 0x00FF00, 0x0000FF)},
    {"16 without green", PixelFormatOfMasks(16, 0xF800, 0, 0x001F)},
    {"16 with red and blue on the same bits", PixelFormatOfMasks(16, 0x001F, 0x07E0, 0x001F)},
    {"24 native", PixelFormatOfMasks(24, 0xFF0000, 0x00FF00, 0x0000FF)},
    {"24 swapped", PixelFormatOfMasks(24, 0x0000FF, 0x00FF00, 0xFF0000)},
    {"24 green first", PixelFormatOfMasks(24, 0x00FF00, 0xFF0000, 0x0000FF)},
    {"24 with 5-6-5 masks", PixelFormatOfMasks(24, 0xF800, 0x07E0, 0x001F)},
};

// Three rows of Width pixels from a screen with a wider stride, into rows with guard bytes
// after each and a first row that starts off any alignment.
std::vector<std::uint8_t> Present(const std::vector<std::uint32_t>& screen, int width, int stride,
                                  const TDisplayPixelFormat& format) {
  const int bytes = format.bits_per_pixel / 8;
  // Width 5 at 16 bits gives a pitch of 17, so the rows start at bytes 1, 18 and 35 of a 52-byte
  // buffer. Byte 0 is a guard as well.
  const int pitch = width * bytes + 7;
  std::vector<std::uint8_t> target(1 + static_cast<std::size_t>(pitch) * 3, 0xEE);
  ConvertScreenRows(screen.data(), stride, width, 3, format, {target.data() + 1, pitch});
  return target;
}

TEST(PresentRows, PackedRowsWriteTheBytesOfThePlainRows) {
  std::vector<PixelPath> fast;
  for (const PixelPath path : {PixelPath::kSse2, PixelPath::kAvx2})
    if (PixelPathAvailable(path)) fast.push_back(path);
  // Without a packed path the loops would compare nothing and still pass, so the test reports
  // itself as skipped.
  if (fast.empty()) GTEST_SKIP() << "no packed rows in this build or on this processor";

  std::vector<int> widths;
  // Widths up to 70 leave every possible remainder after groups of 4, 8, 16 or 32 pixels; the
  // longer ones lie around 256 and 1024.
  for (int w = 1; w <= 70; ++w) widths.push_back(w);
  for (int w : {255, 1023, 1024, 1031}) widths.push_back(w);
  // The fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::mt19937 random(20261226);
  // Must come before the first SelectPixelPath, since it saves the path active when it is built.
  RestoresPixelPath restore;
  for (const int width : widths) {
    const int stride = width + 5;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(stride) * 3);
    for (auto& pixel : screen) pixel = random();
    for (const Format& f : kFormats) {
      // Selected anew for each format, because the loop below leaves a packed path active.
      ASSERT_TRUE(SelectPixelPath(PixelPath::kScalar));
      const std::vector<std::uint8_t> expected = Present(screen, width, stride, f.format);
      for (const PixelPath path : fast) {
        ASSERT_TRUE(SelectPixelPath(path));
        const std::vector<std::uint8_t> got = Present(screen, width, stride, f.format);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
          if (got[i] == expected[i]) continue;
          ADD_FAILURE() << f.name << ", width " << width << ", path " << static_cast<int>(path) << ": byte " << i
                        << " is " << int{got[i]} << ", the plain row wrote " << int{expected[i]};
          // One report per path is enough: a single misplaced pixel can make all later bytes
          // differ. The reported index includes the leading guard byte.
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm
