/*
 * Paints small canvases and masks and compares single pixels, or the summed coverage of a whole
 * mask, with values worked out by hand. A mask says how much of each pixel is touched, a paint
 * gives the colour there, and Fill combines the two with what the canvas already holds. The later
 * tests add blurred, shifted and dilated masks, a shadow under a shape, and the conversion to PNG
 * samples.
 */
#include "tools/art_painter/canvas.h"

#include <gtest/gtest.h>

#include "tools/art_painter/shapes.h"

namespace qm::tools::art {
namespace {

TMask Uniform(int width, int height, float coverage) {
  TMask mask(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) mask.At(x, y) = coverage;
  return mask;
}

float Total(const TMask& mask) {
  float sum = 0.0f;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) sum += mask.At(x, y);
  return sum;
}

// The tolerance is needed because results such as 2/3 come from float divisions and have no exact
// value.
void ExpectColor(const TColor& actual, const TColor& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(CanvasFill, LaysPaintOverWhatIsThereByCoverageAndAlpha) {
  struct Case {
    const char* what;
    TColor under;  // a = 0: nothing under
    TColor paint;
    float coverage;
    TColor expected;
  };
  // In the translucent row the paint's effective alpha is 1 * 0.5 = 0.5. The result's alpha is 0.5
  // + 0.5 * (1 - 0.5) = 0.75, red is 0.5 / 0.75 = 2/3 and blue 0.25 / 0.75 = 1/3, so colours are
  // stored undivided by coverage.
  const Case cases[] = {
      {"full coverage on nothing", {0, 0, 0, 0}, {1, 0, 0, 1}, 1.0f, {1, 0, 0, 1}},
      {"half coverage on nothing keeps the colour", {0, 0, 0, 0}, {1, 0, 0, 1}, 0.5f, {1, 0, 0, 0.5f}},
      {"half coverage over opaque blue", {0, 0, 1, 1}, {1, 0, 0, 1}, 0.5f, {0.5f, 0, 0.5f, 1}},
      {"translucent paint, full coverage", {0, 0, 1, 1}, {1, 0, 0, 0.25f}, 1.0f, {0.25f, 0, 0.75f, 1}},
      {"over a translucent picture", {0, 0, 1, 0.5f}, {1, 0, 0, 1}, 0.5f, {2.0f / 3.0f, 0, 1.0f / 3.0f, 0.75f}},
      {"no coverage changes nothing", {0, 1, 0, 1}, {1, 0, 0, 1}, 0.0f, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCanvas canvas(2, 2);
    // Without this fill the case also relies on a new canvas being fully transparent.
    if (c.under.a > 0.0f) canvas.FillAll(Solid(c.under));
    canvas.Fill(Uniform(2, 2, c.coverage), Solid(c.paint));
    ExpectColor(canvas.Pixel(1, 1), c.expected);
  }
}

TEST(CanvasFill, PaintIsAskedAtPixelCentres) {
  TCanvas canvas(4, 1);
  // The ramp runs from 0 to 4, so pixel 0 is sampled at 0.5 / 4 = 0.125 and pixel 3 at 3.5 / 4 =
  // 0.875.
  canvas.FillAll(HorizontalGradient(0.0f, {0, 0, 0, 1}, 4.0f, {1, 1, 1, 1}));
  EXPECT_NEAR(canvas.Pixel(0, 0).r, 0.125f, 1e-5f);
  EXPECT_NEAR(canvas.Pixel(3, 0).r, 0.875f, 1e-5f);
}

TEST(MaskFilters, BlurSpreadsCoverageWithoutLosingItAwayFromTheEdges) {
  const TMask dot = MaskOf(41, 41, Circle(20.5f, 20.5f, 4.0f));
  const TMask soft = Blurred(dot, 3.0f);
  EXPECT_NEAR(Total(soft), Total(dot), Total(dot) * 1e-3f);
  EXPECT_LT(soft.At(20, 20), 1.0f);
  EXPECT_GT(soft.At(20, 28), 0.0f);  // beyond the dot's edge
  EXPECT_NEAR(soft.At(14, 20), soft.At(26, 20), 1e-5f);  // symmetric
}

TEST(MaskFilters, ShiftMovesByWholePixelsAndDilationGrowsByTheRadius) {
  TMask dot(9, 9);
  dot.At(4, 4) = 1.0f;
  const TMask moved = Shifted(dot, 2, -1);
  EXPECT_FLOAT_EQ(moved.At(6, 3), 1.0f);
  EXPECT_FLOAT_EQ(Total(moved), 1.0f);
  const TMask grown = Dilated(dot, 3);
  EXPECT_FLOAT_EQ(grown.At(4, 1), 1.0f);
  EXPECT_FLOAT_EQ(grown.At(7, 4), 1.0f);
  EXPECT_FLOAT_EQ(grown.At(4, 0), 0.0f);
  EXPECT_FLOAT_EQ(grown.At(7, 7), 0.0f);  // a disc, not a square
  // (6, 7) lies sqrt(4 + 9), about 3.6, from the dot, between full coverage at 3 and none at 4.
  EXPECT_GT(grown.At(6, 7), 0.0f);        // with a soft rim
  EXPECT_LT(grown.At(6, 7), 1.0f);
}

TEST(CanvasShadow, FallsBesideTheShapeDrawnOverIt) {
  TCanvas canvas(20, 20);
  const TMask box = MaskOf(20, 20, RoundedRect(4, 4, 12, 12, 0));
  // The box spans 4 to 12 and its shadow 8 to 16, so (14, 14) is shadow alone and (8, 8) is in
  // both. The shadow has to come first, or it would darken the box.
  canvas.Shadow(box, 4, 4, 1.0f, {0, 0, 0, 0.5f});
  canvas.Fill(box, Solid({1, 1, 1, 1}));
  ExpectColor(canvas.Pixel(8, 8), {1, 1, 1, 1});
  EXPECT_GT(canvas.Pixel(14, 14).a, 0.3f);
  EXPECT_FLOAT_EQ(canvas.Pixel(2, 2).a, 0.0f);
}

TEST(CanvasPng, WritesStraightEightBitSamplesWithOrWithoutAlpha) {
  TCanvas canvas(2, 1);
  TMask left(2, 1);
  left.At(0, 0) = 1.0f;
  canvas.Fill(left, Solid({1.0f, 0.5f, 0.0f, 1.0f}));
  TMask right(2, 1);
  right.At(1, 0) = 0.5f;
  canvas.Fill(right, Solid({0.0f, 0.0f, 1.0f, 1.0f}));
  const PngPicture rgba = canvas.ToPng(true);
  EXPECT_EQ(rgba.color_type, PngColorType::Rgba);
  // Half coverage changes only the alpha, 0.5 * 255 rounded to 128; the blue sample stays 255.
  EXPECT_EQ(rgba.samples, (std::vector<std::uint8_t>{255, 128, 0, 255, 0, 0, 255, 128}));
  canvas.Erase(Uniform(2, 1, 1.0f));
  canvas.FillAll(Solid({0.2f, 0.4f, 0.6f, 1.0f}));
  const PngPicture rgb = canvas.ToPng(false);
  EXPECT_EQ(rgb.color_type, PngColorType::Rgb);
  EXPECT_EQ(rgb.samples, (std::vector<std::uint8_t>{51, 102, 153, 51, 102, 153}));
}

}  // namespace
}  // namespace qm::tools::art
