#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::tools {

// PNG colour types as the format numbers them.
enum class PngColorType : int { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngPicture {
  int width = 0;
  int height = 0;
  PngColorType color_type = PngColorType::Rgb;
  int bit_depth = 8;  // 8 or 16; 16-bit samples are stored big-endian, as in the file
  bool interlaced = false;
  std::vector<std::uint8_t> samples;  // rows top to bottom, no padding
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> palette_alpha;              // tRNS of a palette picture
  std::optional<std::array<std::uint16_t, 3>> trns_rgb;  // tRNS colour of an RGB picture
};

// Both answer false (and leave no half-written promise) when the file cannot be written.
bool WritePng(const std::string& path, const PngPicture& picture);

// Samples are RGB triples (components 3, written without chroma subsampling) or grey bytes
// (components 1), rows top to bottom.
bool WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<std::uint8_t>& samples, int quality);

}  // namespace qm::tools
