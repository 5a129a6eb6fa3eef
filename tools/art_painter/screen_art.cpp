// Whole screens and their large parts: the logo, the splash pictures, the main screen's
// background, a location scene behind the board, the dimmer behind dialogs and the dialog
// panel.
#include <cmath>

#include "tools/art_painter/art_catalogue.h"
#include "tools/art_painter/art_style.h"

namespace qm::tools::art {
namespace {

using namespace palette;

// The landscapes below use coordinates written out for this size, such as horizons and lake edges,
// so a change here means going through them as well.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A shape is a function that is negative inside and positive outside, so a constant -1 covers the
// whole canvas.
TMask Everything(int w, int h) { return MaskOf(w, h, [](float, float) { return -1.0f; }); }

// The area under a wavy horizon: y = base + amplitude * sin(x * frequency + phase).
TShape Hills(float base, float amplitude, float frequency, float phase) {
  // The values are captured by copy because the returned function outlives this call. As y grows
  // downwards, horizon - y is negative below the line, which counts as inside: with a horizon at
  // 520, y = 600 gives -80.
  return [=](float x, float y) {
    // The second, weaker wave runs at 2.3 times the frequency and keeps the hills from looking
    // regular. Together they stray at most 1.4 times the amplitude from the base, so a base of 520
    // with 26 stays between 483.6 and 556.4.
    const float horizon = base + amplitude * std::sin(x * frequency + phase) +
                          amplitude * 0.4f * std::sin(x * frequency * 2.3f + phase * 1.7f);
    return horizon - y;
  };
}

// Small four-pointed sparkles scattered by a fixed rule.
void PaintSparkles(TCanvas& canvas, int count, float top, float bottom, TColor color, std::uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    // Position and size depend only on the index and the seed, so a picture comes out the same on
    // each run. The seed offsets and the different steps keep x, y and size from moving together.
    const float x = ValueNoise(static_cast<float>(i) * 17.0f, 3.0f, 1.0f, seed) * static_cast<float>(canvas.Width());
    const float y = top + ValueNoise(5.0f, static_cast<float>(i) * 13.0f, 1.0f, seed + 9) * (bottom - top);
    const float size = 3.0f + 5.0f * ValueNoise(static_cast<float>(i) * 7.0f, 11.0f, 1.0f, seed + 3);
    // Limits the mask to a small box around the star, which spares working through the full canvas
    // for each sparkle. The 2 extra pixels make up for the cut-off fractions and the soft edge.
    // Near a border the box can pass the canvas: a star of size 6 at x = 2 starts at -6.
    const int reach = static_cast<int>(size) + 2;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    canvas.Fill(MaskOf(canvas.Width(), canvas.Height(), Star(x, y, size, size * 0.3f, 4), ix - reach, iy - reach,
                       ix + reach, iy + reach),
                Solid(color));
  }
}

// Soft round glows of light.
void PaintGlows(TCanvas& canvas, int count, TColor color, std::uint32_t seed) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  for (int i = 0; i < count; ++i) {
    const float x = ValueNoise(static_cast<float>(i) * 23.0f, 1.0f, 1.0f, seed) * static_cast<float>(w);
    // The factor keeps the centres of the glows in the upper 70% of the picture, in the sky.
    const float y = ValueNoise(2.0f, static_cast<float>(i) * 19.0f, 1.0f, seed + 5) * static_cast<float>(h) * 0.7f;
    const float r = 30.0f + 70.0f * ValueNoise(static_cast<float>(i) * 5.0f, 7.0f, 1.0f, seed + 2);
    const int reach = static_cast<int>(r) + 2;
    // The gradient ends at the circle's own radius in the same colour with no alpha, so the glow
    // fades out without a visible rim or a change of tint.
    canvas.Fill(MaskOf(w, h, Circle(x, y, r), static_cast<int>(x) - reach, static_cast<int>(y) - reach,
                       static_cast<int>(x) + reach, static_cast<int>(y) + reach),
                RadialGradient(x, y, r, color, WithAlpha(color, 0.0f)));
  }
}

