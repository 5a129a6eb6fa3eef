/*
 * Checks surfaces through their public calls: pixel access, clipping and blending in Draw, drawing
 * through a dirty region, alpha statistics, the named collection and creation by class name. Most
 * tests build small surfaces with the fixtures, run a blit and compare the whole destination, so a
 * pixel written outside the expected area fails as well. Clip and dirty rectangles are state of
 * the destination that a blit can change and later calls see, so the order of calls in those tests
 * is part of what they check.
 */
#include "engine/surface/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/objects/param_collection.h"
#include "engine/surface/surface_collection.h"
#include "tests/engine/surface/surface_fixtures.h"

namespace qm {
namespace {

using testing::MakeFilled;
using testing::MakeSurface;
using testing::PixelsOf;
using testing::WholeOf;

// Opaque numbered pixels: the low byte holds y in its upper and x in its lower hex digit, so
// 0xFF000012 in an expected result is source pixel (2, 1).
std::shared_ptr<TSurface> MakeNumbered(int width, int height) {
  return testing::MakeNumbered(width, height, 0xFF);
}

TEST(Surface, SizePixelsAndBuffer) {
  auto surface = CreateObject<TSurface>();
  EXPECT_EQ(surface->GetWidth(), 0);
  EXPECT_EQ(surface->GetScanLine(0), nullptr);
  EXPECT_FALSE(surface->GetAlphaChannel());

  surface->SetSize(3, 2);
  ASSERT_NE(surface->GetScanLine(1), nullptr);
  // Rows lie directly behind each other, with a stride equal to the width. Code that copies all
  // pixels in one run from row 0 depends on this.
  EXPECT_EQ(surface->GetScanLine(1), surface->GetScanLine(0) + 3);
  EXPECT_EQ(surface->GetScanLine(2), nullptr);
  EXPECT_EQ(surface->GetScanLine(-1), nullptr);
  EXPECT_EQ(PixelsOf(*surface), std::vector<std::uint32_t>(6, 0));

  surface->SetPixel(1, 1, 0x12345678);  // no alpha channel: stored opaque
  EXPECT_EQ(surface->GetPixel(1, 1), 0xFF345678u);
  surface->SetAlphaChannel(true);
  EXPECT_EQ(surface->GetPixelFast(1, 1), 0xFF345678u);  // the flag leaves pixels alone
  surface->SetPixel(0, 0, 0x12345678);
  EXPECT_EQ(surface->GetPixel(0, 0), 0x12345678u);
  surface->SetPixel(3, 0, 0xFFFFFFFF);  // outside: ignored
  surface->SetPixel(-1, 0, 0xFFFFFFFF);
  // Reading outside the surface gives 0, the same as an empty pixel, so the value alone does not
  // tell the two apart.
  EXPECT_EQ(surface->GetPixel(3, 0), 0u);
  EXPECT_EQ(surface->GetPixel(0, -1), 0u);

  surface->Clear();
  EXPECT_EQ(PixelsOf(*surface), std::vector<std::uint32_t>(6, 0));

  // Shrinking to nothing gives up the pixels again, and a blit onto such a surface answers false.
  surface->SetSize(0, 0);
  EXPECT_EQ(surface->GetScanLine(0), nullptr);
  EXPECT_FALSE(
      surface->Draw(MakeFilled(1, 1, true, 1), {0, 0, 1, 1}, {0, 0, 1, 1}, 255, kBlendBltFast));
  surface->SetSize(-4, 2);  // a negative size holds no pixels
  EXPECT_EQ(surface->GetWidth(), 0);
  EXPECT_EQ(surface->GetScanLine(0), nullptr);
}

TEST(Surface, SetPixelHonoursTheClipRectangle) {
  auto surface = MakeSurface(4, 1, true);
  // Right and bottom are exclusive: {1, 0, 3, 1} lets columns 1 and 2 through.
  surface->SetClipRect(true, {1, 0, 3, 1});
  for (int x = 0; x < 4; ++x) surface->SetPixel(x, 0, 0xFFFFFFFF);
  EXPECT_EQ(PixelsOf(*surface), (std::vector<std::uint32_t>{0, 0xFFFFFFFF, 0xFFFFFFFF, 0}));
}

struct ClipCase {
  const char* what;
  TRect src_rect;
  TRect dest_rect;
  TRect clip;                           // empty: no clip rectangle
  std::vector<std::uint32_t> expected;  // the 3 x 2 destination afterwards
};

TEST(Draw, ClipsToBothSurfacesAndTheClipRectangle) {
  constexpr std::uint32_t o = 0;  // untouched
  // Cutting one side must move the other by the same amount. With the source at (-2, -1), its
  // first real pixel lies two columns in and one row down, so it lands on destination pixel (2,
  // 1), the last of the six. With the destination at (-1, -1), drawing starts at source pixel (1,
  // 1) instead.
  const std::vector<ClipCase> cases = {
      {"plain",
       {0, 0, 3, 2},
       {0, 0, 3, 2},
       {},
       {0xFF000000, 0xFF000001, 0xFF000002, 0xFF000010, 0xFF000011, 0xFF000012}},
      {"destination left of and above the surface draws the inner part",
       {0, 0, 4, 3},
       {-1, -1, 3, 2},
       {},
       {0xFF000011, 0xFF000012, 0xFF000013, 0xFF000021, 0xFF000022, 0xFF000023}},
      {"source left of and above its surface moves the drawing right and down",
       {-2, -1, 4, 3},
       {0, 0, 3, 2},
       {},
       {o, o, o, o, o, 0xFF000000}},
      {"the smaller of the two rectangles",
       {1, 1, 3, 2},
       {0, 0, 3, 2},
       {},
       {0xFF000011, 0xFF000012, o, o, o, o}},
      {"a clip rectangle moves the source with the destination",
       {0, 0, 3, 2},
       {0, 0, 3, 2},
       {1, 1, 3, 2},
       {o, o, o, o, 0xFF000011, 0xFF000012}},
      {"a source that reaches past its surface",
       {3, 2, 6, 4},
       {0, 0, 3, 2},
       {},
       {0xFF000023, o, o, o, o, o}},
  };
  auto src = MakeNumbered(4, 3);
  for (const ClipCase& c : cases) {
    // A new destination for each case, so neither pixels nor a clip rectangle carry over.
    auto dst = MakeSurface(3, 2, true);
    // An empty clip rectangle must not be set here: it would let nothing through, whereas these
    // cases mean no clipping.
    if (!IsRectEmpty(c.clip)) dst->SetClipRect(true, c.clip);
    EXPECT_TRUE(dst->Draw(src, c.src_rect, c.dest_rect, 255, kBlendBltFast)) << c.what;
    EXPECT_EQ(PixelsOf(*dst), c.expected) << c.what;
  }
}

TEST(Draw, NothingLeftAfterClippingAnswersFalse) {
  auto src = MakeNumbered(4, 3);
  // Pairs of source and destination rectangle. In the last one the destination is inverted: its
  // true width is -4294967294, which would wrap to 2 in 32 bits and look like something to draw.
  const std::vector<std::pair<TRect, TRect>> misses = {
      {{0, 0, 4, 3}, {3, 0, 7, 3}},   // right of the destination
      {{0, 0, 4, 3}, {-4, 0, 0, 3}},  // ends where the destination starts
      {{0, 0, 4, 3}, {0, 2, 4, 5}},   // below
      {{4, 0, 8, 3}, {0, 0, 4, 3}},   // right of the source
      {{0, -3, 4, 0}, {0, 0, 4, 3}},  // above the source
      {{2, 0, 1, 3}, {0, 0, 3, 2}},   // inverted source rectangle
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX - 1, 0, INT32_MIN, 3}},
  };
  for (const auto& [src_rect, dest_rect] : misses) {
    auto dst = MakeSurface(3, 2, true);
    EXPECT_FALSE(dst->Draw(src, src_rect, dest_rect, 255, kBlendNormal));
    EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(6, 0));
  }
  auto dst = MakeSurface(3, 2, true);
  // The clip rectangle lies wholly outside the 3 x 2 surface, so no pixel is left.
  dst->SetClipRect(true, {5, 5, 9, 9});
  EXPECT_FALSE(dst->Draw(src, WholeOf(*src), WholeOf(*dst), 255, kBlendBltFast));
  EXPECT_FALSE(dst->Draw(nullptr, WholeOf(*src), WholeOf(*dst), 255, kBlendBltFast));
  EXPECT_FALSE(
      dst->Draw(CreateObject<TSurface>(), {0, 0, 1, 1}, WholeOf(*dst), 255, kBlendBltFast));
}

