#pragma once

// The painter's drawing surface: a picture of floating-point colour with premultiplied alpha,
// coverage masks that shapes and text are turned into, and the ways a mask is laid on the
// picture (a paint through the mask, a soft shadow of it).
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/image_writer/image_writer.h"

namespace qm::tools::art {

// Straight (not premultiplied) colour, every channel 0..1.
struct TColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

// 0xRRGGBB with an opacity.
constexpr TColor Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return TColor{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

TColor Mix(const TColor& from, const TColor& to, float t);
TColor WithAlpha(TColor color, float alpha);

// The colour a paint gives at a point of the picture (pixel centres are at .5).
using TPaint = std::function<TColor(float x, float y)>;

TPaint Solid(TColor color);
// From `top` at y0 to `bottom` at y1, held beyond both.
TPaint VerticalGradient(float y0, TColor top, float y1, TColor bottom);
TPaint HorizontalGradient(float x0, TColor left, float x1, TColor right);
// From `inner` at the centre to `outer` at `radius` and beyond.
TPaint RadialGradient(float cx, float cy, float radius, TColor inner, TColor outer);

// Coverage 0..1 per pixel.
class TMask {
 public:
  TMask(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const { return values_[Index(x, y)]; }
  float& At(int x, int y) { return values_[Index(x, y)]; }
  // 0 outside the mask.
  float Sample(int x, int y) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<float> values_;
};

// Gaussian blur of standard deviation `sigma` pixels; coverage spreading past the edges is lost.
TMask Blurred(const TMask& mask, float sigma);
// Moved by whole pixels; what enters from the edges is empty.
TMask Shifted(const TMask& mask, int dx, int dy);
// Grown by `radius` pixels (the largest coverage within a disc), for outlines around text.
TMask Dilated(const TMask& mask, int radius);
// Pixel-wise: a and not b, a and b.
TMask Without(const TMask& a, const TMask& b);
TMask Within(const TMask& a, const TMask& b);

class TCanvas {
 public:
  TCanvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Lays `paint` over the picture through `mask` (source over).
  void Fill(const TMask& mask, const TPaint& paint, float opacity = 1.0f);
  void FillAll(const TPaint& paint);
  // The mask blurred by `sigma`, moved by (dx, dy) and laid under nothing: it is drawn now,
  // so draw shadows before the shape that casts them.
  void Shadow(const TMask& mask, int dx, int dy, float sigma, TColor color);
  // Multiplies the picture's coverage by (1 - mask): cuts holes.
  void Erase(const TMask& mask);

  // The straight colour at a pixel (for tests and checks).
  TColor Pixel(int x, int y) const;
  // 8-bit RGBA, or RGB on an opaque picture when `keep_alpha` is false.
  PngPicture ToPng(bool keep_alpha) const;

 private:
  int width_;
  int height_;
  std::vector<float> rgba_;  // premultiplied
};

}  // namespace qm::tools::art
