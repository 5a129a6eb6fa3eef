// The packed row routines must give exactly the pixels of the plain rules: each blit runs on
// random surfaces once with the plain rules and once with every fast path of this build and
// processor.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "engine/surface/pixel_rows.h"
#include "engine/surface/surface.h"
#include "tests/engine/surface/surface_fixtures.h"

namespace qm {
namespace {

using testing::MakeSurface;
using testing::PixelsOf;

// Right and bottom edges are exclusive, so the offsets in the rectangles below also vary the row
// length: 53 pixels are 6 x 8 + 5 or 13 x 4 + 1, and a blit starting at column 3 is left with 50,
// which is 6 x 8 + 2.
constexpr int kWidth = 53;  // several registers of either width plus a remainder
constexpr int kHeight = 7;

// Bytes that favour the values where the rules branch.
class PixelSource {
 public:
  std::uint32_t Next() {
    return Byte(alpha_picks_) << 24 | Byte(channel_picks_) << 16 | Byte(channel_picks_) << 8 |
           Byte(channel_picks_);
  }

 private:
  // Picks one list entry with equal chance; a negative entry stands for any value from 0 to 255.
  // Half of the alpha entries are fixed edge values, so about half of all pixels get an alpha of
  // 0, 1, 254 or 255, where plain random bytes would give about one in 64.
  std::uint32_t Byte(const std::vector<int>& picks) {
    const int pick = picks[rng_() % picks.size()];
    return static_cast<std::uint32_t>(pick >= 0 ? pick : static_cast<int>(rng_() % 256));
  }
  // The fixed seed makes a failure repeatable. Each test builds its own source, so its pixels do
  // not depend on which other tests ran before.
  std::mt19937 rng_{20240611};
  const std::vector<int> alpha_picks_{0, 255, 1, 254, -1, -1, -1, -1};
  const std::vector<int> channel_picks_{0, 255, 127, 128, -1, -1, -1, -1, -1, -1};
};

// Writes through the pixel address, not SetPixel, which would store opaque pixels on a surface
// without alpha channel. Such surfaces therefore hold random top bytes too, and the paths must
// agree on how they treat them.
std::shared_ptr<TSurface> RandomSurface(PixelSource& pixels, bool alpha) {
  auto surface = MakeSurface(kWidth, kHeight, alpha);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) *surface->GetPixelAddress(x, y) = pixels.Next();
  }
  return surface;
}

// Copies size, alpha flag and pixels, but no clip rectangle or dirty rectangles. The single copy
// from row 0 relies on the rows following each other without padding.
std::shared_ptr<TSurface> CopyOf(ISurface& original) {
  auto copy = MakeSurface(original.GetWidth(), original.GetHeight(), original.GetAlphaChannel());
  const std::vector<std::uint32_t> pixels = PixelsOf(original);
  std::copy(pixels.begin(), pixels.end(), copy->GetScanLine(0));
  return copy;
}

// The selected path outlives a single call, so it is put back when the scope ends, also when a
// failed ASSERT returns early. Construct it before the first SelectPixelPath, because it saves the
// path active at that moment.
class RestoresPixelPath {
 public:
  ~RestoresPixelPath() { SelectPixelPath(saved_); }

 private:
  PixelPath saved_ = ActivePixelPath();
};

// Leaves out the scalar path, which is the reference. With an empty result ExpectSamePixels would
// compare nothing and pass, so the tests skip themselves first.
std::vector<PixelPath> FastPaths() {
  std::vector<PixelPath> paths;
  for (const PixelPath path : {PixelPath::kSse2, PixelPath::kAvx2}) {
    if (PixelPathAvailable(path)) paths.push_back(path);
  }
  return paths;
}

// Runs `blit` onto a copy of `dst` with every path and compares each with the plain rules.
void ExpectSamePixels(const std::string& what, ISurface& dst,
                      const std::function<bool(ISurface&)>& blit) {
  RestoresPixelPath restore;
  ASSERT_TRUE(SelectPixelPath(PixelPath::kScalar));
  // Every run draws on a fresh copy, since a blit changes its destination; `dst` itself stays as
  // it was and supplies the old pixel for the failure text.
  auto reference = CopyOf(dst);
  const bool reference_drawn = blit(*reference);
  const std::vector<std::uint32_t> expected = PixelsOf(*reference);
  const std::vector<std::uint32_t> before = PixelsOf(dst);
  for (const PixelPath path : FastPaths()) {
    ASSERT_TRUE(SelectPixelPath(path));
    auto fast = CopyOf(dst);
    // The paths must also agree on whether anything was drawn, not just on the pixels.
    EXPECT_EQ(blit(*fast), reference_drawn) << what;
    const std::vector<std::uint32_t> got = PixelsOf(*fast);
    // Compares the whole surface, so a packed row that writes past the end of its rectangle is
    // caught as well. Index i is column i % 53 of row i / 53: pixel 60 is (7, 1).
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i] == expected[i]) continue;
      std::ostringstream detail;
      detail << what << ", path " << static_cast<int>(path) << ", pixel " << i << std::hex
             << ": destination 0x" << before[i] << ", plain 0x" << expected[i] << ", packed 0x"
             << got[i];
      ADD_FAILURE() << detail.str();
      // One differing pixel per path is enough; a broken rule could otherwise report up to 53 x 7
      // = 371 of them.
      break;
    }
  }
}

// Both ends of the range with their neighbours, the two values around the middle, and 77 as an
// ordinary one. Opacity 0 is not covered.
const std::vector<int> kOpacities = {255, 254, 128, 127, 2, 1, 77};

