/*
 * Checks bitmap fonts and the substitute font that searches several of them. Fonts come from
 * definition documents loaded into a fresh table, either the font maker's own files or short ones
 * written in the test, and are fetched from the table by name. One test compares a made font with
 * the pixels of its sheet, the others check glyph lookup. The substitute's sheet and width depend
 * on which font it asked last, so the order of calls matters there.
 */
#include "engine/resource/font_resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/resource/resource_definitions.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_documents.h"
#include "tests/engine/resource/test_owner.h"

namespace qm {
namespace {

class FontResourceTest : public ::testing::Test {
 protected:
  // The documents name resource classes by type string, so registration has to come before the
  // first load.
  static void SetUpTestSuite() { RegisterEngineClasses(); }
  // The owner gets a plain pointer, while the fixture keeps the table alive.
  void SetUp() override { owner_.table = table_.get(); }

  // A font written by the font maker: its definition document and glyph sheet.
  FontResourcePtr LoadMadeFont(const std::string& name) {
    std::ifstream in(resource_test::ContentPath(name + ".xml"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LoadResourceDefinitions(LoadStorageFromText(text), "fonts", *table_, owner_);
    return Font(name);
  }
  FontResourcePtr Font(const std::string& name) {
    // Also null when the resource found is not a font.
    return std::dynamic_pointer_cast<IFontResource>(table_->GetResource(Variant(name)));
  }

  // Declared before the table and therefore destroyed after it, so the table's resources never
  // outlast their owner through the fixture.
  resource_test::TTestOwner owner_{resource_test::ContentFolder()};
  std::shared_ptr<TResourceCollection> table_ = CreateObject<TResourceCollection>();
};

TEST_F(FontResourceTest, MadeFontPlacesEveryGlyphInItsSheetAndAllInkInsideGlyphs) {
  const FontResourcePtr font = LoadMadeFont("font_latin1");
  ASSERT_NE(font, nullptr);
  const SurfacePtr sheet = font->GetSurface();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->GetAlphaChannel());

  // One flag per sheet pixel, stored row by row: the pixel at x, y has index y * width + x.
  std::vector<bool> inside(static_cast<std::size_t>(sheet->GetWidth() * sheet->GetHeight()));
  int glyphs = 0;
  for (char32_t code = 32; code <= 255; ++code) {
    // Jumps over codes 127 to 159, which leaves 95 codes from 32 to 126 and 96 from 160 to 255.
    if (code == 127) code = 160;
    const SymbolPtr glyph = font->GetSymbol(std::u32string(1, code));
    ASSERT_NE(glyph, nullptr) << "code " << static_cast<int>(code);
    ++glyphs;
    EXPECT_EQ(glyph->GetCode(), static_cast<int>(code));
    EXPECT_EQ(glyph->GetHeight(), font->GetLineHeight()) << "one line high";
    const TRect r = glyph->GetRect();
    // This has to stop the test, because the loops below use the rectangle as indexes into the
    // flags.
    ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= sheet->GetWidth() && r.Bottom <= sheet->GetHeight());
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) inside[static_cast<std::size_t>(y * sheet->GetWidth() + x)] = true;
  }
  EXPECT_EQ(glyphs, 95 + 96);
  // Any pixel with alpha above zero that no glyph covers means a glyph was cut or misplaced.
  // Counting them gives one failure instead of one for each pixel.
  int ink_outside = 0;
  for (int y = 0; y < sheet->GetHeight(); ++y)
    for (int x = 0; x < sheet->GetWidth(); ++x)
      if (!inside[static_cast<std::size_t>(y * sheet->GetWidth() + x)] && (sheet->GetPixel(x, y) >> 24) != 0) ++ink_outside;
  EXPECT_EQ(ink_outside, 0);

