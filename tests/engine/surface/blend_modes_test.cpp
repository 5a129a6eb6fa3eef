/*
 * Checks the blending arithmetic of surfaces by drawing rows of one colour and comparing whole
 * 32-bit pixels, with alpha in the top byte and three colour bytes below it. The two large kinds
 * of table, for drawing a surface and for painting a colour through a mask, run inside
 * ForEachPixelPath, so a row must come out the same on each path. Smaller tests cover clipping,
 * masks and calls that must draw nothing. Expected values depend on exact rounding, so a result
 * that is off by one is a failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/surface/surface.h"
#include "tests/engine/surface/surface_fixtures.h"

namespace qm {
namespace {

using testing::MakeFilled;
using testing::MakeSurface;
using testing::PixelsOf;

// One pixel drawn onto one pixel; the expected values are worked out by hand from the rules.
// The pixels fill a row wide enough for the packed rows, which run too.
struct DrawCase {
  const char* what;
  std::uint32_t dst;
  // Says whether the surface has an alpha channel. Without one the top byte is still stored, and
  // the cases state whether a mode keeps it or sets it to 255.
  bool dst_alpha;
  std::uint32_t src;
  bool src_alpha;
  std::uint8_t opacity;
  std::uint8_t mode;
  std::uint32_t expected;
};

constexpr int kRow = 19;  // two registers of eight pixels and a remainder

// Reports the first wrong pixel and stops, so a bad rule gives one message instead of nineteen. An
// index of 16 or more points to the remainder of the row.
void ExpectRowOf(ISurface& surface, std::uint32_t expected, const char* what) {
  for (int x = 0; x < kRow; ++x) {
    const std::uint32_t got = surface.GetPixel(x, 0);
    if (got == expected) continue;
    ADD_FAILURE() << what << std::hex << ": pixel " << x << " is 0x" << got << ", want 0x"
                  << expected;
    return;
  }
}

void RunDrawCases(const std::vector<DrawCase>& cases) {
  testing::ForEachPixelPath([&] {
    for (const DrawCase& c : cases) {
      // Both surfaces are made anew for each case, because drawing changes the destination and the
      // next case must start from its own pixel.
      auto dst = MakeFilled(kRow, 1, c.dst_alpha, c.dst);
      auto src = MakeFilled(kRow, 1, c.src_alpha, c.src);
      EXPECT_TRUE(dst->Draw(src, {0, 0, kRow, 1}, {0, 0, kRow, 1}, c.opacity, c.mode)) << c.what;
      ExpectRowOf(*dst, c.expected, c.what);
    }
  });
}

// With source alpha the weight is alpha times opacity / 256, rounded down, when opacity is below
// 255: 255 * 128 / 256 gives 127, and 1 * 100 / 256 gives 0, which draws nothing. At opacity 255
// the source alpha itself is the weight.
TEST(DrawNormalMode, CopiesAndSourceAlphaRules) {
  // For the case at opacity 128, colour 200 onto 100 gives 100 + 100 * 127 / 256 = 149 (0x95), and
  // colour 0 gives 50 (0x32). Its alpha is 128 + 127 - 64 = 191 (0xBF). The opaque case loses one
  // where the source is brighter: (32 * 255 + 16) / 256 = 31 (0x1F). Bltfast copies the pixel even
  // at opacity 17.
  RunDrawCases({
      {"source without alpha at 255 copies all four bytes", 0xFFFFFFFF, true, 0x12345678, false,
       255, kBlendNormal, 0x12345678},
      {"onto an empty pixel that keeps alpha: the source whole", 0x00112233, true, 0x80445566, true,
       255, kBlendNormal, 0x80445566},
      {"onto the same pixel without alpha channel: blended, alpha 255", 0x00112233, false,
       0x80445566, true, 255, kBlendNormal, 0xFF2A3B4C},
      {"opaque source: s.C where s.C <= d.C, s.C - 1 where s.C > d.C", 0x80102030, true, 0xFF201000,
       true, 255, kBlendNormal, 0xFF1F1000},
      {"half-transparent onto half-transparent", 0x40C86432, true, 0xC00AF0FA, true, 255,
       kBlendNormal, 0xCF39CDC8},
      {"transparent source, destination without alpha: only alpha becomes 255", 0x12345678, false,
       0x00FFFFFF, true, 255, kBlendNormal, 0xFF345678},
      {"opacity 128: weight 127, alpha d.A + a - ceil(d.A a / 256)", 0x80646464, true, 0xFFC80064,
       true, 128, kBlendNormal, 0xBF953264},
      {"opacity below 255 onto an empty pixel: source colour with alpha a", 0x00010203, true,
       0x80A0B0C0, true, 200, kBlendNormal, 0x64A0B0C0},
      {"weight 0 leaves even an empty pixel alone", 0x00010203, true, 0x01A0B0C0, true, 100,
       kBlendNormal, 0x00010203},
      {"opacity below 255 without alpha channel keeps the alpha byte", 0x11646464, false,
       0xFFC80064, true, 128, kBlendNormal, 0x11953264},
      {"source without alpha below 255", 0x40646464, true, 0x00C800FF, false, 100, kBlendNormal,
       0x648B3DA1},
      {"source without alpha onto an empty pixel", 0x00010203, true, 0x00C800FF, false, 100,
       kBlendNormal, 0x64C800FF},
      {"source without alpha, destination without alpha channel", 0x40646464, false, 0x00C800FF,
       false, 100, kBlendNormal, 0x408B3DA1},
      {"bltfast copies a half-transparent source unblended", 0xFF00FF00, true, 0x80FF0000, true, 17,
       kBlendBltFast, 0x80FF0000},
  });
}

TEST(DrawLightModes, ScreenOverlayLinearLightAddition) {
  // Here the weight is scaled down even at full opacity: 255 * 255 / 256 = 254. Alpha becomes
  // weight + d.A * (255 - weight) / 256, so 0x80 with weight 0 drops to 0x7F. Addition scales the
  // source first: 32 * 254 / 256 = 31, and 16 + 31 = 47 (0x2F). Linearlight takes (64 - 128) * 254
  // / 256 = -63, doubles it to -126, and 128 - 126 leaves 2.
  RunDrawCases({
      {"screen with black leaves the colours", 0x8064C832, true, 0xFF000000, true, 255,
       kBlendScreen, 0xFE64C832},
      {"screen with weight 0 leaves the colours but not the alpha", 0x8064C832, true, 0x01FFFFFF,
       true, 255, kBlendScreen, 0x7F64C832},
      {"a transparent source pixel is skipped", 0x8064C832, true, 0x00FFFFFF, true, 255,
       kBlendScreen, 0x8064C832},
      {"screen with grey", 0xFF4080C0, true, 0xFF808080, true, 255, kBlendScreen, 0xFE9FBFDF},
      {"overlay in the dark half multiplies", 0xFF404040, true, 0xFF80FF00, true, 255,
       kBlendOverlay, 0xFE3F7E00},
      {"overlay in the light half screens", 0xFFC0C0C0, true, 0xFF80FF00, true, 255, kBlendOverlay,
       0xFEBFFD80},
      {"overlay at 127 and 128, half weight", 0x807F8040, true, 0xFFFFFFFF, true, 128,
       kBlendOverlay, 0xBFBCBE5F},
      {"linearlight with 128 adds nothing", 0xFF102030, true, 0xFF808080, true, 255,
       kBlendLinearLight, 0xFE102030},
      {"linearlight rounds towards zero and clamps both ways", 0xFF1080F0, true, 0xFF0040FF, true,
       255, kBlendLinearLight, 0xFE0002FF},
      {"addition saturates at 255", 0xFFF01080, true, 0xFF2020FF, true, 255, kBlendAddition,
       0xFEFF2FFF},
      {"addition without alpha channel keeps the alpha byte", 0x12F01080, false, 0xFF2020FF, true,
       255, kBlendAddition, 0x12FF2FFF},
  });
}

TEST(DrawMaxOpaque, TheMoreOpaquePixelWins) {
  // The weight is compared with the destination's alpha, and a tie goes to the source, as 0
  // against 0 shows. An opaque source at opacity 128 weighs 127, so it loses to 0x80 by one but
  // beats 0x40.
  RunDrawCases({
      {"alpha 0 onto alpha 0 is drawn", 0x00112233, true, 0x00445566, true, 255, kBlendMaxOpaque,
       0x00445566},
      {"a less opaque source loses", 0x80112233, true, 0xFF445566, true, 128, kBlendMaxOpaque,
       0x80112233},
      {"the winner takes the weight as alpha", 0x40000000, true, 0xFFABCDEF, true, 128,
       kBlendMaxOpaque, 0x7FABCDEF},
      {"without alpha channel the winner is copied whole", 0x40000000, false, 0xFFABCDEF, true, 128,
       kBlendMaxOpaque, 0xFFABCDEF},
  });
}

TEST(Draw, OpacityZeroAndUnknownModesDrawNothing) {
  // The loop runs past the known modes to 7, so opacity 0 must answer false and leave the pixels
  // alone whatever the mode is.
  for (std::uint8_t mode = 0; mode <= 7; ++mode) {
    auto dst = MakeFilled(2, 2, true, 0x80808080);
    auto src = MakeFilled(2, 2, true, 0xFF102030);
    EXPECT_FALSE(dst->Draw(src, {0, 0, 2, 2}, {0, 0, 2, 2}, 0, mode)) << int(mode);
    EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(4, 0x80808080)) << int(mode);
  }
  auto dst = MakeFilled(2, 2, true, 0x80808080);
  // At full opacity the unknown mode is the only reason left to refuse.
  EXPECT_FALSE(dst->Draw(MakeFilled(2, 2, true, 1), {0, 0, 2, 2}, {0, 0, 2, 2}, 255, 7));
  EXPECT_EQ(dst->GetPixel(1, 1), 0x80808080u);
}

// DrawColor of one colour through a one-pixel mask.
struct ColorCase {
  const char* what;
  std::uint32_t dst;
  bool dst_alpha;
  // When mask_alpha is false these bytes are ignored, even if they are all zero, and the whole
  // area is painted.
  std::uint32_t mask;
  bool mask_alpha;
  std::uint32_t color;
  std::uint8_t opacity;
  std::uint8_t mode;
  std::uint32_t expected;
};

TEST(DrawColor, PaintsThroughTheMask) {
  // Through a mask without alpha the colour's own alpha is the effect: 200 onto 100 at 128 gives
  // 150 (0x96), and the destination's alpha stays. Maxopaque weighs the mask instead: 200 * 255 /
  // 256 = 199 (0xC7) beats 0x80 and is written as the new alpha, while without an alpha channel
  // the colour is stored whole, with its own 0x10.
  const std::vector<ColorCase> cases = {
      {"mask without alpha, full effect: the colour", 0x00999999, true, 0x00000000, false,
       0xFF102030, 255, kBlendNormal, 0xFF102030},
      {"mask without alpha, effect 128", 0xC0646464, true, 0x00000000, false, 0x80C86400, 255,
       kBlendNormal, 0xC0966432},
      {"mask without alpha, effect 128 onto an empty pixel", 0x00646464, true, 0x00000000, false,
       0x80C86400, 255, kBlendNormal, 0x80C86400},
      {"mask alpha 255: the colour", 0x00123456, true, 0xFF000000, true, 0xFF102030, 255,
       kBlendNormal, 0xFF102030},
      {"mask alpha 128", 0x40646464, true, 0x80000000, true, 0xFFC80064, 255, kBlendNormal,
       0x9F963264},
      {"mask alpha 128 without alpha channel", 0x40646464, false, 0x80000000, true, 0xFFC80064, 255,
       kBlendNormal, 0xFF963264},
      {"mask alpha 128 onto an empty pixel", 0x00646464, true, 0x80000000, true, 0xFFC80064, 255,
       kBlendNormal, 0x80C80064},
      {"mask alpha 0 leaves the pixel", 0x40646464, false, 0x00FFFFFF, true, 0xFFC80064, 255,
       kBlendNormal, 0x40646464},
      {"mask alpha 255 at opacity 128: weight 127", 0x40646464, true, 0xFF000000, true, 0xFFC80064,
       128, kBlendNormal, 0x9E953264},
      {"the same without alpha channel keeps the alpha byte", 0x40646464, false, 0xFF000000, true,
       0xFFC80064, 128, kBlendNormal, 0x40953264},
      {"screen weighs mask, opacity and the colour's alpha", 0xFF0080FF, true, 0xFF000000, true,
       0x80FFFFFF, 255, kBlendScreen, 0xFE7DBEFF},
      {"maxopaque ignores the colour's alpha", 0x80000000, true, 0xC8000000, true, 0x10AABBCC, 255,
       kBlendMaxOpaque, 0xC7AABBCC},
      {"maxopaque without alpha channel paints the colour whole", 0x80000000, false, 0xC8000000,
       true, 0x10AABBCC, 255, kBlendMaxOpaque, 0x10AABBCC},
  };
  testing::ForEachPixelPath([&] {
    for (const ColorCase& c : cases) {
      auto dst = MakeFilled(kRow, 1, c.dst_alpha, c.dst);
      auto mask = MakeFilled(kRow, 1, c.mask_alpha, c.mask);
      EXPECT_TRUE(
          dst->DrawColor(c.color, mask, {0, 0, kRow, 1}, {0, 0, kRow, 1}, c.opacity, c.mode))
          << c.what;
      ExpectRowOf(*dst, c.expected, c.what);
    }
  });
}

TEST(DrawColor, MaskWithoutAlphaFillsTheWholeClippedRectangle) {
  auto dst = MakeFilled(4, 3, false, 0xFF000000);
  auto mask = MakeSurface(2, 2, false, {0x00000000, 0x01000000, 0x80000000, 0xFF000000});
  // Rectangles are left, top, right, bottom. The target is three pixels wide but the mask only
  // two, so the last column keeps its black; the differing top bytes of the mask play no part.
  EXPECT_TRUE(dst->DrawColor(0xFF336699, mask, {0, 0, 2, 2}, {1, 1, 4, 3}, 255, kBlendNormal));
  EXPECT_EQ(PixelsOf(*dst),
            (std::vector<std::uint32_t>{0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,  //
                                        0xFF000000, 0xFF336699, 0xFF336699, 0xFF000000,  //
                                        0xFF000000, 0xFF336699, 0xFF336699, 0xFF000000}));
}

TEST(DrawColor, BltfastAndUnknownModesDrawNothing) {
  // The mask is opaque and the opacity full, so the mode alone must cause the refusal.
  for (const std::uint8_t mode : {std::uint8_t{kBlendBltFast}, std::uint8_t{9}}) {
    auto dst = MakeFilled(2, 2, true, 0x80808080);
    EXPECT_FALSE(dst->DrawColor(0xFFFFFFFF, MakeFilled(2, 2, true, 0xFF000000), {0, 0, 2, 2},
                                {0, 0, 2, 2}, 255, mode));
    EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(4, 0x80808080));
  }
}

TEST(DrawMasked, CopiesWhereTheMaskHasAlpha) {
  auto src = MakeSurface(3, 1, true, {0x10111111, 0x20222222, 0x30333333});
  // Alpha 0, 1 and 255 show that the mask is a switch and not a weight: 1 copies the pixel as
  // fully as 255 does.
  auto mask = MakeSurface(3, 1, true, {0x00FFFFFF, 0x01000000, 0xFF000000});
  for (const bool dst_alpha : {true, false}) {
    auto dst = MakeFilled(3, 1, dst_alpha, 0x80808080);
    EXPECT_TRUE(dst->DrawMasked(src, {0, 0, 3, 1}, mask, {0, 0, 3, 1}, {0, 0, 3, 1}));
    // Copied pixels get alpha 255 on a surface without an alpha channel, but the skipped first
    // pixel keeps its old top byte.
    const std::uint32_t forced = dst_alpha ? 0 : 0xFF000000;
    EXPECT_EQ(PixelsOf(*dst),
              (std::vector<std::uint32_t>{0x80808080, 0x20222222 | forced, 0x30333333 | forced}));
  }
}

TEST(DrawMasked, MaskFollowsTheDestinationAndCutsTheArea) {
  // The destination starts one pixel left of the surface: source and mask both move by one.
  auto src = MakeSurface(3, 1, true, {0xFF000001, 0xFF000002, 0xFF000003});
  auto mask = MakeSurface(2, 1, true, {0xFF000000, 0x00000000});
  auto dst = MakeFilled(3, 1, true, 0x11111111);
  // Cutting the column left of the surface moves the start to source pixel 1 and mask pixel 1.
  // That mask pixel is transparent and the mask ends there, so nothing changes, yet the call still
  // answers true.
  EXPECT_TRUE(dst->DrawMasked(src, {0, 0, 3, 1}, mask, {0, 0, 2, 1}, {-1, 0, 2, 1}));
  EXPECT_EQ(PixelsOf(*dst), (std::vector<std::uint32_t>{0x11111111, 0x11111111, 0x11111111}));
  // Now mask pixel 0 lies on destination pixel 0 and lets source pixel 1 through. Pixel 1 is
  // masked out, and pixel 2 lies beyond the two-pixel mask.
  EXPECT_TRUE(dst->DrawMasked(src, {1, 0, 3, 1}, mask, {0, 0, 2, 1}, {0, 0, 3, 1}));
  EXPECT_EQ(PixelsOf(*dst), (std::vector<std::uint32_t>{0xFF000002, 0x11111111, 0x11111111}));
  EXPECT_FALSE(dst->DrawMasked(src, {0, 0, 3, 1}, nullptr, {0, 0, 2, 1}, {0, 0, 3, 1}));
}

}  // namespace
}  // namespace qm