TEST(FastPaths, DrawGivesThePixelsOfThePlainRules) {
  if (FastPaths().empty()) GTEST_SKIP() << "no fast path in this build or on this processor";
  PixelSource pixels;
  // Walks the blend modes as consecutive numbers, so a mode is covered only if its value lies
  // between these two. Each mode runs with 7 opacities and 4 alpha combinations, 28 blits per
  // path, each on new random surfaces.
  for (std::uint8_t mode = kBlendNormal; mode <= kBlendBltFast; ++mode) {
    for (const int opacity : kOpacities) {
      for (const bool src_alpha : {true, false}) {
        for (const bool dst_alpha : {true, false}) {
          auto src = RandomSurface(pixels, src_alpha);
          auto dst = RandomSurface(pixels, dst_alpha);
          std::ostringstream what;
          what << "mode " << int(mode) << ", opacity " << opacity << ", source alpha " << src_alpha
               << ", destination alpha " << dst_alpha;
          ExpectSamePixels(what.str(), *dst, [&](ISurface& target) {
            // The destination starts at (3, 1), which leaves 50 x 6 pixels to draw; row 0 and the
            // first three columns must stay untouched.
            return target.Draw(src, {0, 0, kWidth, kHeight}, {3, 1, kWidth, kHeight},
                               static_cast<std::uint8_t>(opacity), mode);
          });
        }
      }
    }
  }
}

TEST(FastPaths, DrawColorGivesThePixelsOfThePlainRules) {
  if (FastPaths().empty()) GTEST_SKIP() << "no fast path in this build or on this processor";
  PixelSource pixels;
  for (std::uint8_t mode = kBlendNormal; mode <= kBlendMaxOpaque; ++mode) {
    for (const int opacity : kOpacities) {
      for (const std::uint32_t color_alpha : {255u, 128u, 0u}) {
        for (const bool mask_alpha : {true, false}) {
          for (const bool dst_alpha : {true, false}) {
            auto mask = RandomSurface(pixels, mask_alpha);
            auto dst = RandomSurface(pixels, dst_alpha);
            // Keeps the random colour channels and replaces only the top byte, so 128 gives
            // 0x80rrggbb.
            const std::uint32_t color = (pixels.Next() & 0x00FFFFFFu) | color_alpha << 24;
            std::ostringstream what;
            what << "mode " << int(mode) << ", opacity " << opacity << ", colour alpha "
                 << color_alpha << ", mask alpha " << mask_alpha << ", destination alpha "
                 << dst_alpha;
            ExpectSamePixels(what.str(), *dst, [&](ISurface& target) {
              // The mask starts one column in, so destination pixel x is paired with mask pixel x
              // + 1 and 52 columns are drawn: a whole number of four-pixel groups, but four pixels
              // over for groups of eight.
              return target.DrawColor(color, mask, {1, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight},
                                      static_cast<std::uint8_t>(opacity), mode);
            });
          }
        }
      }
    }
  }
}

TEST(FastPaths, DrawMaskedGivesThePixelsOfThePlainRules) {
  if (FastPaths().empty()) GTEST_SKIP() << "no fast path in this build or on this processor";
  PixelSource pixels;
  for (const bool dst_alpha : {true, false}) {
    auto src = RandomSurface(pixels, true);
    auto mask = RandomSurface(pixels, true);
    auto dst = RandomSurface(pixels, dst_alpha);
    ExpectSamePixels(dst_alpha ? "destination alpha" : "no destination alpha", *dst,
                     [&](ISurface& target) {
                       // The three rectangles start at different places: the mask leaves 51
                       // columns and the destination 5 rows. A path that mixed up the offsets of
                       // source and mask would give other pixels.
                       return target.DrawMasked(src, {0, 0, kWidth, kHeight}, mask,
                                                {2, 0, kWidth, kHeight}, {0, 2, kWidth, kHeight});
                     });
  }
}

TEST(FastPaths, SmoothTransformedBlitsGiveThePixelsOfThePlainRules) {
  if (FastPaths().empty()) GTEST_SKIP() << "no fast path in this build or on this processor";
  PixelSource pixels;
  // Each entry pairs a name for the failure text with a blit. The fractional positions and zooms
  // make source pixels fall between destination pixels, and 4.6 adds whole pixels to the fraction.
  // The negative zoom mirrors the source.
  const std::vector<std::pair<std::string, std::function<bool(ISurface&, const SurfacePtr&)>>>
      blits = {
          {"rotation",
           [](ISurface& t, const SurfacePtr& s) {
             return t.DrawTransformed(s, {20, 3}, 33, true, 1.3, 1.3, 0.25, -0.5);
           }},
          {"rotation with unequal zooms",
           [](ISurface& t, const SurfacePtr& s) {
             return t.DrawTransformed(s, {26, 3}, -71, true, 0.7, 1.9, 3.5, 1);
           }},
          {"mirrored scaling",
           [](ISurface& t, const SurfacePtr& s) {
             return t.DrawScaled(s, true, -0.8, 1.6, 0.3, -0.2);
           }},
          {"sub-pixel shift",
           [](ISurface& t, const SurfacePtr& s) { return t.DrawAt(s, 0.3, 0.7); }},
          {"shift beyond a pixel",
           [](ISurface& t, const SurfacePtr& s) { return t.DrawAt(s, 4.6, 1.25); }},
      };
  for (const auto& blit : blits) {
    for (const bool dst_alpha : {true, false}) {
      // The source always has an alpha channel here; only the destination's varies.
      SurfacePtr src = RandomSurface(pixels, true);
      auto dst = RandomSurface(pixels, dst_alpha);
      ExpectSamePixels(blit.first + (dst_alpha ? ", destination alpha" : ""), *dst,
                       [&](ISurface& target) { return blit.second(target, src); });
    }
  }
}

}  // namespace
}  // namespace qm
