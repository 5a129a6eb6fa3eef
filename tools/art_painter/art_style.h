#pragma once

// The game's one look: soft parchment and teal, rounded shapes, gentle shadows. The colours
// and the parts that many pictures share (panels, raised faces, glows) live here, so that
// every picture is drawn from the same few.
#include <cstdint>

#include "tools/art_painter/canvas.h"
#include "tools/art_painter/shapes.h"

namespace qm::tools::art {

namespace palette {
inline constexpr TColor kParchmentLight = Hex(0xFBF4E2);
inline constexpr TColor kParchment = Hex(0xF3E6C8);
inline constexpr TColor kParchmentShade = Hex(0xE2CFA6);
inline constexpr TColor kParchmentDeep = Hex(0xC9B184);
inline constexpr TColor kInk = Hex(0x4A3B2A);
inline constexpr TColor kInkSoft = Hex(0x7A6650);
inline constexpr TColor kTealDeep = Hex(0x17504F);
inline constexpr TColor kTeal = Hex(0x2A8580);
inline constexpr TColor kTealLight = Hex(0x5DB7AE);
inline constexpr TColor kTealPale = Hex(0xBFE4DC);
inline constexpr TColor kGold = Hex(0xF0C05A);
inline constexpr TColor kCoral = Hex(0xE0795E);
inline constexpr TColor kCream = Hex(0xFFFBF0);
inline constexpr TColor kDisabled = Hex(0xC8BDA8);
inline constexpr TColor kDisabledDeep = Hex(0x9E937F);
inline constexpr TColor kShadow = Hex(0x3A2A18, 0.38f);
// The puzzle's colour codes 1-5.
inline constexpr TColor kCodeColors[5] = {Hex(0x2A8580), Hex(0xE0795E), Hex(0xE9B340), Hex(0x8A5B92),
                                          Hex(0x6FA84E)};
}  // namespace palette

struct TBox {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  TBox Inset(float by) const { return {left + by, top + by, right - by, bottom - by}; }
};

enum class TControlState { kNormal, kSelected, kDisabled };

// Smooth value noise 0..1 of a point, the same for the same seed on every run.
float ValueNoise(float x, float y, float scale, std::uint32_t seed);
// `base` with a faint paper grain.
TPaint Parchment(TColor light, TColor dark, float y0, float y1, std::uint32_t seed);

TShape BoxShape(const TBox& box, float radius);

// The shade inside a sunken shape: darkest at its upper edge, gone `depth` pixels in; the
// light comes from above, so the shade is `drop` pixels deeper at the top than at the bottom.
TMask InnerShade(int width, int height, const TShape& shape, float depth, float drop);

// A parchment panel: soft shadow, grained face, teal rim and a thin inner line.
void PaintPanel(TCanvas& canvas, const TBox& box, float radius);
// A raised rounded face in the colours of a state, as buttons and knobs have it: shadow,
// gradient face, deep rim, glossy top, a golden glow when selected.
void PaintRaisedFace(TCanvas& canvas, const TBox& box, float radius, TControlState state);
// A sunken field: the face, a shadow inside its top edge and a rim.
void PaintSunkenField(TCanvas& canvas, const TBox& box, float radius, TColor face, TColor rim);

}  // namespace qm::tools::art
