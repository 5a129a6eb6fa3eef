#pragma once

// Screenshots as plain pictures: PNG files a reviewer can open, the rectangles a comparison
// leaves out, and what differs between two pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

// Pixels 0xFFRRGGBB, rows top to bottom without gaps.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  ScreenPicture() = default;
  ScreenPicture(int w, int h, std::uint32_t fill = 0xFF000000)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool operator==(const ScreenRect&) const = default;
};

// An 8-bit RGB file; false when it cannot be written.
bool SavePng(const std::string& path, const ScreenPicture& picture);
// Nothing for a missing or undecodable file; alpha is dropped.
std::optional<ScreenPicture> LoadPng(const std::string& path);

// A masks file: one "x y w h" per line; blank lines and lines starting with '#' (the reason a
// part is masked) are skipped. A missing file is no masks; any other line is an error.
struct MaskList {
  std::vector<ScreenRect> rects;
  std::string error;  // the file and line that could not be read
};
MaskList LoadMasks(const std::string& path);

struct PictureDifference {
  bool sizes_differ = false;
  long differing_pixels = 0;
  int first_x = 0, first_y = 0;  // in reading order
  std::uint32_t expected = 0, actual = 0;  // at the first differing pixel
  ScreenRect bounds;  // the smallest rectangle holding every differing pixel
};

// Exact comparison of the colours outside the masks; nothing when the pictures match.
std::optional<PictureDifference> ComparePictures(const ScreenPicture& expected, const ScreenPicture& actual,
                                                 const std::vector<ScreenRect>& masks);

// `actual` dimmed, its differing pixels in pure red and its masked ones tinted blue, so a
// reviewer sees at once where the pictures part. The pictures are the same size.
ScreenPicture DifferencePicture(const ScreenPicture& expected, const ScreenPicture& actual,
                                const std::vector<ScreenRect>& masks);

// "x y w h" and "#RRGGBB" for messages.
std::string Describe(const ScreenRect& rect);
std::string DescribeColour(std::uint32_t pixel);

}  // namespace qm::testing
