#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/surface/surface.h"
#include "tests/engine/surface/surface_fixtures.h"

namespace qm {
namespace {

using testing::MakeFilled;
using testing::MakeSurface;
using testing::PixelsOf;
using testing::WholeOf;

std::shared_ptr<TSurface> MakeNumbered(int width, int height) {
  return testing::MakeNumbered(width, height, 0x80);
}

TEST(DrawTransformed, AngleZeroZoomOneIsAnExactCopyEvenWhenSmooth) {
  constexpr std::uint32_t kGrey = 0xFF808080;
  auto src = MakeNumbered(4, 4);
  auto dst = MakeFilled(10, 10, true, kGrey);
  // The offsets place the source in the middle, where the written box is centred.
  EXPECT_TRUE(dst->DrawTransformed(src, {5, 5}, 0, true, 1, 1, -3, -3));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      std::uint32_t expected = kGrey;  // outside the box of the picture grown by 2
      if (x >= 1 && x <= 8 && y >= 1 && y <= 8) expected = kGrey & 0x00FFFFFF;  // no sample
      if (x >= 3 && x <= 6 && y >= 3 && y <= 6) expected = src->GetPixel(x - 3, y - 3);
      EXPECT_EQ(dst->GetPixel(x, y), expected) << x << "," << y;
    }
  }
  // Half-pixel offsets show that no interpolation happens: each pixel takes one source pixel.
  auto shifted = MakeFilled(10, 10, true, kGrey);
  EXPECT_TRUE(shifted->DrawTransformed(src, {5, 5}, 0, true, 1, 1, -3.5, -3));
  EXPECT_EQ(shifted->GetPixel(3, 3), kGrey & 0x00FFFFFF);
  EXPECT_EQ(shifted->GetPixel(4, 3), src->GetPixel(0, 0));
  EXPECT_EQ(shifted->GetPixel(7, 6), src->GetPixel(3, 3));
}

TEST(DrawTransformed, QuarterTurnAtZoomTwoWritesOnlyTheTurnedBox) {
  constexpr std::uint32_t kGrey = 0xFF808080;
  auto src = MakeNumbered(4, 2);
  auto dst = MakeFilled(20, 20, true, kGrey);
  // Source point of (x, y): (2 - (y - 10) / 2, 1 + (x - 10) / 2): the picture covers columns
  // 8 to 11 and rows 7 to 14.
  EXPECT_TRUE(dst->DrawTransformed(src, {10, 10}, 90, false, 2, 2, -8, -9));
  EXPECT_EQ(dst->GetPixel(8, 14), src->GetPixel(0, 0));
  EXPECT_EQ(dst->GetPixel(9, 14), src->GetPixel(0, 0));
  EXPECT_EQ(dst->GetPixel(11, 7), src->GetPixel(3, 1));
  EXPECT_EQ(dst->GetPixel(10, 10), src->GetPixel(2, 1));
  // Inside the box of the turned, centred picture but without a sample: alpha 0.
  EXPECT_EQ(dst->GetPixel(12, 10), kGrey & 0x00FFFFFF);
  EXPECT_EQ(dst->GetPixel(10, 5), kGrey & 0x00FFFFFF);
  // Far outside the box: untouched.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{4, 10}, {10, 1}, {17, 10}, {10, 18}}) {
    EXPECT_EQ(dst->GetPixel(x, y), kGrey) << x << "," << y;
  }
}

TEST(DrawTransformed, UnequalZoomsWriteEveryPixel) {
  auto src = MakeNumbered(4, 2);
  auto dst = MakeFilled(8, 2, true, 0xFF808080);
  EXPECT_TRUE(dst->DrawTransformed(src, {0, 0}, 0, false, 2, 1, 0, 0));
  EXPECT_EQ(PixelsOf(*dst),
            (std::vector<std::uint32_t>{0x80000000, 0x80000000, 0x80000001, 0x80000001, 0x80000002,
                                        0x80000002, 0x80000003, 0x80000003, 0x80000010, 0x80000010,
                                        0x80000011, 0x80000011, 0x80000012, 0x80000012, 0x80000013,
                                        0x80000013}));
  // A quarter turn: the source point of (x, y) is (3 - y, x / 2) with the offset of 3.
  auto turned = MakeFilled(5, 5, true, 0xFF808080);
  EXPECT_TRUE(turned->DrawTransformed(src, {0, 0}, 90, false, 1, 2, 3, 0));
  EXPECT_EQ(turned->GetPixel(0, 0), src->GetPixel(3, 0));
  EXPECT_EQ(turned->GetPixel(1, 2), src->GetPixel(1, 0));
  EXPECT_EQ(turned->GetPixel(3, 3), src->GetPixel(0, 1));
  EXPECT_EQ(turned->GetPixel(4, 0), 0x00808080u);  // x / 2 = 2 lies below the source
  EXPECT_EQ(turned->GetPixel(0, 4), 0x00808080u);  // 3 - 4 lies left of it
}