// With the destination's left edge at INT32_MIN, its column 0 would need source column 2147483648,
// one more than a 32-bit int holds. The clipping must still find that this is beyond the four
// source columns.
TEST(Draw, ExtremeRectanglesAreClippedWithoutOverflow) {
  auto src = MakeNumbered(4, 3);
  auto dst = MakeSurface(3, 2, true);
  // The source starts far left of the destination's pixels, or the other way round.
  EXPECT_FALSE(dst->Draw(src, {0, 0, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, 2, 1}, 255,
                         kBlendBltFast));
  // The opposite case: source column 0 would land on destination column 2147483648, far past the
  // right edge.
  EXPECT_FALSE(dst->Draw(src, {INT32_MIN, INT32_MIN, 1, 1}, {0, 0, INT32_MAX, INT32_MAX}, 255,
                         kBlendBltFast));
  EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(6, 0));
  // Huge rectangles with the same origin are simply cut to the 3 x 2 destination, so pixel (2, 1)
  // gets source pixel (2, 1).
  EXPECT_TRUE(dst->Draw(src, {0, 0, INT32_MAX, INT32_MAX}, {0, 0, INT32_MAX, INT32_MAX}, 255,
                        kBlendBltFast));
  EXPECT_EQ(dst->GetPixel(2, 1), 0xFF000012u);
}

