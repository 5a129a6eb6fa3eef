/*
 * Runs a picture decoder into memory that the test owns. The decoder calls back with the size and
 * alpha flag, the callback sizes a vector and returns its storage, and the decoder fills it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/resource/decoded_image.h"

namespace qm::resource_test {

struct TDecodedPicture {
  int width = 0;
  int height = 0;
  bool has_alpha = false;
  std::vector<std::uint32_t> pixels;
};

using PictureDecoder = bool (*)(std::span<const std::uint8_t>, const PixelRowsAllocator&);

// Runs a decoder into a vector; `allocations` counts how often it asked for rows.
inline std::optional<TDecodedPicture> DecodeWith(PictureDecoder decode,
                                                 std::span<const std::uint8_t> data,
                                                 int* allocations = nullptr) {
  TDecodedPicture picture;
  const bool decoded = decode(data, [&](int width, int height, bool has_alpha) {
    if (allocations != nullptr) ++*allocations;
    picture.width = width;
    picture.height = height;
    picture.has_alpha = has_alpha;
    // Widened before multiplying, so a large size cannot overflow int.
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return picture.pixels.data();
  });
  // Rows already written are discarded when decoding fails, so callers never see a partial
  // picture.
  if (!decoded) return std::nullopt;
  return picture;
}

}  // namespace qm::resource_test
