// Pictures, masks files and the exact comparison behind the reference screens.
#include "tests/support/screen_picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace qm::testing {
namespace {

// Red follows the column, green the row and blue their sum, so swapped channels or shifted rows
// show up. Pixel (1, 0) is 0xFF25000D, for example.
ScreenPicture Gradient(int width, int height) {
  ScreenPicture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 37 & 0xFF) << 16 | static_cast<std::uint32_t>(y * 51 & 0xFF) << 8 |
                         static_cast<std::uint32_t>((x + y) * 13 & 0xFF);
  return picture;
}

TEST(ScreenPicturePng, SavedPictureLoadsBackPixelForPixel) {
  ScratchFolder folder;
  // Width and height differ so that exchanging them cannot go unnoticed.
  const ScreenPicture picture = Gradient(7, 5);
  ASSERT_TRUE(SavePng(folder.path("p.png"), picture));
  const std::optional<ScreenPicture> loaded = LoadPng(folder.path("p.png"));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 7);
  EXPECT_EQ(loaded->height, 5);
  // Whole words are compared, alpha included; this holds because Gradient is opaque and LoadPng
  // sets alpha to 255.
  EXPECT_EQ(loaded->pixels, picture.pixels);

  WriteWholeFile(folder.path("not.png"), "not a picture");
  EXPECT_FALSE(LoadPng(folder.path("not.png")).has_value());
  EXPECT_FALSE(LoadPng(folder.path("missing.png")).has_value());
  // SavePng does not create folders, so its callers have to do that beforehand.
  EXPECT_FALSE(SavePng(folder.path("no-such-folder/p.png"), picture));
}

TEST(ScreenPictureMasks, FileListsRectanglesWithCommentsOrRefusesAMalformedLine) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<ScreenRect> rects;
    const char* error_at;  // the file's line named in the error, or nullptr
  };
  // The "\r" in the first case must pass as white space, not count as a fifth field. In "too few
  // numbers" the first line is valid, yet the expected list is empty, because one bad line
  // discards the whole file.
  const Case cases[] = {
      {"comments and blank lines", "# a blinking caret\n\n  10 20 30 40\n0 0 1 1\r\n", {{10, 20, 30, 40}, {0, 0, 1, 1}}, nullptr},
      {"too few numbers", "1 2 3 4\n1 2 3\n", {}, ":2:"},
      {"too many numbers", "1 2 3 4 5\n", {}, ":1:"},
      {"no width", "1 2 0 4\n", {}, ":1:"},
      {"words", "left top 4 4\n", {}, ":1:"},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    // The same file is overwritten for each case, so nothing carries over from the one before.
    WriteWholeFile(folder.path("m.masks"), c.text);
    const MaskList masks = LoadMasks(folder.path("m.masks"));
    EXPECT_EQ(masks.rects, c.rects) << c.what;
    if (c.error_at == nullptr) EXPECT_EQ(masks.error, "") << c.what;
    else EXPECT_NE(masks.error.find(c.error_at), std::string::npos) << c.what << ": " << masks.error;
  }
  // Most screens need no masks, so a missing file has to read as an empty list and not as an
  // error.
  const MaskList none = LoadMasks(folder.path("missing.masks"));
  EXPECT_TRUE(none.rects.empty());
  EXPECT_EQ(none.error, "");
}

TEST(ScreenPictureCompare, FindsFirstPixelAndBoundsOutsideTheMasks) {
  struct Change {
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<ScreenRect> masks;
    long differing;  // 0: the pictures match
    int first_x, first_y;
    ScreenRect bounds;
  };
  // The mask {2, 2, 2, 2} covers columns and rows 2 to 3, so (4, 2) and (2, 4) lie just outside it
  // and span a 3 x 3 rectangle. In the third case (5, 1) comes first although (1, 4) is further
  // left, because rows are scanned from the top.
  const Case cases[] = {
      {"equal", {}, {}, 0, 0, 0, {}},
      {"one pixel", {{3, 2}}, {}, 1, 3, 2, {3, 2, 1, 1}},
      {"first in reading order, bounds around all", {{5, 1}, {1, 4}, {2, 2}}, {}, 3, 5, 1, {1, 1, 5, 4}},
      {"corners", {{0, 0}, {7, 5}}, {}, 2, 0, 0, {0, 0, 8, 6}},
      {"inside a mask", {{3, 2}}, {{2, 2, 2, 2}}, 0, 0, 0, {}},
      {"just right of and below a mask", {{4, 2}, {2, 4}}, {{2, 2, 2, 2}}, 2, 4, 2, {2, 2, 3, 3}},
      {"one masked, one not", {{1, 1}, {6, 4}}, {{0, 0, 3, 3}, {5, 0, 1, 1}}, 1, 6, 4, {6, 4, 1, 1}},
  };
  const ScreenPicture expected = Gradient(8, 6);
  for (const Case& c : cases) {
    ScreenPicture actual = expected;
    // Flips the lowest bit of green, a change of a single step, which an exact comparison must
    // still find.
    for (const Change& change : c.changes) actual.at(change.x, change.y) ^= 0x000100;
    const std::optional<PictureDifference> difference = ComparePictures(expected, actual, c.masks);
    // A match returns no difference at all, so the position and bounds in these cases are just
    // placeholders.
    if (c.differing == 0) {
      EXPECT_FALSE(difference.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(difference.has_value()) << c.what;
    EXPECT_FALSE(difference->sizes_differ) << c.what;
    EXPECT_EQ(difference->differing_pixels, c.differing) << c.what;
    EXPECT_EQ(difference->first_x, c.first_x) << c.what;
    EXPECT_EQ(difference->first_y, c.first_y) << c.what;
    EXPECT_EQ(difference->expected, expected.at(c.first_x, c.first_y)) << c.what;
    EXPECT_EQ(difference->actual, actual.at(c.first_x, c.first_y)) << c.what;
    EXPECT_EQ(difference->bounds, c.bounds) << c.what << ": " << Describe(difference->bounds);
  }

  // One extra row is enough to differ in size, and that has to be reported before any pixels are
  // read.
  const std::optional<PictureDifference> resized = ComparePictures(expected, Gradient(8, 7), {});
  ASSERT_TRUE(resized.has_value());
  EXPECT_TRUE(resized->sizes_differ);
}

// Covers the three outcomes for a pixel: marked red, dimmed, or dimmed and tinted.
TEST(ScreenPictureCompare, DifferencePictureMarksDifferencesAndMasks) {
  const ScreenPicture expected(4, 2, 0xFF808080);
  ScreenPicture actual = expected;
  // One step of blue is invisible to the eye, yet it must be marked in full red.
  actual.at(1, 0) = 0xFF808081;
  actual.at(3, 1) = 0xFF000000;  // inside the mask
  const ScreenPicture marked = DifferencePicture(expected, actual, {{3, 0, 1, 2}});
  EXPECT_EQ(marked.at(1, 0), 0xFFFF0000u);
  EXPECT_EQ(marked.at(0, 0), 0xFF202020u);  // a quarter of the grey
  // This pixel is the same in both pictures: the tint shows where the mask lies, whether or not
  // anything changed there. 0x80 dims to 0x20, and the tint lifts blue to 0xE0.
  EXPECT_EQ(marked.at(3, 0), 0xFF2020E0u);  // dimmed and tinted
  // Black dims to nothing, so the tint alone remains; the real change at this pixel is not marked
  // red.
  EXPECT_EQ(marked.at(3, 1), 0xFF0000C0u);
}

}  // namespace
}  // namespace qm::testing
