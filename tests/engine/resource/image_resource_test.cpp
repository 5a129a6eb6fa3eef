/*
 * Checks how image resources turn PNG, JPEG and paired "jpng" files into surfaces. LoadImage puts
 * one definition into the table and returns the resource, and the test owner supplies the files
 * and lists those it opened. The parameterised test compares decoded pixels with the pattern
 * function of the picture maker. The others cover loading on demand, unloading, damaged files and
 * existence. An unreadable picture still gives a resource object, only without a surface and with
 * size zero.
 */
#include "engine/resource/image_resource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_definitions.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_documents.h"
#include "tests/engine/resource/test_owner.h"
#include "tools/picture_maker/picture_pattern.h"

namespace qm {
namespace {

// The size of the test pictures that decode, also handed to the pattern function, so both must
// agree with the files.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

class ImageResourceTest : public ::testing::Test {
 protected:
  // Definitions name their class by type string, so registration comes before the first load.
  static void SetUpTestSuite() { RegisterEngineClasses(); }

  // Each definition uses the name "image", so a test that loads several pictures unloads the group
  // in between.
  ImageResourcePtr LoadImage(const std::string& attributes) {
    LoadResourceDefinitions(
        resource_test::DefinitionDocument("<resource name=\"image\" type=\"ImageResource\" " + attributes + "/>"),
        "images", *table_, owner_);
    return std::dynamic_pointer_cast<IImageResource>(table_->GetResource("image"));
  }
  ImageResourcePtr LoadImage(const std::string& format, const std::string& file) {
    return LoadImage("format=\"" + format + "\" file=\"" + file + "\"");
  }

  resource_test::TTestOwner owner_{resource_test::ContentFolder()};
  // Declared after the owner and therefore released before it.
  std::shared_ptr<TResourceCollection> table_ = CreateObject<TResourceCollection>();
};

void ExpectNoPicture(IImageResource& image) {
  EXPECT_EQ(image.GetSurface(), nullptr);
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetHeight(), 0);
}

struct ImageCase {
  const char* format;
  const char* file;
  bool decodes;
  // Has a meaning only when the picture decodes.
  bool keeps_alpha;
};

// GoogleTest finds this by its name and argument types and uses it to describe a case. Otherwise
// it would print the raw bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.format << " " << c.file; }

class ImageKinds : public ImageResourceTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageKinds, GiveTheSurfaceAndAlphaFlagOfTheirLayout) {
  const ImageCase c = GetParam();
  const ImageResourcePtr image = LoadImage(c.format, c.file);
  ASSERT_NE(image, nullptr);
  // Even here the resource itself must exist, as checked above, and only its picture is missing.
  if (!c.decodes) {
    ExpectNoPicture(*image);
    return;
  }
  const SurfacePtr surface = image->GetSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(image->GetWidth(), kWidth);
  EXPECT_EQ(image->GetHeight(), kHeight);
  EXPECT_EQ(surface->GetWidth(), kWidth);
  EXPECT_EQ(surface->GetHeight(), kHeight);
  EXPECT_EQ(surface->GetAlphaChannel(), c.keeps_alpha);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto expected = tools::PatternPixel(x, y, kWidth, kHeight);
      const std::uint32_t pixel = surface->GetPixel(x, y);
      // A surface without an alpha channel must read as fully opaque. The alpha of a "jpng" can be
      // compared exactly because its mask is a lossless PNG.
      ASSERT_EQ(pixel >> 24, c.keeps_alpha ? expected.a : 255u) << x << "," << y;
      if (std::string(c.format) == "png") {  // lossless: every channel exact
        // Red goes to bits 16 to 23, green to 8 to 15 and blue to the lowest eight, so 1, 2, 3
        // gives 0x010203. JPEG colours are lossy and are not compared.
        ASSERT_EQ(pixel & 0xFFFFFF, std::uint32_t{expected.r} << 16 | expected.g << 8 | expected.b);
      }
    }
  }
}

