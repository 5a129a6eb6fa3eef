/*
 * Checks the two steps from a byte string to drawn text: UTF-8 decoding into code points, then
 * measuring and drawing with glyphs from a font sheet. Decoding must survive malformed bytes, and
 * a sheet whose font cannot be read must still answer width queries.
 */
#include "tools/art_painter/text.h"

#include <gtest/gtest.h>

namespace qm::tools::art {
namespace {

TEST(Utf8Decoding, GivesCodePointsAndReplacesBrokenSequences) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string expected;
  };
  // A broken lead byte costs one U+FFFD and decoding resumes at the next byte, so the z after \xC3
  // is kept.
  const Case cases[] = {
      {"ASCII", "Ab1", U"Ab1"},
      {"Latin-1 letters in two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"euro sign in three bytes", "\xE2\x82\xAC", U"\u20AC"},
      {"a lead byte cut off at the end", "a\xC3", U"a\uFFFD"},
      {"a stray continuation byte", "\x80z", U"\uFFFDz"},
      {"a lead byte followed by a letter", "\xC3z", U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeUtf8(c.text), c.expected);
  }
}

TEST(FontSheetText, AdvancesGlyphByGlyphAndDrawsWithinItsLine) {
  const TFontSheet font(std::string(QM_DEJAVU_DIR) + "/DejaVuSans.ttf", 20);
  ASSERT_FALSE(font.IsEmpty());
  // Widths simply add up, so no kerning between neighbouring glyphs is allowed for.
  EXPECT_EQ(font.TextWidth("Ab\xC3\xA9"), font.TextWidth("A") + font.TextWidth("b") + font.TextWidth("\xC3\xA9"));
  EXPECT_EQ(font.TextWidth("A\xE4\xB8\x80"), font.TextWidth("A"));  // a glyph the sheet lacks takes no room

  TMask mask(80, 40);
  font.Draw(mask, "HH", 10, 5);
  float inside = 0.0f;
  float outside = 0.0f;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      const bool in_line = x >= 10 && x < 10 + font.TextWidth("HH") && y >= 5 && y < 5 + font.LineHeight();
      (in_line ? inside : outside) += mask.At(x, y);
    }
  // Without this lower bound, a Draw that painted nothing would pass the check on the outside.
  EXPECT_GT(inside, 50.0f);
  EXPECT_FLOAT_EQ(outside, 0.0f);
}

TEST(FontSheetText, AFontThatCannotBeReadGivesAnEmptySheet) {
  const TFontSheet font("/nonexistent/font.ttf", 20);
  EXPECT_TRUE(font.IsEmpty());
  EXPECT_EQ(font.TextWidth("abc"), 0);
}

}  // namespace
}  // namespace qm::tools::art
