#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/surface/pixel_rows.h"
#include "engine/surface/surface.h"

namespace qm::testing {

// A surface of the given size whose pixels are `pixels` row by row (the rest stays 0).
inline std::shared_ptr<TSurface> MakeSurface(int width, int height, bool alpha,
                                             std::initializer_list<std::uint32_t> pixels = {}) {
  auto surface = CreateObject<TSurface>();
  surface->SetSize(width, height);
  surface->SetAlphaChannel(alpha);
  int i = 0;
  for (const std::uint32_t p : pixels) {
    *surface->GetPixelAddress(i % width, i / width) = p;
    ++i;
  }
  return surface;
}

inline std::shared_ptr<TSurface> MakeFilled(int width, int height, bool alpha,
                                            std::uint32_t pixel) {
  auto surface = MakeSurface(width, height, alpha);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) *surface->GetPixelAddress(x, y) = pixel;
  }
  return surface;
}

// A surface with alpha channel whose pixel (x, y) is `alpha` << 24 | y << 4 | x, so every
// copied pixel tells where it came from.
inline std::shared_ptr<TSurface> MakeNumbered(int width, int height, std::uint32_t alpha) {
  auto surface = MakeSurface(width, height, true);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      *surface->GetPixelAddress(x, y) = alpha << 24 | static_cast<std::uint32_t>(y << 4 | x);
    }
  }
  return surface;
}

inline std::vector<std::uint32_t> PixelsOf(ISurface& surface) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const std::uint32_t* row = surface.GetScanLine(y);
    pixels.insert(pixels.end(), row, row + surface.GetWidth());
  }
  return pixels;
}

// Runs `check` once with every implementation of the row routines that this build and
// processor offer, the plain rules first.
template <class Check>
void ForEachPixelPath(const Check& check) {
  const PixelPath saved = ActivePixelPath();
  for (const PixelPath path : {PixelPath::kScalar, PixelPath::kSse2, PixelPath::kAvx2}) {
    if (!SelectPixelPath(path)) continue;
    SCOPED_TRACE(::testing::Message() << "pixel path " << static_cast<int>(path));
    check();
  }
  SelectPixelPath(saved);
}

inline TRect WholeOf(ISurface& surface) {
  return TRect{0, 0, surface.GetWidth(), surface.GetHeight()};
}

}  // namespace qm::testing
