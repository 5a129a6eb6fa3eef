/*
 * Turns boxes into finished panels, faces and fields by building masks as large as the canvas and
 * laying paints through them. The painters work from back to front, first what shows around the
 * shape, then its face, then shades, rims and highlights, because each fill covers what is already
 * there. The paper grain comes from a seeded hash of grid points, so no random state is kept.
 */
#include "tools/art_painter/art_style.h"

#include <algorithm>
#include <cmath>

namespace qm::tools::art {
namespace {

// Negative coordinates wrap when cast to unsigned, as do the products, which is well defined. The
// low 24 bits fit a float exactly, so the result runs from 0 to 1 inclusive.
float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, float scale, std::uint32_t seed) {
  const float sx = x / scale;
  const float sy = y / scale;
  // floor, unlike a plain cast, keeps the fraction in 0..1 for negative points too. At x = 60 and
  // scale 48, sx is 1.25: cell 1, with the fraction 0.25 eased to about 0.156.
  const int ix = static_cast<int>(std::floor(sx));
  const int iy = static_cast<int>(std::floor(sy));
  const float fx = Smooth(sx - static_cast<float>(ix));
  const float fy = Smooth(sy - static_cast<float>(iy));
  const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * fx;
  const float bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

TPaint Parchment(TColor light, TColor dark, float y0, float y1, std::uint32_t seed) {
  return [=](float x, float y) {
    const float grain = 0.55f * ValueNoise(x, y, 48.0f, seed) + 0.3f * ValueNoise(x, y, 11.0f, seed + 1) +
                        0.15f * ValueNoise(x, y, 3.0f, seed + 2);
    const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    // The grain weights add up to 1, so the blend reaches at most 0.55 + 0.225 = 0.775 of the way
    // to the dark colour.
    return Mix(light, dark, 0.55f * t + 0.45f * grain * 0.5f);
  };
}

TShape BoxShape(const TBox& box, float radius) {
  return RoundedRect(box.left, box.top, box.right, box.bottom, radius);
}

TMask InnerShade(int width, int height, const TShape& shape, float depth, float drop) {
  const TMask inside = MaskOf(width, height, shape);
  // Coverage 1 + d / depth of the shape moved down by `drop`: 1 on its edge, 0 at depth.
  const TMask shade = MaskOf(width, height, [&shape, depth, drop](float x, float y) {
    return -0.5f - shape(x, y - drop) / depth;
  });
  // The moved shape leaves full shade above itself, even beyond the original shape, so the result
  // is cut back to that.
  return Within(shade, inside);
}

void PaintPanel(TCanvas& canvas, const TBox& box, float radius) {
  using namespace palette;
  const int w = canvas.Width();
  const int h = canvas.Height();
  const TMask body = MaskOf(w, h, BoxShape(box, radius));
  canvas.Shadow(body, 0, 6, 8.0f, kShadow);
  canvas.Fill(body, Parchment(kParchmentLight, kParchmentShade, box.top, box.bottom, 7));
  canvas.Fill(MaskOf(w, h, Outline(BoxShape(box.Inset(2.0f), radius - 2.0f), 4.0f)), Solid(kTeal));
  canvas.Fill(MaskOf(w, h, Outline(BoxShape(box.Inset(10.0f), std::max(2.0f, radius - 10.0f)), 1.5f)),
              Solid(WithAlpha(kTealLight, 0.7f)));
  // Light falls from above: a bright line under the top rim.
  const TMask rim_light = Within(MaskOf(w, h, Outline(BoxShape(box.Inset(5.0f), radius - 5.0f), 1.5f)),
                                 MaskOf(w, h, RoundedRect(box.left, box.top, box.right, box.top + radius + 6.0f, 0.0f)));
  // The strip ends radius + 6 pixels below the top: with radius 12, only the first 18 rows of the
  // box can catch the light.
  canvas.Fill(rim_light, Solid(WithAlpha(kCream, 0.9f)));
}

void PaintRaisedFace(TCanvas& canvas, const TBox& box, float radius, TControlState state) {
  using namespace palette;
  const int w = canvas.Width();
  const int h = canvas.Height();
  TColor top = kTealLight;
  TColor bottom = kTeal;
  TColor rim = kTealDeep;
  if (state == TControlState::kSelected) {
    top = Hex(0x7DD1C6);
    bottom = Hex(0x34A098);
  } else if (state == TControlState::kDisabled) {
    top = kDisabled;
    bottom = Hex(0xB3A78F);
    rim = kDisabledDeep;
  }
  const TShape shape = BoxShape(box, radius);
  const TMask body = MaskOf(w, h, shape);
  canvas.Shadow(body, 0, state == TControlState::kDisabled ? 1 : 3, 2.5f, kShadow);
  // The glow goes on after the shadow and before the face, so the opaque face hides all of it but
  // the spill around the edge.
  if (state == TControlState::kSelected)
    canvas.Fill(Blurred(MaskOf(w, h, Grown(shape, 2.5f)), 2.0f), Solid(kGold));
  canvas.Fill(body, VerticalGradient(box.top, top, box.bottom, bottom));
  canvas.Fill(MaskOf(w, h, Outline(Grown(shape, -1.0f), 2.0f)), Solid(rim));
  if (state != TControlState::kDisabled) {
    // Gloss on the upper half, fading downwards.
    const TBox gloss{box.left + 4.0f, box.top + 3.0f, box.right - 4.0f, box.top + box.Height() * 0.5f};
    canvas.Fill(MaskOf(w, h, BoxShape(gloss, std::max(1.0f, radius - 3.0f))),
                VerticalGradient(gloss.top, WithAlpha(kCream, 0.45f), gloss.bottom, WithAlpha(kCream, 0.05f)));
  }
}

void PaintSunkenField(TCanvas& canvas, const TBox& box, float radius, TColor face, TColor rim) {
  using namespace palette;
  const int w = canvas.Width();
  const int h = canvas.Height();
  const TShape shape = BoxShape(box, radius);
  const TMask body = MaskOf(w, h, shape);
  // A faint light line below the field, as if cut into the surface.
  canvas.Fill(Without(MaskOf(w, h, BoxShape({box.left, box.top + 1.0f, box.right, box.bottom + 1.0f}, radius)), body),
              Solid(WithAlpha(kCream, 0.8f)));
  canvas.Fill(body, Solid(face));
  // The shade lies over the face but under the rim, which therefore keeps its own colour.
  canvas.Fill(InnerShade(w, h, shape, 4.0f, 2.0f), Solid(Hex(0x3A2A18, 0.3f)));
  canvas.Fill(MaskOf(w, h, Outline(Grown(shape, -0.75f), 1.5f)), Solid(rim));
}

}  // namespace qm::tools::art
