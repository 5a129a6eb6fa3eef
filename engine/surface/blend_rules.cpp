// The blend arithmetic, one plain function per rule and pixel. This is the reference: the
// packed routines of the fast paths must give exactly these pixels.
//
// Pixels are 0xAARRGGBB, not premultiplied. A division by 256 written ">> 8" rounds towards
// minus infinity, also for negative values; "/" on int rounds towards zero.

#include <algorithm>
#include <cstdint>

#include "engine/surface/pixel_rows.h"
#include "engine/surface/sample_runs.h"

namespace qm {
namespace {

using Pixel = std::uint32_t;

constexpr Pixel kColorBits = 0x00FFFFFFu;
constexpr Pixel kAlphaBits = 0xFF000000u;

constexpr int Channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }
constexpr int AlphaOf(Pixel p) { return static_cast<int>(p >> 24); }
constexpr Pixel WithAlpha(Pixel p, int alpha) {
  return (p & kColorBits) | (static_cast<Pixel>(alpha) << 24);
}

// Applies `rule(d.C, s.C)` to blue, green and red and sets the given alpha.
template <class Rule>
Pixel MapColors(Pixel d, Pixel s, int alpha, Rule rule) {
  Pixel out = static_cast<Pixel>(alpha) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    out |= static_cast<Pixel>(rule(Channel(d, shift), Channel(s, shift))) << shift;
  }
  return out;
}

// d.C + (s.C - d.C) x w / 256, rounded down.
int Mix(int dc, int sc, int w) { return dc + (((sc - dc) * w) >> 8); }

// ---- normal mode -------------------------------------------------------------------------

// Source with alpha at full opacity.
Pixel NormalFull(Pixel d, Pixel s, bool dst_alpha) {
  const int da = AlphaOf(d);
  const int sa = AlphaOf(s);
  if (dst_alpha && da == 0) return s;
  Pixel out = d;
  if (sa > 0) {
    const int alpha = sa + (((255 - sa) * (da + 1)) >> 8);
    out = MapColors(d, s, alpha, [sa](int dc, int sc) { return Mix(dc, sc, sa); });
  }
  return dst_alpha ? out : (out | kAlphaBits);
}

// Source with alpha, opacity 1-254.
Pixel NormalFaded(Pixel d, Pixel s, int opacity, bool dst_alpha) {
  const int a = (AlphaOf(s) * opacity) >> 8;
  if (a == 0) return d;
  const int da = AlphaOf(d);
  if (dst_alpha && da == 0) return WithAlpha(s, a);
  // d.A + a - ceil(d.A x a / 256)
  const int alpha = dst_alpha ? da + a - ((da * a + 255) >> 8) : da;
  return MapColors(d, s, alpha, [a](int dc, int sc) { return Mix(dc, sc, a); });
}

// Source without alpha, opacity 1-254.
Pixel NormalSolidFaded(Pixel d, Pixel s, int opacity, bool dst_alpha) {
  if (dst_alpha && AlphaOf(d) == 0) return WithAlpha(s, opacity);
  const int alpha = dst_alpha ? opacity : AlphaOf(d);
  return MapColors(d, s, alpha, [opacity](int dc, int sc) {
    return (sc * opacity + dc * (255 - opacity) + 255) >> 8;
  });
}

// ---- light modes and maxopaque ------------------------------------------------------------

// Alpha of the light modes: a + (255 - a) x d.A / 256 with an alpha channel, else kept.
int LightAlpha(int a, int da, bool dst_alpha) {
  return dst_alpha ? a + (((255 - a) * da) >> 8) : da;
}

int ScreenChannel(int dc, int sc, int a) {
  return 255 - (((255 - ((sc * a) >> 8)) * (256 - dc)) >> 8);
}

int OverlayChannel(int dc, int sc, int a) {
  const int kept = (dc * (255 - a)) >> 8;
  if (dc <= 127) return ((sc * dc * a) >> 15) + kept;
  return (((255 - (((255 - sc) * (255 - dc)) >> 7)) * a) >> 8) + kept;
}

int LinearLightChannel(int dc, int sc, int a) {
  return std::clamp(dc + (a * (2 * sc - 255)) / 256, 0, 255);
}

int AdditionChannel(int dc, int sc, int a) { return std::min(dc + ((sc * a) >> 8), 255); }

template <int (*ChannelRule)(int, int, int)>
Pixel Light(Pixel d, Pixel s, int opacity, bool dst_alpha) {
  const int sa = AlphaOf(s);
  if (sa == 0) return d;
  const int a = (sa * opacity) >> 8;
  return MapColors(d, s, LightAlpha(a, AlphaOf(d), dst_alpha),
                   [a](int dc, int sc) { return ChannelRule(dc, sc, a); });
}

Pixel MaxOpaque(Pixel d, Pixel s, int opacity, bool dst_alpha) {
  const int a = (AlphaOf(s) * opacity) >> 8;
  if (a < AlphaOf(d)) return d;
  return dst_alpha ? WithAlpha(s, a) : s;
}

// ---- colour through a mask -------------------------------------------------------------

// Mask without alpha channel, effective opacity e below 255.
Pixel ColorFillFaded(Pixel d, Pixel c, int e, bool dst_alpha) {
  const int da = AlphaOf(d);
  if (dst_alpha && da == 0) return WithAlpha(c, e);
  const int alpha = dst_alpha ? std::max(da, e) : da;
  return MapColors(d, c, alpha,
                   [e](int dc, int cc) { return (dc * (255 - e) + cc * e + 255) >> 8; });
}