// Painted from far to near, each layer over the last: sky, lights, a translucent far ridge, a
// solid middle one and the parchment ground. Changing the order would put distant things in front.
void PaintMainBackground(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  canvas.FillAll(VerticalGradient(0.0f, Hex(0x9FD6CD), static_cast<float>(h) * 0.75f, kParchmentLight));
  PaintGlows(canvas, 9, Hex(0xFFFBF0, 0.35f), 41);
  PaintSparkles(canvas, 26, 20.0f, 330.0f, Hex(0xFFFBF0, 0.8f), 17);
  canvas.Fill(MaskOf(w, h, Hills(520.0f, 26.0f, 0.006f, 0.7f)), Solid(WithAlpha(kTealLight, 0.45f)));
  canvas.Fill(MaskOf(w, h, Hills(580.0f, 22.0f, 0.008f, 2.4f)), VerticalGradient(540.0f, kTealLight, 768.0f, kTeal));
  const TMask front = MaskOf(w, h, Hills(660.0f, 16.0f, 0.005f, 4.1f));
  // The negative offset throws the shadow upwards, onto the hills behind the ground. It must come
  // before the fill of the ground.
  canvas.Shadow(front, 0, -3, 5.0f, Hex(0x17504F, 0.3f));
  canvas.Fill(front, Parchment(kParchment, kParchmentShade, 640.0f, 768.0f, 23));
}

// The main screen's landscape at dawn, its hills lower, under a soft vignette.
void PaintSplashBackground(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  canvas.FillAll(VerticalGradient(0.0f, Hex(0x8FCFC6), static_cast<float>(h) * 0.8f, Hex(0xFCEBD0)));
  PaintGlows(canvas, 7, Hex(0xFFF4DC, 0.4f), 61);
  PaintSparkles(canvas, 30, 16.0f, 420.0f, Hex(0xFFFBF0, 0.85f), 29);
  canvas.Fill(MaskOf(w, h, Hills(610.0f, 22.0f, 0.007f, 1.9f)), Solid(WithAlpha(kTealLight, 0.4f)));
  canvas.Fill(MaskOf(w, h, Hills(660.0f, 18.0f, 0.009f, 0.4f)), VerticalGradient(630.0f, kTealLight, 768.0f, kTeal));
  const TMask front = MaskOf(w, h, Hills(715.0f, 12.0f, 0.006f, 3.3f));
  canvas.Shadow(front, 0, -3, 5.0f, Hex(0x17504F, 0.3f));
  canvas.Fill(front, Parchment(kParchment, kParchmentShade, 700.0f, 768.0f, 31));
  // The vignette comes last so that it tints the whole landscape. The farthest corners are about
  // 655 pixels from its centre, within the radius of 720, so they stay a little below the full
  // 0.35.
  canvas.Fill(Everything(w, h), RadialGradient(512.0f, 360.0f, 720.0f, WithAlpha(kTealDeep, 0.0f),
                                               WithAlpha(kTealDeep, 0.35f)));
}