TEST(Draw, SelfOverlappingBlitsMatchThePlainRules) {
  // A blend of a surface onto itself one pixel to the right reads the pixel it has just
  // written, as the plain per-pixel rules do.
  auto surface = MakeSurface(9, 1, true,
                             {0x80FF0000, 0x80004000, 0x80000080, 0x80101010, 0x80FFFFFF,
                              0x80000000, 0x80123456, 0x80ABCDEF, 0x80FF00FF});
  auto expected = MakeSurface(9, 1, true);
  // Copies with kBlendBltFast because it takes pixels over unchanged; a normal blend would alter
  // these half-transparent ones before the test starts.
  ASSERT_TRUE(expected->Draw(surface, WholeOf(*surface), WholeOf(*surface), 255, kBlendBltFast));
  // Builds the reference one pixel at a time from left to right. The source for x is read from
  // `expected` after x - 1 was blended, so each result feeds the next one.
  for (int x = 1; x < 9; ++x) {
    auto one = MakeSurface(1, 1, true, {expected->GetPixel(x - 1, 0)});
    ASSERT_TRUE(expected->Draw(one, {0, 0, 1, 1}, {x, 0, x + 1, 1}, 255, kBlendNormal));
  }
  // Columns 0 to 7 go onto 1 to 8 of the same surface. A routine that loaded several source pixels
  // before storing any would use old values and differ from the reference.
  EXPECT_TRUE(surface->Draw(surface, {0, 0, 8, 1}, {1, 0, 9, 1}, 255, kBlendNormal));
  EXPECT_EQ(PixelsOf(*surface), PixelsOf(*expected));
}

TEST(DirtyRegion, EachDirtyRectangleIsPaintedOnceAndTheGapStaysUntouched) {
  auto dst = MakeFilled(10, 2, true, 0xFF000000);
  // The source is half transparent so that painting a rectangle twice would show: a second blend
  // would bring the pixels closer to white.
  auto src = MakeFilled(10, 2, true, 0x80FFFFFF);
  dst->AddDirtyRect({1, 0, 3, 2});
  dst->AddDirtyRect({6, 1, 8, 2});
  EXPECT_TRUE(dst->Draw(src, WholeOf(*src), WholeOf(*dst), 255, kBlendNormal));
  // One blend of 0x80FFFFFF over black: 0 + 255 x 128 / 256 = 127.
  constexpr std::uint32_t k = 0xFF7F7F7F;
  constexpr std::uint32_t o = 0xFF000000;
  EXPECT_EQ(PixelsOf(*dst), (std::vector<std::uint32_t>{o, k, k, o, o, o, o, o, o, o,  //
                                                        o, k, k, o, o, o, k, k, o, o}));
}

