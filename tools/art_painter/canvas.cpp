/*
 * Composes a picture by laying colour through coverage masks, then converts it to 8-bit samples.
 * Mask operations return a new mask of the first one's size and leave their inputs alone, so they
 * can be chained. Colour is stored premultiplied while it is being composed and is divided by
 * alpha again when read, so paints and callers deal only in straight colour. Drawing takes effect
 * at once, which makes the order of calls the order of layers.
 */
#include "tools/art_painter/canvas.h"

#include <algorithm>
#include <cmath>

namespace qm::tools::art {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

std::vector<float> GaussianKernel(float sigma) {
  // Three standard deviations hold nearly all of the curve's weight. A sigma of 2.5 gives radius
  // 8, hence 17 weights.
  const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  float sum = 0.0f;
  for (int i = -radius; i <= radius; ++i) {
    const float w = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = w;
    sum += w;
  }
  // With weights adding up to 1, the blur keeps full coverage at 1 away from the edges.
  for (float& w : kernel) w /= sum;
  return kernel;
}

}  // namespace

TColor Mix(const TColor& from, const TColor& to, float t) {
  // This clamp is what makes the gradients hold their end colours, since they pass t unclamped.
  t = Clamp01(t);
  return TColor{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

TColor WithAlpha(TColor color, float alpha) {
  color.a = alpha;
  return color;
}

TPaint Solid(TColor color) {
  return [color](float, float) { return color; };
}

TPaint VerticalGradient(float y0, TColor top, float y1, TColor bottom) {
  // y0 and y1 must differ, as their difference is the divisor.
  return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

TPaint HorizontalGradient(float x0, TColor left, float x1, TColor right) {
  return [=](float x, float) { return Mix(left, right, (x - x0) / (x1 - x0)); };
}

TPaint RadialGradient(float cx, float cy, float radius, TColor inner, TColor outer) {
  return [=](float x, float y) { return Mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

TMask::TMask(int width, int height)
    : width_(width), height_(height),
      values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

// The bounds-checked read that lets filters reach past the edges; At does no such check.
float TMask::Sample(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return At(x, y);
}

TMask Blurred(const TMask& mask, float sigma) {
  // A sigma of zero would divide by zero in the kernel, so no blur means a plain copy.
  if (sigma <= 0.0f) return mask;
  const std::vector<float> kernel = GaussianKernel(sigma);
  const int radius = static_cast<int>(kernel.size() / 2);
  // A Gaussian separates into a horizontal and a vertical pass. At radius 8 that costs 2 * 17 = 34
  // reads per pixel instead of 17 * 17 = 289.
  TMask across(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      float sum = 0.0f;
      for (int i = -radius; i <= radius; ++i)
        sum += kernel[static_cast<std::size_t>(i + radius)] * mask.Sample(x + i, y);
      across.At(x, y) = sum;
    }
  TMask out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      float sum = 0.0f;
      for (int i = -radius; i <= radius; ++i)
        sum += kernel[static_cast<std::size_t>(i + radius)] * across.Sample(x, y + i);
      out.At(x, y) = sum;
    }
  return out;
}

TMask Shifted(const TMask& mask, int dx, int dy) {
  TMask out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) out.At(x, y) = mask.Sample(x - dx, y - dy);
  return out;
}

TMask Dilated(const TMask& mask, int radius) {
  TMask out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      // Takes the largest weighted neighbour instead of a sum, so overlapping strokes don't build
      // up. At radius 2, offset (2, 0) counts fully, while (2, 1) lies 2.24 away and counts about
      // 0.76.
      float best = 0.0f;
      for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i) {
          // The disc's rim is anti-aliased too.
          const float reach = Clamp01(static_cast<float>(radius) + 1.0f - std::hypot(float(i), float(j)));
          best = std::max(best, reach * mask.Sample(x + i, y + j));
        }
      out.At(x, y) = best;
    }
  return out;
}

// Where b is smaller than a, the missing part samples as 0, so a stays whole there; in Within the
// same part becomes empty.
TMask Without(const TMask& a, const TMask& b) {
  TMask out(a.Width(), a.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) out.At(x, y) = a.At(x, y) * (1.0f - b.Sample(x, y));
  return out;
}

TMask Within(const TMask& a, const TMask& b) {
  TMask out(a.Width(), a.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) out.At(x, y) = a.At(x, y) * b.Sample(x, y);
  return out;
}

TCanvas::TCanvas(int width, int height)
    : width_(width), height_(height),
      rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

void TCanvas::Fill(const TMask& mask, const TPaint& paint, float opacity) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float coverage = mask.Sample(x, y) * opacity;
      if (coverage <= 0.0f) continue;
      // The paint is asked at the pixel's centre, and only where there is something to cover.
      const TColor c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float a = Clamp01(c.a * coverage);
      float* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
      // Source over with premultiplied colour. A full red at coverage 0.5 on an empty pixel stores
      // red 0.5 and alpha 0.5, which Pixel reads back as red 1 at alpha 0.5.
      p[0] = c.r * a + p[0] * (1.0f - a);
      p[1] = c.g * a + p[1] * (1.0f - a);
      p[2] = c.b * a + p[2] * (1.0f - a);
      p[3] = a + p[3] * (1.0f - a);
    }
}

void TCanvas::FillAll(const TPaint& paint) {
  TMask all(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) all.At(x, y) = 1.0f;
  Fill(all, paint);
}

void TCanvas::Shadow(const TMask& mask, int dx, int dy, float sigma, TColor color) {
  Fill(Blurred(Shifted(mask, dx, dy), sigma), Solid(color));
}

void TCanvas::Erase(const TMask& mask) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float keep = 1.0f - mask.Sample(x, y);
      float* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
      // Scaling colour and alpha together leaves the straight colour unchanged and lowers only the
      // opacity.
      for (int c = 0; c < 4; ++c) p[c] *= keep;
    }
}

TColor TCanvas::Pixel(int x, int y) const {
  const float* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  // An empty pixel has no colour to recover, and dividing by its alpha would be 0 / 0.
  if (p[3] <= 0.0f) return TColor{0.0f, 0.0f, 0.0f, 0.0f};
  return TColor{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

PngPicture TCanvas::ToPng(bool keep_alpha) const {
  PngPicture picture;
  picture.width = width_;
  picture.height = height_;
  // The colour type must match the three or four samples pushed per pixel below. Without alpha,
  // the straight colour is written as it is, not blended with a background.
  picture.color_type = keep_alpha ? PngColorType::Rgba : PngColorType::Rgb;
  picture.samples.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (keep_alpha ? 4 : 3));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const TColor c = Pixel(x, y);
      picture.samples.push_back(ToByte(c.r));
      picture.samples.push_back(ToByte(c.g));
      picture.samples.push_back(ToByte(c.b));
      if (keep_alpha) picture.samples.push_back(ToByte(c.a));
    }
  return picture;
}

}  // namespace qm::tools::art
