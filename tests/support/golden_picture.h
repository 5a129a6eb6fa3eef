#pragma once

// Golden pictures of in-process renders: RGBA PNG files beside the tests, compared pixel for
// pixel. Header-only, so every test binary that renders widgets can use it without the
// screen driver's libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/png_decoder.h"
#include "engine/surface/surface.h"
#include "tools/image_writer/image_writer.h"

namespace qm::testing {

// Pixels 0xAARRGGBB, rows top to bottom without gaps.
struct TRgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

inline TRgbaPicture PictureOf(ISurface& surface) {
  TRgbaPicture picture{surface.GetWidth(), surface.GetHeight(), {}};
  picture.pixels.reserve(static_cast<std::size_t>(surface.GetWidth()) * static_cast<std::size_t>(surface.GetHeight()));
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const std::uint32_t* line = surface.GetScanLine(y);
    picture.pixels.insert(picture.pixels.end(), line, line + surface.GetWidth());
  }
  return picture;
}

// Makes the folder first; false when the file cannot be written.
inline bool SaveRgbaPng(const std::string& path, const TRgbaPicture& source) {
  tools::PngPicture picture;
  picture.width = source.width;
  picture.height = source.height;
  picture.color_type = tools::PngColorType::Rgba;
  picture.samples.reserve(source.pixels.size() * 4);
  for (const std::uint32_t p : source.pixels) {
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 16));
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 8));
    picture.samples.push_back(static_cast<std::uint8_t>(p));
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 24));
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return tools::WritePng(path, picture);
}

// Nothing for a missing or undecodable file.
inline std::optional<TRgbaPicture> LoadRgbaPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  TRgbaPicture picture;
  const bool ok = DecodePngImage(data, [&picture](int width, int height, bool) {
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return picture.pixels.data();
  });
  return ok ? std::optional<TRgbaPicture>(std::move(picture)) : std::nullopt;
}

// "AARRGGBB" for messages.
inline std::string HexPixel(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// Fails unless Actual matches the golden PNG Golden exactly; a missing or different golden
// picture leaves Out.actual.png (and, for a difference, Out.difference.png: matching pixels
// dimmed, differing ones magenta) for review. With "1" in the environment variable
// Regenerate_variable, Actual becomes the golden picture instead.
inline void ExpectGoldenPng(const TRgbaPicture& actual, const std::string& name, const std::string& golden,
                            const std::string& out, const char* regenerate_variable) {
  const char* regenerate = std::getenv(regenerate_variable);
  if (regenerate != nullptr && std::string_view(regenerate) == "1") {
    ASSERT_TRUE(SaveRgbaPng(golden, actual)) << golden;
    return;
  }
  const std::optional<TRgbaPicture> expected = LoadRgbaPng(golden);
  if (!expected) {
    SaveRgbaPng(out + ".actual.png", actual);
    ADD_FAILURE() << "no golden picture " << golden << "; the actual picture is " << out << ".actual.png";
    return;
  }
  if (expected->width != actual.width || expected->height != actual.height) {
    SaveRgbaPng(out + ".actual.png", actual);
    ADD_FAILURE() << golden << " is " << expected->width << " x " << expected->height << ", the picture "
                  << actual.width << " x " << actual.height << "; the actual picture is " << out << ".actual.png";
    return;
  }
  const auto mismatch = std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected->pixels.begin());
  if (mismatch.first == actual.pixels.end()) return;
  TRgbaPicture difference{actual.width, actual.height, std::vector<std::uint32_t>(actual.pixels.size())};
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    difference.pixels[i] = actual.pixels[i] == expected->pixels[i]
                               ? (0xFF000000 | ((actual.pixels[i] >> 2) & 0x3F3F3F))
                               : 0xFFFF00FF;
  }
  SaveRgbaPng(out + ".actual.png", actual);
  SaveRgbaPng(out + ".difference.png", difference);
  const auto index = static_cast<int>(mismatch.first - actual.pixels.begin());
  ADD_FAILURE() << name << ": first difference at (" << index % actual.width << ", " << index / actual.width
                << "): " << HexPixel(*mismatch.first) << " instead of " << HexPixel(*mismatch.second) << "; see "
                << out << ".actual.png and .difference.png";
}

}  // namespace qm::testing