  // Measures: at 16 pixels a line is taller than 16 and a W is wider than an i; the
  // spacing brings the pen advance back to the font's.
  EXPECT_GT(font->GetLineHeight(), 16);
  const SymbolPtr w = font->GetSymbol(U"W");
  const SymbolPtr i = font->GetSymbol(U"i");
  EXPECT_GT(w->GetWidth(), 2 * i->GetWidth());
  const SymbolPtr j = font->GetSymbol(U"j");
  // The j may reach back under the letter before it, so its left space is zero or negative, yet
  // the whole advance must stay positive.
  EXPECT_LE(j->GetLeftSpace(), 0);
  EXPECT_GT(j->GetLeftSpace() + j->GetWidth() + j->GetRightSpace(), 0);
}

TEST_F(FontResourceTest, GlyphsAreFoundByTheFirstCharactersCode) {
  LoadResourceDefinitions(
      resource_test::DefinitionDocument(
          "<resource name=\"f\" type=\"FontResource\" format=\"png\" file=\"font_ascii.png\">"
          "<symbols>"
          "<symbol scancode=\"66\" left=\"2\" top=\"3\" width=\"4\" height=\"9\" wleft=\"-1\" wright=\"2\"/>"
          "<symbol scancode=\"$41\" left=\"3\" width=\"5\" height=\"70\"/>"
          "<symbol scancode=\"233\" width=\"6\" height=\"11\"/>"
          "</symbols></resource>"),
      "fonts", *table_, owner_);
  const FontResourcePtr font = Font("f");
  ASSERT_NE(font, nullptr);
  // Only the "B", code 66, decides, and the letters after it are ignored.
  const SymbolPtr b = font->GetSymbol(U"Bxyz");
  ASSERT_NE(b, nullptr);
  // The rectangle holds edges, not sizes: left 2 plus width 4 gives right 6, and top 3 plus height
  // 9 gives bottom 12.
  EXPECT_EQ(b->GetRect(), (TRect{2, 3, 6, 12}));
  EXPECT_EQ(b->GetLeftSpace(), -1);
  EXPECT_EQ(b->GetRightSpace(), 2);
  // U+00E9 is 233 in decimal, the code of the third symbol.
  EXPECT_NE(font->GetSymbol(U"\u00e9"), nullptr);
  EXPECT_EQ(font->GetSymbol(U"A"), nullptr) << "\"$41\" is not a decimal code";
  EXPECT_EQ(font->GetSymbol(U""), nullptr);
  // The line height is the larger of 9 and 11, and the height of 70 does not count.
  EXPECT_EQ(font->GetLineHeight(), 11) << "the non-decimal glyph read none of its sizes";
}

TEST_F(FontResourceTest, SubstituteAnswersFromTheFirstFontThatHasTheGlyph) {
  LoadMadeFont("font_ascii");
  LoadMadeFont("font_upper");
  // The unknown name in the middle must be skipped, and so must the blank after the comma.
  LoadResourceDefinitions(
      resource_test::DefinitionDocument("<resource name=\"both\" type=\"FontSubstituteResource\" "
                               "fonts=\"font_ascii, no_such_font,font_upper\"/>"),
      "fonts", *table_, owner_);
  const FontResourcePtr both = Font("both");
  const FontResourcePtr ascii = Font("font_ascii");
  const FontResourcePtr upper = Font("font_upper");
  ASSERT_TRUE(both && ascii && upper);
  EXPECT_EQ(both->GetSurface(), nullptr) << "no font asked yet";
  // The line height needs no earlier lookup, unlike the surface.
  EXPECT_EQ(both->GetLineHeight(), std::max(ascii->GetLineHeight(), upper->GetLineHeight()));

  // The first font lacks this letter, so the second one answers, and surface and width then follow
  // it.
  EXPECT_EQ(both->GetSymbol(U"\u00e9"), upper->GetSymbol(U"\u00e9"));
  EXPECT_EQ(both->GetSurface(), upper->GetSurface());
  EXPECT_EQ(both->GetWidth(), upper->GetWidth());
  EXPECT_EQ(both->GetSymbol(U"A"), ascii->GetSymbol(U"A"));
  EXPECT_EQ(both->GetSurface(), ascii->GetSurface());
  // Neither font has this character, but the search still moves the current font to the last one
  // tried.
  EXPECT_EQ(both->GetSymbol(U"\u4e00"), nullptr);
  EXPECT_EQ(both->GetSurface(), upper->GetSurface()) << "the last font asked";

  // After the release the substitute no longer reaches its fonts, although the table still holds
  // them.
  std::dynamic_pointer_cast<IResourceObject>(both)->Release();
  EXPECT_EQ(both->GetSymbol(U"A"), nullptr);
  EXPECT_EQ(both->GetSurface(), nullptr);
}

}  // namespace
}  // namespace qm
