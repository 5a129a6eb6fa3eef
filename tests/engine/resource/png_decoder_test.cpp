/*
 * Checks both PNG entry points, the one for true-colour pictures and the one for 8-bit grey masks,
 * against the generated pattern. A parameterised test runs one file per PNG layout and compares
 * exact pixels, since PNG is lossless. The damage test starts from a good file, alters its size,
 * length or content, and counts row requests to separate a refusal at the header from a failure
 * during decoding. Size changes also renew the header checksum, so that the checksum is not what
 * gets the file refused.
 */
#include "engine/resource/png_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_decoding.h"
#include "tools/picture_maker/picture_pattern.h"

namespace qm {
namespace {

using resource_test::ReadContent;

std::optional<resource_test::TDecodedPicture> DecodePng(std::span<const std::uint8_t> data,
                                              int* allocations = nullptr) {
  return resource_test::DecodeWith(DecodePngImage, data, allocations);
}

constexpr int kWidth = 40;
constexpr int kHeight = 30;

std::uint32_t PatternArgb(int x, int y, bool with_alpha) {
  const auto c = tools::PatternPixel(x, y, kWidth, kHeight);
  const std::uint32_t alpha = with_alpha ? c.a : 255u;
  // Packs alpha into the top byte, then red, green and blue. Opaque red, for example, is
  // 0xFFFF0000. A file without alpha must come out with 255 there, whatever alpha the pattern has.
  return alpha << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

struct PngKind {
  const char* file;
  bool decodes;
  bool has_alpha;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PngKind.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const PngKind& kind, std::ostream* out) { *out << kind.file; }

class PngImageKinds : public ::testing::TestWithParam<PngKind> {};

TEST_P(PngImageKinds, OnlyTrueColourDecodesAndKeepsAlphaWhenTheFileHasIt) {
  const PngKind kind = GetParam();
  const auto bytes = ReadContent(kind.file);
  // A file that cannot be opened reads as empty, and empty input does not decode. Without this
  // check a missing palette or grey file would pass as correctly refused.
  ASSERT_FALSE(bytes.empty()) << kind.file;
  const auto image = DecodePng(bytes);
  ASSERT_EQ(image.has_value(), kind.decodes);
  // Refused layouts end here, after the assertion above has confirmed that the refusal was
  // expected.
  if (!image) return;
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(image->height, kHeight);
  EXPECT_EQ(image->has_alpha, kind.has_alpha);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(image->pixels[y * kWidth + x], PatternArgb(x, y, kind.has_alpha))
          << "pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PngImageKinds,
    ::testing::Values(PngKind{"rgb.png", true, false}, PngKind{"rgb16.png", true, false},
                      PngKind{"rgb_trns.png", true, false}, PngKind{"rgba.png", true, true},
                      PngKind{"rgba16.png", true, true},
                      PngKind{"rgba_interlaced.png", true, true},
                      PngKind{"palette.png", false, false},
                      PngKind{"palette_trns.png", false, false},
                      PngKind{"grey.png", false, false}, PngKind{"grey16.png", false, false},
                      PngKind{"grey_alpha.png", false, false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the extension
      // is cut off: "rgb_trns.png" becomes "rgb_trns". Names must also be unique, so two files may
      // not differ in extension alone.
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST(PngMask, OnlyEightBitGreyscaleGivesOneSamplePerPixel) {
  const auto mask = DecodePngMask(ReadContent("grey.png"));
  ASSERT_TRUE(mask.has_value());
  ASSERT_EQ(mask->width, kWidth);
  ASSERT_EQ(mask->height, kHeight);
  // The grey file is expected to hold the pattern's alpha channel, not a grey version of its
  // colours.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(mask->samples[y * kWidth + x], tools::PatternPixel(x, y, kWidth, kHeight).a);
  for (const char* other : {"grey16.png", "grey_alpha.png", "rgb.png", "palette.png"})
    EXPECT_FALSE(DecodePngMask(ReadContent(other)).has_value()) << other;
}

// Rewrites the IHDR size of a PNG and its CRC, so only the size is wrong.
std::vector<std::uint8_t> WithHeaderSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                         std::uint32_t height) {
  auto put32 = [&png](std::size_t at, std::uint32_t value) {
    // PNG numbers are big-endian: the shifts run 24, 16, 8, 0, so 40 is stored as 00 00 00 28.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  };
  // The signature takes 8 bytes and the chunk's length and type 4 each, which puts width at 16 and
  // height at 20. The checksum covers the type and the 13 data bytes, 17 bytes from offset 12, and
  // is stored right after them at 29. It must be computed last, once both sizes are in place.
  put32(16, width);
  put32(20, height);
  put32(29, Crc32(std::string_view(reinterpret_cast<const char*>(png.data() + 12), 17)));
  return png;
}

TEST(PngHostileInput, DamagedTruncatedAndOversizedFilesGiveNothing) {
  const auto good = ReadContent("rgba.png");
  ASSERT_TRUE(DecodePng(good).has_value());
  // Rows that fit a file this size start decoding, and the damage then shows.
  int allocations = 0;
  EXPECT_FALSE(DecodePng(WithHeaderSize(good, kWidth, kHeight + 9), &allocations).has_value());
  EXPECT_EQ(allocations, 1);
  // The true size written back must decode, which proves that the offsets and the checksum in
  // WithHeaderSize are right.
  ASSERT_TRUE(DecodePng(WithHeaderSize(good, kWidth, kHeight)).has_value());

  EXPECT_FALSE(DecodePng({}).has_value());
  // Cutting at 8 leaves only the signature, and at 33 the signature plus the 25-byte header chunk.
  // Dropping 13 bytes removes the 12-byte end chunk and one byte of the chunk before it.
  for (std::size_t cut : {std::size_t{8}, std::size_t{33}, good.size() / 2, good.size() - 13}) {
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + cut);
    EXPECT_FALSE(DecodePng(truncated).has_value()) << "cut at " << cut;
  }
  auto damaged = good;
  // XOR with a non-zero value is certain to change the byte, whatever it was.
  damaged[damaged.size() / 2] ^= 0x5A;
  EXPECT_FALSE(DecodePng(damaged).has_value());

  // Sizes past the cap, and sizes whose rows these few bytes cannot hold, are refused from
  // the header: no pixel rows are ever asked for.
  allocations = 0;
  // 4000 x 3000 stands for a size that looks ordinary: at four bytes a pixel its rows need 48
  // million bytes, far more than this small file can unpack to.
  for (const auto& [width, height] : {std::pair<std::uint32_t, std::uint32_t>{kMaxImageSide + 1, 1},
                                     {1, kMaxImageSide + 1}, {0x7FFFFFFF, 0x7FFFFFFF},
                                     {kMaxImageSide, kMaxImageSide}, {4000, 3000}}) {
    EXPECT_FALSE(DecodePng(WithHeaderSize(good, width, height), &allocations).has_value())
        << width << " x " << height;
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_FALSE(DecodePngMask(WithHeaderSize(ReadContent("grey.png"), kMaxImageSide + 1, 1)).has_value());
}

}  // namespace
}  // namespace qm