TEST(DrawScaled, NegativeZoomMirrorsFromTheFarEdge) {
  auto src = MakeNumbered(4, 2);
  auto dst = MakeSurface(4, 2, true);
  EXPECT_TRUE(dst->DrawScaled(src, false, -1, 1, -1, 0));
  EXPECT_EQ(PixelsOf(*dst),
            (std::vector<std::uint32_t>{0x80000003, 0x80000002, 0x80000001, 0x80000000, 0x80000013,
                                        0x80000012, 0x80000011, 0x80000010}));
  // Without the offset the first column samples the far edge itself, outside the source.
  auto unshifted = MakeFilled(4, 1, true, 0xFF808080);
  EXPECT_TRUE(unshifted->DrawScaled(src, false, -1, 1, 0, 0));
  EXPECT_EQ(PixelsOf(*unshifted),
            (std::vector<std::uint32_t>{0x00808080, 0x80000003, 0x80000002, 0x80000001}));
}

TEST(TransformedBlits, ZoomZeroAndUnusableValuesDrawNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto src = MakeNumbered(4, 4);
  auto dst = MakeFilled(6, 6, true, 0xFF808080);
  const std::vector<std::uint32_t> before = PixelsOf(*dst);
  EXPECT_FALSE(dst->DrawTransformed(src, {3, 3}, 30, true, 0, 0, 0, 0));
  EXPECT_FALSE(dst->DrawTransformed(src, {3, 3}, 30, true, 1, 0, 0, 0));
  EXPECT_FALSE(dst->DrawTransformed(src, {3, 3}, 30, false, 0, 1, 0, 0));
  EXPECT_FALSE(dst->DrawTransformed(src, {3, 3}, 30, true, 1e-12, 1e-12, 0, 0));
  EXPECT_FALSE(dst->DrawTransformed(src, {3, 3}, nan, true, 1, 1, 0, 0));
  EXPECT_FALSE(dst->DrawScaled(src, true, 0, 1, 0, 0));
  EXPECT_FALSE(dst->DrawScaled(src, false, 1, -0.0, 0, 0));
  EXPECT_FALSE(dst->DrawScaled(src, true, 1, 1, nan, 0));
  EXPECT_FALSE(dst->DrawScaled(nullptr, true, 1, 1, 0, 0));
  EXPECT_FALSE(dst->DrawAt(src, nan, 0));
  EXPECT_FALSE(dst->DrawAt(src, 1e300, 0.5));
  EXPECT_FALSE(dst->DrawAt(src, 1e9, 0));  // far outside: nothing left after clipping
  EXPECT_FALSE(dst->DrawAt(src, 1e9 + 0.5, 0.5));
  EXPECT_EQ(PixelsOf(*dst), before);
}

TEST(DrawAt, IntegerPositionIsAPlainCopy) {
  auto src = MakeNumbered(4, 3);
  auto by_draw_at = MakeFilled(16, 24, true, 0xFF808080);
  auto by_copy = MakeFilled(16, 24, true, 0xFF808080);
  EXPECT_TRUE(by_draw_at->DrawAt(src, 10, 20));
  EXPECT_TRUE(by_copy->Draw(src, WholeOf(*src), {10, 20, 14, 23}, 255, kBlendBltFast));
  EXPECT_EQ(PixelsOf(*by_draw_at), PixelsOf(*by_copy));
  EXPECT_TRUE(by_draw_at->DrawAt(src, 14, -2));  // clipped as a blit
  EXPECT_EQ(by_draw_at->GetPixel(15, 0), src->GetPixel(1, 2));
}

