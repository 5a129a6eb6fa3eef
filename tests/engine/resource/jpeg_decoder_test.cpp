/*
 * Checks the JPEG decoder against a picture whose every pixel can be computed. Encoded bytes go
 * through DecodeWith, which hands the decoder a vector for its rows and can count how often rows
 * were requested. The colour test compares the result with the generated pattern. The damage test
 * patches or cuts the same good file and uses the request count to tell a refusal at the header
 * from a failure during decoding.
 */
#include "engine/resource/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_decoding.h"
#include "tools/picture_maker/picture_pattern.h"

namespace qm {
namespace {

using resource_test::ReadContent;

std::optional<resource_test::TDecodedPicture> DecodeJpeg(std::span<const std::uint8_t> data,
                                               int* allocations = nullptr) {
  return resource_test::DecodeWith(DecodeJpegImage, data, allocations);
}

constexpr int kWidth = 40;
constexpr int kHeight = 30;

TEST(JpegDecoder, ColourFileGivesOpaquePixelsCloseToThePicture) {
  const auto image = DecodeJpeg(ReadContent("photo.jpg"));
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, kWidth);
  ASSERT_EQ(image->height, kHeight);
  EXPECT_FALSE(image->has_alpha);
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = image->pixels[y * kWidth + x];
      ASSERT_EQ(pixel >> 24, 255u);
      const auto c = tools::PatternPixel(x, y, kWidth, kHeight);
      // The casts to int matter: the pixel is unsigned, so a channel darker than the pattern would
      // wrap to a huge value instead of giving a small negative difference.
      worst = std::max({worst, std::abs(int((pixel >> 16) & 255) - c.r),
                        std::abs(int((pixel >> 8) & 255) - c.g), std::abs(int(pixel & 255) - c.b)});
    }
  }
  EXPECT_LE(worst, 40) << "lossy, but the picture must still be the pattern";
}

TEST(JpegDecoder, GreyscaleFileGivesNothing) {
  EXPECT_FALSE(DecodeJpeg(ReadContent("grey.jpg")).has_value());
}

// Finds the baseline frame header and rewrites its height and width.
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> jpeg, int width, int height) {
  // Starts after the two-byte start-of-image marker. The bound keeps i + 8, the last byte written
  // below, inside the file.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // Two length bytes and one precision byte follow the marker, then height and width, each 16
      // bits with the high byte first. Height 70 becomes 0x00 0x46; anything above 65535 would
      // lose its upper bits.
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(JpegHostileInput, DamagedTruncatedAndOversizedFilesGiveNothing) {
  const auto good = ReadContent("photo.jpg");
  // Writing back the true size must still decode, otherwise the refusals below could come from the
  // patching and not from the size.
  ASSERT_TRUE(DecodeJpeg(WithFrameSize(good, kWidth, kHeight)).has_value());

  EXPECT_FALSE(DecodeJpeg({}).has_value());
  // The last cut drops just the final two bytes, where a JPEG has its end-of-image marker, so even
  // a nearly whole file must be refused.
  for (std::size_t cut : {std::size_t{2}, std::size_t{100}, good.size() / 2, good.size() - 2}) {
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + cut);
    EXPECT_FALSE(DecodeJpeg(truncated).has_value()) << "cut at " << cut;
  }
  // Sizes past the cap, and sizes whose blocks these few bytes cannot hold, are refused from
  // the header: no pixel rows are ever asked for.
  int allocations = 0;
  EXPECT_FALSE(DecodeJpeg(WithFrameSize(good, kMaxImageSide + 1, 8), &allocations).has_value());
  EXPECT_FALSE(DecodeJpeg(WithFrameSize(good, 8, 65000), &allocations).has_value());
  EXPECT_FALSE(DecodeJpeg(WithFrameSize(good, kMaxImageSide, kMaxImageSide), &allocations).has_value());
  EXPECT_EQ(allocations, 0);
  // A size the data could hold starts decoding and then runs out of data.
  EXPECT_FALSE(DecodeJpeg(WithFrameSize(good, kWidth, kHeight + 40), &allocations).has_value());
  // The counter was still 0 after the header refusals, so this 1 belongs to the 70-row decode
  // alone.
  EXPECT_EQ(allocations, 1);
}

}  // namespace
}  // namespace qm