// Among the PNG files only the RGB and RGBA layouts decode, interlaced or not, while palette and
// grey ones give no picture. Transparency stored beside RGB pixels, as in "rgb_trns.png", does not
// turn on the alpha channel. A "jpng" needs a colour JPEG and a mask of exactly the same size.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ImageKinds,
    ::testing::Values(ImageCase{"png", "rgb.png", true, false},
                      ImageCase{"png", "rgb_trns.png", true, false},
                      ImageCase{"png", "rgba.png", true, true},
                      ImageCase{"png", "rgba_interlaced.png", true, true},
                      ImageCase{"png", "palette.png", false, false},
                      ImageCase{"png", "palette_trns.png", false, false},
                      ImageCase{"png", "grey.png", false, false},
                      ImageCase{"png", "no_such_file.png", false, false},
                      ImageCase{"jpeg", "photo.jpg", true, false},
                      ImageCase{"jpeg", "grey.jpg", false, false},
                      ImageCase{"jpeg", "rgb.png", false, false},
                      // colour JPEG with its greyscale mask
                      ImageCase{"jpng", "tree.png", true, true},
                      ImageCase{"jpng", "lonely.png", false, false},      // no colour file
                      ImageCase{"jpng", "colourmask.png", false, false},  // colour PNG as mask
                      ImageCase{"jpng", "mask16.png", false, false},      // 16-bit mask
                      ImageCase{"jpng", "odd.png", false, false},         // mask 41 wide, colour 40
                      ImageCase{"jpng", "tall.png", false, false},        // mask 31 high, colour 30
                      ImageCase{"jpng", "m", false, false}),              // no name to pair with
    [](const auto& info) {
      // The format is part of the name because "rgb.png" appears under two formats and test names
      // must be unique.
      std::string name = std::string(info.param.format) + "_" + info.param.file;
      // Test names may hold only letters, digits and underscores, so "png_rgb.png" becomes
      // "png_rgb_png". The cast is needed because isalnum is undefined for negative characters.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(JpngColourFileName, ReplacesTheLastFourCharactersAndRefusesShorterNames) {
  EXPECT_EQ(JpngColourFileName("pictures\\tree.png"), "pictures\\tree.jpg");
  // Four characters are just enough, and the three of "png" in the next case are refused.
  EXPECT_EQ(JpngColourFileName(".png"), ".jpg");
  EXPECT_EQ(JpngColourFileName("png"), std::nullopt);
  EXPECT_EQ(JpngColourFileName(""), std::nullopt);
}

TEST_F(ImageResourceTest, WithoutFormatNothingIsDecodedOrOpened) {
  const ImageResourcePtr image = LoadImage("file=\"rgba.png\"");
  ASSERT_NE(image, nullptr);
  ExpectNoPicture(*image);
  // Without a format the file is not even opened.
  EXPECT_TRUE(owner_.opened.empty());
}

TEST_F(ImageResourceTest, OnDemandImageDecodesAtFirstUseAndOnlyOnce) {
  const ImageResourcePtr image = LoadImage("format=\"png\" file=\"rgba.png\" loadbydemand=\"yes\"");
  ASSERT_NE(image, nullptr);
  // Loading the definition alone must not touch the file.
  EXPECT_TRUE(owner_.opened.empty());
  // Asking for the width is already a use and triggers the decoding, and the surface request after
  // it must not open the file again.
  EXPECT_EQ(image->GetWidth(), kWidth);
  EXPECT_NE(image->GetSurface(), nullptr);
  EXPECT_EQ(owner_.opened.size(), 1u);
}

TEST_F(ImageResourceTest, UnloadDropsTheSurfaceAndTheNextUseReadsTheFileAgain) {
  const ImageResourcePtr image = LoadImage("png", "rgb.png");
  // Holding this surface to the end keeps its address in use, so a newly decoded one cannot
  // compare equal to it by chance.
  const SurfacePtr first = image->GetSurface();
  ASSERT_NE(first, nullptr);
  image->Unload();
  const SurfacePtr second = image->GetSurface();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // One opening for the first load and one for the use after Unload.
  EXPECT_EQ(owner_.opened.size(), 2u);
}

TEST_F(ImageResourceTest, TruncatedOrDamagedFilesGiveNoPicture) {
  const auto png = resource_test::ReadContent("rgba.png");
  const auto jpeg = resource_test::ReadContent("photo.jpg");
  // The first half keeps the file's signature, so the failure comes in the middle of decoding and
  // not at the start.
  owner_.memory_files["cut.png"].assign(png.begin(), png.begin() + png.size() / 2);
  owner_.memory_files["cut.jpg"].assign(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
  owner_.memory_files["empty.png"] = {};
  // The last case takes "cut.png" as the mask and, by the naming rule, "cut.jpg" as its colour
  // file, so both halves of the pair are cut.
  for (const auto& [format, file] : std::vector<std::pair<std::string, std::string>>{
           {"png", "cut.png"}, {"jpeg", "cut.jpg"}, {"png", "empty.png"}, {"jpng", "cut.png"}}) {
    // Removes the picture of the previous round before the same name is defined again.
    table_->UnloadGroup("");
    const ImageResourcePtr image = LoadImage(format, file);
    ASSERT_NE(image, nullptr);
    SCOPED_TRACE(format + " " + file);
    ExpectNoPicture(*image);
  }
}

TEST_F(ImageResourceTest, ExistsWhenTheOwnerCanOpenTheFile) {
  EXPECT_TRUE(LoadImage("png", "rgb.png")->Exists());
  table_->UnloadGroup("");
  EXPECT_FALSE(LoadImage("png", "no_such_file.png")->Exists());
  // Created directly and not through a definition document, so it was never given an owner to ask
  // for the file.
  const auto ownerless = std::dynamic_pointer_cast<IImageResource>(CreateResource("ImageResource", "x"));
  ASSERT_NE(ownerless, nullptr);
  EXPECT_FALSE(ownerless->Exists());
}

}  // namespace
}  // namespace qm