constexpr std::uint32_t kBackground = 0x80101010;
constexpr std::uint32_t kLeft = 0xFF305070;
constexpr std::uint32_t kRight = 0x0090B0D0;

TEST(DrawAt, HalfPixelAveragesNeighboursAndBlendsTheLeftColumnWithTheDestination) {
  testing::ForEachPixelPath([] {
    auto src = MakeSurface(2, 1, true, {kLeft, kRight});
    auto dst = MakeFilled(4, 1, true, kBackground);
    EXPECT_TRUE(dst->DrawAt(src, 0.5, 0));
    EXPECT_EQ(PixelsOf(*dst),
              (std::vector<std::uint32_t>{0xBF203040,     // halfway from the destination to kLeft
                                          0x806080A0,     // halfway between kLeft and kRight
                                          0x40506070,     // halfway from kRight to the destination
                                          0x00101010}));  // beyond the source: alpha 0
  });
}

TEST(DrawAt, FractionBeyondOnePixelDrawsTheShiftedPictureWithAnEmptyMargin) {
  testing::ForEachPixelPath([] {
    auto src = MakeSurface(2, 1, true, {kLeft, kRight});
    auto dst = MakeFilled(8, 5, true, kBackground);
    EXPECT_TRUE(dst->DrawAt(src, 2.5, 0));
    // The picture shifted by half a pixel over nothing, then copied with its margin of 3.
    EXPECT_EQ(PixelsOf(*dst)[0], kBackground);
    EXPECT_EQ(PixelsOf(*dst)[1], kBackground);
    EXPECT_EQ(dst->GetPixel(2, 0), 0x7F182838u);
    EXPECT_EQ(dst->GetPixel(3, 0), 0x806080A0u);
    EXPECT_EQ(dst->GetPixel(4, 0), 0x00485868u);
    for (int x = 5; x <= 6; ++x) EXPECT_EQ(dst->GetPixel(x, 0), 0u) << x;
    for (int y = 1; y <= 3; ++y) {
      for (int x = 2; x <= 6; ++x) EXPECT_EQ(dst->GetPixel(x, y), 0u) << x << "," << y;
    }
    EXPECT_EQ(dst->GetPixel(7, 0), kBackground);
    EXPECT_EQ(dst->GetPixel(2, 4), kBackground);
  });
}

TEST(TransformedBlits, DestinationWithoutAlphaChannel) {
  testing::ForEachPixelPath([] {
    auto src = MakeSurface(2, 1, true, {0x10203040, 0x50607080});
    // Nearest sampling makes every written pixel opaque, covered or not.
    auto nearest = MakeFilled(3, 1, false, 0x00AAAAAA);
    EXPECT_TRUE(nearest->DrawScaled(src, false, 1, 1, 0, 0));
    EXPECT_EQ(PixelsOf(*nearest), (std::vector<std::uint32_t>{0xFF203040, 0xFF607080, 0xFFAAAAAA}));
    // Smooth sampling interpolates only the colours and keeps the alpha bytes.
    auto smooth = MakeFilled(3, 1, false, 0x00AAAAAA);
    EXPECT_TRUE(smooth->DrawScaled(src, true, 1, 1, 0, 0));
    EXPECT_EQ(PixelsOf(*smooth), (std::vector<std::uint32_t>{0x00203040, 0x00607080, 0x00AAAAAA}));
  });
}

TEST(TransformedBlits, HonourTheClipRectangle) {
  auto src = MakeFilled(4, 4, true, 0xFFFFFFFF);
  auto dst = MakeSurface(4, 4, true);
  dst->SetClipRect(true, {1, 1, 3, 2});
  EXPECT_TRUE(dst->DrawScaled(src, true, 1, 1, 0, 0));
  EXPECT_TRUE(dst->DrawAt(src, 0.5, 0.5));
  EXPECT_TRUE(dst->DrawTransformed(src, {2, 2}, 45, true, 1.5, 1.5, 0, 0));
  std::vector<std::uint32_t> pixels = PixelsOf(*dst);
  EXPECT_NE(pixels[5], 0u);
  EXPECT_NE(pixels[6], 0u);
  pixels[5] = pixels[6] = 0;
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(16, 0));
}

}  // namespace
}  // namespace qm