TEST(DirtyRegion, ClipRectangleOfTheLastPassStaysForOtherClippedOperations) {
  auto dst = MakeSurface(10, 1, true);
  auto mask = MakeFilled(10, 1, true, 0xFF000000);
  dst->AddDirtyRect({1, 0, 3, 1});
  dst->AddDirtyRect({6, 0, 8, 1});
  // The blit makes one pass per dirty rectangle, in the order they were added. Only the first
  // meets columns 0 to 4, so columns 1 and 2 are painted, and that one pass is enough for the
  // answer true.
  EXPECT_TRUE(dst->DrawColor(0xFF0000FF, mask, WholeOf(*mask), {0, 0, 5, 1}, 255, kBlendNormal));
  // The last dirty rectangle meets (0, 0, 5, 1) nowhere: its empty common part is left as the
  // clip rectangle, so SetPixel draws nowhere now.
  for (int x = 0; x < 10; ++x) dst->SetPixel(x, 0, 0xFFFFFFFF);
  EXPECT_EQ(PixelsOf(*dst),
            (std::vector<std::uint32_t>{0, 0xFF0000FF, 0xFF0000FF, 0, 0, 0, 0, 0, 0, 0}));
  // Now both passes draw, and the last one leaves (6, 0, 8, 1) as the clip rectangle.
  EXPECT_TRUE(dst->Draw(mask, WholeOf(*mask), {0, 0, 10, 1}, 255, kBlendBltFast));
  for (int x = 0; x < 10; ++x) dst->SetPixel(x, 0, 0x12345678);  // now cut to (6, 0, 8, 1)
  EXPECT_EQ(dst->GetPixel(5, 0), 0u);
  EXPECT_EQ(dst->GetPixel(6, 0), 0x12345678u);
  EXPECT_EQ(dst->GetPixel(8, 0), 0u);

  // Clearing the region also drops the clip rectangle left by the last pass; otherwise the next
  // blit would reach only columns 6 and 7 instead of all ten.
  dst->ClearDirtyRects();
  EXPECT_TRUE(dst->Draw(mask, WholeOf(*mask), WholeOf(*dst), 255, kBlendBltFast));
  EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(10, 0xFF000000));
}