// A location's scene behind the board: a warm evening sky with a low sun, snow-capped peaks,
// green hills and a still lake.
void PaintSceneJapan(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  canvas.FillAll(VerticalGradient(0.0f, Hex(0xF6C9A8), 430.0f, Hex(0xFCEBD0)));
  // The sun reaches down to y = 420, but the mountain's right slope is painted later and hides its
  // lower part: below x = 760 the slope begins at about y = 351.
  canvas.Fill(MaskOf(w, h, Circle(760.0f, 300.0f, 120.0f)), RadialGradient(760.0f, 300.0f, 120.0f, Hex(0xFFF4DC), Hex(0xF4A886)));
  PaintGlows(canvas, 6, Hex(0xFFF4DC, 0.3f), 71);
  const TShape peak = Polygon({{80.0f, 470.0f}, {380.0f, 150.0f}, {470.0f, 230.0f}, {560.0f, 180.0f}, {900.0f, 470.0f}});
  canvas.Fill(MaskOf(w, h, peak), VerticalGradient(150.0f, Hex(0x8C8FB0), 470.0f, Hex(0x5E6E8C)));
  // Keeps the part of the mountain above y = 235. The dip between the two summits lies at 230, so
  // the caps are joined by a thin strip of snow.
  const TShape snow = Intersect(peak, [](float, float y) { return y - 235.0f; });
  canvas.Fill(MaskOf(w, h, snow), Solid(Hex(0xFFFBF0, 0.92f)));
  canvas.Fill(MaskOf(w, h, Hills(470.0f, 24.0f, 0.007f, 1.2f)), VerticalGradient(440.0f, kTealLight, 560.0f, kTeal));
  // The lake is everything below the straight line y = 540. It is painted after the hills and so
  // cuts off their lower part at the shore.
  canvas.Fill(MaskOf(w, h, [](float, float y) { return 540.0f - y; }), VerticalGradient(540.0f, Hex(0x9FD6CD), 768.0f, Hex(0x5DA8B0)));
  for (int i = 0; i < 6; ++i) {
    const float y = 560.0f + static_cast<float>(i) * 34.0f;
    // The remainder spreads the glints without a random source: x comes to 200, 373, 546, 719, 292
    // and 465, while y goes down from 560 to 730.
    const float x = 200.0f + static_cast<float>((i * 173) % 600);
    canvas.Fill(MaskOf(w, h, Ellipse(x, y, 90.0f, 2.5f)), Solid(Hex(0xFFFBF0, 0.5f)));
  }
  PaintSparkles(canvas, 14, 30.0f, 260.0f, Hex(0xFFFBF0, 0.7f), 83);
}

void PaintLogosBackdrop(TCanvas& canvas, const TArtContext&) {
  canvas.FillAll(RadialGradient(512.0f, 360.0f, 640.0f, kTeal, kTealDeep));
  PaintSparkles(canvas, 40, 10.0f, 758.0f, Hex(0xBFE4DC, 0.35f), 5);
}

// A medallion with a five by five board of beads in a diamond.
void PaintEmblem(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  // Half the width serves as the centre on both axes, so the canvas has to be square. At 320 the
  // disc is centred on (160, 156) and spans 16 to 296 in height, which leaves 24 pixels below for
  // its shadow.
  const float c = static_cast<float>(w) / 2.0f;
  const TShape disc = Circle(c, c - 4.0f, 140.0f);
  canvas.Shadow(MaskOf(w, h, disc), 0, 8, 9.0f, Hex(0x081E1D, 0.55f));
  canvas.Fill(MaskOf(w, h, disc), VerticalGradient(20.0f, Hex(0xFFE3A0), 300.0f, Hex(0xC98E2C)));
  const TShape face = Circle(c, c - 4.0f, 124.0f);
  canvas.Fill(MaskOf(w, h, face), RadialGradient(c - 30.0f, c - 50.0f, 180.0f, kParchmentLight, kParchmentShade));
  canvas.Fill(MaskOf(w, h, Outline(face, 3.0f)), Solid(Hex(0x9A6B22)));
  // A 1 stands for a bead and any other character for an empty frame.
  static constexpr const char* kPattern[5] = {"00100", "01110", "11111", "01110", "00100"};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      // Subtracting 2 centres the five places on the medallion: column 0 lies 76 pixels left of
      // the middle, column 2 on it and column 4 76 pixels right. The rows use the same raised
      // centre as the disc.
      const float x = c + static_cast<float>(column - 2) * 38.0f;
      const float y = c - 4.0f + static_cast<float>(row - 2) * 38.0f;
      if (kPattern[row][column] == '1') {
        const TShape bead = Circle(x, y, 15.0f);
        canvas.Shadow(MaskOf(w, h, bead), 0, 2, 2.0f, Hex(0x2A1C0E, 0.45f));
        canvas.Fill(MaskOf(w, h, bead), RadialGradient(x - 5.0f, y - 6.0f, 22.0f, Mix(kTeal, kCream, 0.55f), kTealDeep));
        canvas.Fill(MaskOf(w, h, Ellipse(x - 5.0f, y - 7.0f, 6.0f, 3.5f)), Solid(WithAlpha(kCream, 0.7f)));
      } else {
        canvas.Fill(MaskOf(w, h, Outline(RoundedRect(x - 14.0f, y - 14.0f, x + 14.0f, y + 14.0f, 5.0f), 1.5f)),
                    Solid(WithAlpha(kParchmentDeep, 0.9f)));
      }
    }
}