// Mask alpha m (0 < m < 255) or its faded form g: the colour mixed in by that weight.
Pixel ColorThroughWeight(Pixel d, Pixel c, int w, bool dst_alpha, int alpha_without_channel) {
  const int da = AlphaOf(d);
  if (dst_alpha && da == 0) return WithAlpha(c, w);
  const int alpha = dst_alpha ? (((255 - da) * w) >> 8) + da : alpha_without_channel;
  return MapColors(d, c, alpha, [w](int dc, int cc) { return Mix(dc, cc, w); });
}

// Mask with alpha, effective opacity 255 (so the colour's alpha is 255).
Pixel ColorMaskFull(Pixel d, Pixel mask, Pixel c, bool dst_alpha) {
  const int m = AlphaOf(mask);
  if (m == 0) return d;
  if (m == 255) return c;
  return ColorThroughWeight(d, c, m, dst_alpha, 255);
}

// Mask with alpha, effective opacity e below 255.
Pixel ColorMaskFaded(Pixel d, Pixel mask, Pixel c, int e, bool dst_alpha) {
  const int g = (AlphaOf(mask) * e) >> 8;
  if (g == 0) return d;
  return ColorThroughWeight(d, c, g, dst_alpha, AlphaOf(d));
}

Pixel ColorMaxOpaque(Pixel d, Pixel mask, Pixel c, int opacity, bool dst_alpha) {
  const int a = (AlphaOf(mask) * opacity) >> 8;
  if (a < AlphaOf(d)) return d;
  return dst_alpha ? WithAlpha(c, a) : c;
}

// The light modes paint the colour as an image pixel whose alpha is the mask's: with the
// weight q = opacity x c.A / 256 their weight m x q / 256 is the image rule's s.A x o / 256.
Pixel ColorAsSource(Pixel mask, Pixel c) { return (mask & kAlphaBits) | (c & kColorBits); }

// ---- rows --------------------------------------------------------------------------------

template <Pixel (*Rule)(Pixel, Pixel, int, bool)>
void ImageRow(Pixel* dst, const Pixel* src, int count, int opacity, bool dst_alpha) {
  for (int i = 0; i < count; ++i) dst[i] = Rule(dst[i], src[i], opacity, dst_alpha);
}

void NormalFullRow(Pixel* dst, const Pixel* src, int count, int, bool dst_alpha) {
  for (int i = 0; i < count; ++i) dst[i] = NormalFull(dst[i], src[i], dst_alpha);
}

void ColorFillFadedRow(Pixel* dst, const Pixel*, int count, Pixel c, int e, bool dst_alpha) {
  for (int i = 0; i < count; ++i) dst[i] = ColorFillFaded(dst[i], c, e, dst_alpha);
}

void ColorMaskFullRow(Pixel* dst, const Pixel* mask, int count, Pixel c, int, bool dst_alpha) {
  for (int i = 0; i < count; ++i) dst[i] = ColorMaskFull(dst[i], mask[i], c, dst_alpha);
}

void ColorMaskFadedRow(Pixel* dst, const Pixel* mask, int count, Pixel c, int e, bool dst_alpha) {
  for (int i = 0; i < count; ++i) dst[i] = ColorMaskFaded(dst[i], mask[i], c, e, dst_alpha);
}

template <int (*ChannelRule)(int, int, int)>
void ColorLightRow(Pixel* dst, const Pixel* mask, int count, Pixel c, int q, bool dst_alpha) {
  for (int i = 0; i < count; ++i) {
    dst[i] = Light<ChannelRule>(dst[i], ColorAsSource(mask[i], c), q, dst_alpha);
  }
}

void ColorMaxOpaqueRow(Pixel* dst, const Pixel* mask, int count, Pixel c, int opacity,
                       bool dst_alpha) {
  for (int i = 0; i < count; ++i) {
    dst[i] = ColorMaxOpaque(dst[i], mask[i], c, opacity, dst_alpha);
  }
}

void MaskedRow(Pixel* dst, const Pixel* src, const Pixel* mask, int count, bool dst_alpha) {
  const Pixel forced_alpha = dst_alpha ? 0 : kAlphaBits;
  for (int i = 0; i < count; ++i) {
    if ((mask[i] & kAlphaBits) != 0) dst[i] = src[i] | forced_alpha;
  }
}

}  // namespace

const TPixelRows& ScalarPixelRows() {
  static const TPixelRows rows = {
      .image = {NormalFullRow, ImageRow<NormalFaded>, ImageRow<NormalSolidFaded>,
                ImageRow<Light<ScreenChannel>>, ImageRow<Light<OverlayChannel>>,
                ImageRow<Light<LinearLightChannel>>, ImageRow<Light<AdditionChannel>>,
                ImageRow<MaxOpaque>},
      .color = {ColorFillFadedRow, ColorMaskFullRow, ColorMaskFadedRow,
                ColorLightRow<ScreenChannel>, ColorLightRow<OverlayChannel>,
                ColorLightRow<LinearLightChannel>, ColorLightRow<AdditionChannel>,
                ColorMaxOpaqueRow},
      .masked = MaskedRow,
      .smooth = PlainSmoothRun,
  };
  return rows;
}

}  // namespace qm