TEST(DirtyRegion, RegionWithoutCommonPixelsDrawsNothing) {
  auto src = MakeFilled(4, 4, true, 0xFFFFFFFF);
  auto dst = MakeSurface(4, 4, true);
  dst->AddDirtyRect({2, 2, 2, 4});  // empty: it never causes a pass
  // A region that holds only an empty rectangle is still a region: the blit draws nothing and does
  // not fall back to the whole surface.
  EXPECT_FALSE(dst->Draw(src, WholeOf(*src), WholeOf(*dst), 255, kBlendBltFast));
  dst->AddDirtyRect({0, 0, 1, 1});
  EXPECT_FALSE(dst->Draw(src, WholeOf(*src), {2, 2, 4, 4}, 255, kBlendBltFast));
  EXPECT_EQ(PixelsOf(*dst), std::vector<std::uint32_t>(16, 0));
  // SetClipRect leaves region mode: one pass, clipped to its rectangle.
  dst->SetClipRect(true, {3, 3, 4, 4});
  EXPECT_TRUE(dst->Draw(src, WholeOf(*src), WholeOf(*dst), 255, kBlendBltFast));
  EXPECT_EQ(dst->GetPixel(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(dst->GetPixel(0, 0), 0u);
}

// A pixel counts as transparent when its alpha is at most the threshold. The alphas here are 0, 1,
// 128, 255, 127 and 0, so threshold 127 gives 4 transparent and 2 opaque pixels, and -1 gives none
// transparent. The top byte counts even though the surface has no alpha channel.
TEST(Surface, StatisticsCountByTheAlphaThreshold) {
  auto surface = MakeSurface(
      3, 2, false, {0x00FFFFFF, 0x01000000, 0x80000000, 0xFF000000, 0x7F123456, 0x00000000});
  EXPECT_FALSE(surface->GetStatistics(nullptr, 0));
  auto params = CreateObject<TParamCollection>();
  // An old value under one of the result names must be replaced, not kept or doubled; the final
  // count of 3 confirms this after four calls.
  params->SetParam("OpaqueCount", "left over");
  struct Case {
    int threshold;
    std::int64_t transparent;
  };
  for (const Case c : {Case{0, 2}, Case{127, 4}, Case{255, 6}, Case{-1, 0}}) {
    EXPECT_TRUE(surface->GetStatistics(params, c.threshold));
    EXPECT_EQ(params->GetParamValue("PixelsCount", {}), Variant(std::int64_t{6}));
    EXPECT_EQ(params->GetParamValue("TransparentCount", {}), Variant(c.transparent));
    EXPECT_EQ(params->GetParamValue("OpaqueCount", {}), Variant(6 - c.transparent));
  }
  EXPECT_EQ(params->GetCount(), 3);
}

TEST(SurfaceCollection, NamedSurfacesByIndexOrName) {
  auto surfaces = CreateObject<TSurfaceCollection>();
  auto first = MakeSurface(1, 1, true);
  auto second = MakeSurface(2, 2, true);
  surfaces->AddSurface(first, "Spark");
  // A null surface and a name already taken are ignored without using up an index. That is why
  // "glow" gets index 1 and "Spark" still gives the first surface.
  surfaces->AddSurface(nullptr, "nothing");
  surfaces->AddSurface(second, "SPARK");  // the name is taken, letter case aside
  surfaces->AddSurface(second, "glow");
  EXPECT_EQ(surfaces->GetCount(), 2);
  EXPECT_EQ(surfaces->GetSurface("spark"), first);
  EXPECT_EQ(surfaces->GetSurface(1), second);
  EXPECT_EQ(surfaces->GetSurface(2), nullptr);
  EXPECT_EQ(surfaces->GetSurface("nothing"), nullptr);
  EXPECT_EQ(surfaces->IndexOf("GLOW"), 1);
}

TEST(Surface, ClassesAreRegisteredWithTheEngineClasses) {
  // Registration comes first, because the objects below are created by their class names.
  RegisterEngineClasses();
  auto surface = std::dynamic_pointer_cast<ISurface>(CreateRegisteredObject("surface"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetWidth(), 0);
  EXPECT_NE(
      std::dynamic_pointer_cast<ISurfaceCollection>(CreateRegisteredObject("SurfaceCollection")),
      nullptr);
}

TEST(SurfaceDrawBounds, AreTheDirtyRegionsBoxElseTheClipElseNothing) {
  const auto surface = MakeSurface(100, 100, false);
  EXPECT_EQ(surface->GetDrawBounds(), std::nullopt);
  surface->SetClipRect(true, {5, 6, 7, 8});
  EXPECT_EQ(surface->GetDrawBounds(), (TRect{5, 6, 7, 8}));
  // Once there is a dirty rectangle, the region's box replaces the clip rectangle as the bounds.
  surface->AddDirtyRect({10, 10, 20, 20});
  surface->AddDirtyRect({50, 5, 60, 15});
  // Were this rectangle counted, the box would start at (0, 0) instead of (10, 5).
  surface->AddDirtyRect({0, 0, 0, 0});
  EXPECT_EQ(surface->GetDrawBounds(), (TRect{10, 5, 60, 20})) << "empty rectangles do not count";
  // A blit into the region leaves its clip behind; the bounds stay the region's.
  surface->Draw(MakeSurface(4, 4, false), {0, 0, 4, 4}, {12, 12, 16, 16}, 255, kBlendNormal);
  EXPECT_EQ(surface->GetDrawBounds(), (TRect{10, 5, 60, 20}));
  // Clearing the region does not bring back the earlier clip rectangle (5, 6, 7, 8), nor does the
  // one left by the blit remain.
  surface->ClearDirtyRects();
  EXPECT_EQ(surface->GetDrawBounds(), std::nullopt);
}

}  // namespace
}  // namespace qm