// Both progress pictures start from this track, so they match when one is drawn over the other.
void PaintProgressTrack(TCanvas& canvas) {
  PaintSunkenField(canvas, {4.0f, 5.0f, 516.0f, 35.0f}, 15.0f, kParchmentShade, kTealDeep);
}

// Draws the track, then the fill, the stripes and the gloss. A stripe covers the points where x +
// y, taken modulo 24, lies between 7 and 17, so 10 of each 24 pixels along a row are tinted. The
// 1000 added keeps the sum positive, as fmod keeps the sign of its first argument.
void PaintProgressFull(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  PaintProgressTrack(canvas);
  // The fill sits 4 pixels inside the track's box on all sides, and its radius is 4 smaller too
  // (11 against 15), so the gap has an even width round the ends.
  const TShape fill = RoundedRect(8.0f, 9.0f, 512.0f, 31.0f, 11.0f);
  canvas.Fill(MaskOf(w, h, fill), HorizontalGradient(8.0f, kTeal, 512.0f, kTealLight));
  // Gentle diagonal stripes and a gloss.
  canvas.Fill(Within(MaskOf(w, h, [](float x, float y) { return std::abs(std::fmod(x + y + 1000.0f, 24.0f) - 12.0f) - 5.0f; }),
                     MaskOf(w, h, fill)),
              Solid(WithAlpha(kCream, 0.14f)));
  canvas.Fill(MaskOf(w, h, RoundedRect(14.0f, 11.0f, 506.0f, 19.0f, 4.0f)),
              VerticalGradient(11.0f, WithAlpha(kCream, 0.55f), 19.0f, WithAlpha(kCream, 0.08f)));
}

void PaintLogo(TCanvas& canvas, const TArtContext& context) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  const char* title = "Quillamore";
  const TFontSheet& font = context.logo_font;
  TMask text(w, h);
  // Centred in height and then raised by 10 pixels, which makes room for the flourish below.
  const int top = (h - font.LineHeight()) / 2 - 10;
  font.Draw(text, title, (w - font.TextWidth(title)) / 2, top);
  const TMask rim = Dilated(text, 6);
  canvas.Shadow(rim, 0, 6, 6.0f, Hex(0x17302E, 0.45f));
  canvas.Fill(rim, Solid(kCream));
  // The text is cut out of its widened copy, so this fill touches only the line around the
  // letters.
  canvas.Fill(Without(Dilated(text, 2), text), Solid(kTealDeep));
  // The gradient runs over the part from 18% to 80% of the line height, so the letters get more of
  // the colour change than if it were spread over the whole line.
  const float text_top = static_cast<float>(top) + static_cast<float>(font.LineHeight()) * 0.18f;
  const float text_bottom = static_cast<float>(top) + static_cast<float>(font.LineHeight()) * 0.8f;
  canvas.Fill(text, VerticalGradient(text_top, kTealLight, text_bottom, kTealDeep));
  // A golden flourish under the word and a star above its end.
  const float y = static_cast<float>(h) - 32.0f;
  std::vector<TPoint2> wave;
  // The 41 points run from x = 160 to 520 in steps of 9, the same range as the gradient below. A
  // new count or step has to be carried over there.
  for (int i = 0; i <= 40; ++i) {
    const float x = 160.0f + static_cast<float>(i) * 9.0f;
    wave.push_back({x, y + 6.0f * std::sin(static_cast<float>(i) * 0.45f)});
  }
  const TShape flourish = Polyline(wave, 4.0f);
  canvas.Shadow(MaskOf(w, h, flourish), 0, 2, 2.0f, Hex(0x17302E, 0.35f));
  canvas.Fill(MaskOf(w, h, flourish), HorizontalGradient(160.0f, Hex(0xD9A23C), 520.0f, kGold));
  // With its centre at y = 36 and a radius of 22 the star spans 14 to 58, the two ends of its
  // gradient.
  const TShape star = Star(static_cast<float>(w) - 62.0f, 36.0f, 22.0f, 9.0f, 5);
  canvas.Shadow(MaskOf(w, h, star), 0, 3, 2.5f, Hex(0x17302E, 0.4f));
  canvas.Fill(MaskOf(w, h, star), VerticalGradient(14.0f, Hex(0xFFE9B0), 58.0f, Hex(0xE0A93A)));
  canvas.Fill(MaskOf(w, h, Outline(star, 1.5f)), Solid(Hex(0xA8741E)));
}

