/*
 * Moves pictures between memory and PNG files, reads masks files and compares two pictures pixel
 * by pixel. Alpha plays no part: SavePng leaves it out, LoadPng sets it to 255 and the comparisons
 * strip it. ComparePictures and DifferencePicture share the same colour test and mask test, so
 * given the same masks the red marks are exactly the pixels that were counted.
 */
#include "tests/support/screen_picture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/resource/png_decoder.h"
#include "tools/image_writer/image_writer.h"

namespace qm::testing {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// Overlapping rectangles do no harm, as one hit is enough; an empty list masks nothing.
bool Masked(const std::vector<ScreenRect>& masks, int x, int y) {
  return std::any_of(masks.begin(), masks.end(), [x, y](const ScreenRect& r) { return r.Contains(x, y); });
}

}  // namespace

bool SavePng(const std::string& path, const ScreenPicture& picture) {
  tools::PngPicture png;
  png.width = picture.width;
  png.height = picture.height;
  png.color_type = tools::PngColorType::Rgb;
  png.samples.reserve(picture.pixels.size() * 3);
  for (std::uint32_t pixel : picture.pixels) {
    // The cast keeps the low eight bits: 0xFF336699 >> 16 is 0xFF33, stored as 0x33.
    png.samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
    png.samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
    png.samples.push_back(static_cast<std::uint8_t>(pixel));
  }
  return tools::WritePng(path, png);
}

std::optional<ScreenPicture> LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ScreenPicture picture;
  // The callback allocates the picture once its size is known and hands out its buffer, which must
  // not be resized while decoding runs.
  const bool decoded = DecodePngImage(bytes, [&picture](int width, int height, bool) {
    picture = ScreenPicture(width, height);
    return picture.pixels.data();
  });
  if (!decoded) return std::nullopt;
  // Opaque alpha makes a loaded picture equal, word for word, to the opaque one that was saved.
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000;
  return picture;
}

MaskList LoadMasks(const std::string& path) {
  MaskList masks;
  std::ifstream in(path);
  std::string line;
  // Skipped lines are counted too, so the number in an error is the line's place in the file. A
  // missing file ends the loop at once and yields an empty list without an error.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream fields(line);
    ScreenRect rect;
    std::string rest;
    // A fifth field is refused, as are sizes of zero or less; negative positions pass.
    if (!(fields >> rect.x >> rect.y >> rect.width >> rect.height) || (fields >> rest) || rect.width <= 0 ||
        rect.height <= 0) {
      masks.error = path + ":" + std::to_string(number) + ": expected \"x y w h\", found \"" + line + "\"";
      // Dropping the rectangles read so far means an error never comes with half a list.
      masks.rects.clear();
      return masks;
    }
    masks.rects.push_back(rect);
  }
  return masks;
}

std::optional<PictureDifference> ComparePictures(const ScreenPicture& expected, const ScreenPicture& actual,
                                                 const std::vector<ScreenRect>& masks) {
  PictureDifference difference;
  if (expected.width != actual.width || expected.height != actual.height) {
    difference.sizes_differ = true;
    return difference;
  }
  // The limits start inside out, so the first differing pixel sets all four.
  int left = actual.width, top = actual.height, right = -1, bottom = -1;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::uint32_t want = expected.at(x, y), got = actual.at(x, y);
      if (((want ^ got) & kColourBits) == 0 || Masked(masks, x, y)) continue;
      if (difference.differing_pixels++ == 0) {
        difference.first_x = x, difference.first_y = y;
        difference.expected = want, difference.actual = got;
      }
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (difference.differing_pixels == 0) return std::nullopt;
  // Right and bottom are inclusive, hence the + 1: columns 1 to 5 and rows 1 to 4 give {1, 1, 5,
  // 4}.
  difference.bounds = {left, top, right - left + 1, bottom - top + 1};
  return difference;
}

ScreenPicture DifferencePicture(const ScreenPicture& expected, const ScreenPicture& actual,
                                const std::vector<ScreenRect>& masks) {
  ScreenPicture picture(actual.width, actual.height);
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::uint32_t got = actual.at(x, y);
      // A quarter of each channel: the scene stays recognisable under the marks.
      const std::uint32_t dim = (got >> 2) & 0x003F3F3F;
      std::uint32_t& out = picture.at(x, y);
      // The mask is tested first, so a masked pixel is never red. Dimmed blue stays below 0x40, so
      // the tint cannot collide with it: 0x20 becomes 0xE0.
      if (Masked(masks, x, y)) out = 0xFF000000 | dim | 0x000000C0;
      else if (((expected.at(x, y) ^ got) & kColourBits) != 0) out = 0xFFFF0000;
      else out = 0xFF000000 | dim;
    }
  }
  return picture;
}

std::string Describe(const ScreenRect& rect) {
  return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) + " " +
         std::to_string(rect.height);
}

std::string DescribeColour(std::uint32_t pixel) {
  // Exactly "#", six digits and the terminating zero; without the mask on the next line, alpha
  // would push out the last digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", pixel & kColourBits);
  return text;
}

}  // namespace qm::testing