// Serves both dialog sizes. The panel and the band stretch with the canvas, while the band's
// height, from 26 to 74, and the small star at 84 stay at a fixed distance from the top.
void PaintDialogPanel(TCanvas& canvas, const TArtContext&) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  const float right = static_cast<float>(w);
  const float bottom = static_cast<float>(h);
  PaintPanel(canvas, {12.0f, 8.0f, right - 12.0f, bottom - 14.0f}, 22.0f);
  // A pale band where a dialog's title sits.
  canvas.Fill(MaskOf(w, h, RoundedRect(34.0f, 26.0f, right - 34.0f, 74.0f, 14.0f)), Solid(WithAlpha(kTealPale, 0.5f)));
  canvas.Fill(MaskOf(w, h, Star(right / 2.0f, 84.0f, 7.0f, 2.5f, 4)), Solid(kTealLight));
}

}  // namespace

// The flag is false for the four full-screen pictures that begin by filling the whole canvas with
// a gradient. The other pieces pass true, among them the dimmer, which also fills its canvas but
// with a translucent colour.
void AddScreenArt(std::vector<TArtPiece>& pieces) {
  pieces.push_back({"splash", "splash_logos_backdrop", kScreenWidth, kScreenHeight, false, PaintLogosBackdrop});
  pieces.push_back({"splash", "splash_emblem", 320, 320, true, PaintEmblem});
  pieces.push_back({"splash", "splash_background", kScreenWidth, kScreenHeight, false, PaintSplashBackground});
  pieces.push_back({"splash", "splash_progress_empty", 520, 40, true,
                    [](TCanvas& c, const TArtContext&) { PaintProgressTrack(c); }});
  pieces.push_back({"splash", "splash_progress_full", 520, 40, true, PaintProgressFull});
  pieces.push_back({"screens", "logo", 680, 200, true, PaintLogo});
  pieces.push_back({"screens", "main_background", kScreenWidth, kScreenHeight, false, PaintMainBackground});
  pieces.push_back({"scenes", "scene_japan", kScreenWidth, kScreenHeight, false, PaintSceneJapan});
  pieces.push_back({"screens", "panel_dimmer", kScreenWidth, kScreenHeight, true, [](TCanvas& c, const TArtContext&) {
                      c.FillAll(Solid(Hex(0x143E3C, 0.55f)));
                    }});
  pieces.push_back({"screens", "panel_dialog", 500, 360, true, PaintDialogPanel});
  pieces.push_back({"screens", "panel_dialog_large", 560, 560, true, PaintDialogPanel});
}

}  // namespace qm::tools::art
