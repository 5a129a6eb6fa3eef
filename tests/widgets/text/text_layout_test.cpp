/*
 * Checks the text layout functions on symbols built by hand, without a font or a widget. Symbols
 * turns a string into glyphs of equal size, a layout call places or hides them in the settings'
 * box, and Places reduces the outcome to corners that can be compared with a list. The layout
 * calls change the symbols they are given, so a second layout needs a new set or a copy.
 */
#include "widgets/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Marks a hidden character in the expected lists; it lies far outside the coordinates that the
// cases expect.
constexpr int kHidden = -1000;

// Glyphs 10 x 12 for every character but the line feed, which has none.
std::vector<TSymbolInfo> Symbols(std::u32string_view text) {
  std::vector<TSymbolInfo> symbols;
  for (std::size_t i = 0; i < text.size(); ++i) {
    TSymbolInfo symbol;
    // Positions count from 1, while the index into the text counts from 0.
    symbol.position = static_cast<int>(i) + 1;
    symbol.character = text[i];
    if (text[i] != U'\n') {
      symbol.has_glyph = symbol.shown = true;
      symbol.glyph_width = 10;
      symbol.glyph_height = 12;
      symbol.rect = {0, 0, 10, 12};
    }
    symbols.push_back(symbol);
  }
  return symbols;
}

struct TPlace {
  int left;
  int top;
  friend bool operator==(const TPlace&, const TPlace&) = default;
};

std::vector<TPlace> Places(const std::vector<TSymbolInfo>& symbols) {
  std::vector<TPlace> places;
  // A hidden symbol's rectangle is not read, so whatever the layout left in it cannot fail a case.
  for (const TSymbolInfo& s : symbols) places.push_back(s.shown ? TPlace{s.rect.Left, s.rect.Top} : TPlace{kHidden, kHidden});
  return places;
}

// Gives " 0,0 10,0 -" for two shown characters and a hidden one.
std::string Describe(const std::vector<TPlace>& places) {
  std::string text;
  for (const TPlace& p : places)
    text += p.left == kHidden ? std::string(" -") : " " + std::to_string(p.left) + "," + std::to_string(p.top);
  return text;
}

constexpr TPlace H{kHidden, kHidden};

TEST(TextLayout, PlacesCharactersByAlignmentCutAndWrap) {
  struct Case {
    const char* what;
    std::u32string text;
    TTextLayoutSettings settings;
    bool multiline;
    std::vector<TPlace> places;
  };
  const auto box = [](int width, int height, TTextAlign align = TTextAlign::kLeft,
                      TTextVertAlign vert = TTextVertAlign::kTop) {
    TTextLayoutSettings s;
    s.width = width;
    s.height = height;
    s.font_line_height = 12;
    s.align = align;
    s.vert_align = vert;
    return s;
  };
  // Each glyph of 10 is centred in a cell of 14, (14 - 10) / 2 = 2 from its left, so the cells at
  // 0, 14 and 28 put glyphs at 2, 16 and 30.
  TTextLayoutSettings fixed = box(100, 20);
  fixed.use_fixed_width = true;
  fixed.fixed_width = 14;
  TTextLayoutSettings stepped = box(100, 100);
  stepped.line_step = 20;
  // A line of 12 in a box of 30 starts at 30 - 12 = 18 for the bottom and at half of that for the
  // middle. In the box 20 high, the second line runs from 12 to 24 and is still shown, while a
  // third would start at 24, below the box. Centred lines in 40 start at (40 - 30) / 2 = 5 and (40
  // - 10) / 2 = 15.
  const Case cases[] = {
      {"a line of 8 in 50 keeps 5", U"abcdefgh", box(50, 20), false,
       {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, H, H, H}},
      {"right ends at the box's edge", U"abc", box(50, 20, TTextAlign::kRight), false, {{20, 0}, {30, 0}, {40, 0}}},
      {"centred 50 in 55 starts at 2", U"abcde", box(55, 20, TTextAlign::kCenter), false,
       {{2, 0}, {12, 0}, {22, 0}, {32, 0}, {42, 0}}},
      {"middle and bottom of a line", U"a", box(20, 30, TTextAlign::kLeft, TTextVertAlign::kMiddle), false, {{0, 9}}},
      {"bottom of a line", U"a", box(20, 30, TTextAlign::kLeft, TTextVertAlign::kBottom), false, {{0, 18}}},
      {"fixed cells centre their glyphs", U"abc", fixed, false, {{2, 0}, {16, 0}, {30, 0}}},
      {"wraps after the word that fits, hiding the space", U"abc def ghi", box(70, 100), true,
       {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, H, {0, 12}, {10, 12}, {20, 12}}},
      {"a long word is cut where it stops fitting", U"abcdefg", box(35, 100), true,
       {{0, 0}, {10, 0}, {20, 0}, {0, 12}, {10, 12}, {20, 12}, {0, 24}}},
      {"a box narrower than a glyph keeps one per line", U"abc", box(5, 100), true, {{0, 0}, {0, 12}, {0, 24}}},
      {"a line feed ends the line", U"ab\ncd", box(100, 100), true, {{0, 0}, {10, 0}, H, {0, 12}, {10, 12}}},
      {"lines below the box are hidden", U"ab cd ef", box(20, 20), true, {{0, 0}, {10, 0}, H, {0, 12}, {10, 12}, H, H, H}},
      {"the line step replaces the font's", U"a\nb", stepped, true, {{0, 0}, H, {0, 20}}},
      {"centred lines each by their width", U"abc d", box(40, 100, TTextAlign::kCenter), true,
       {{5, 0}, {15, 0}, {25, 0}, H, {15, 12}}},
      {"bottom of two lines", U"a\nb", box(40, 40, TTextAlign::kLeft, TTextVertAlign::kBottom), true,
       {{0, 16}, H, {0, 28}}},
  };
  for (const Case& c : cases) {
    std::vector<TSymbolInfo> symbols = Symbols(c.text);
    if (c.multiline) LayoutTextMultiline(symbols, c.settings);
    else LayoutTextLine(symbols, c.settings);
    const std::vector<TPlace> places = Places(symbols);
    EXPECT_EQ(places, c.places) << c.what << ":" << Describe(places);
  }
}

TEST(TextLayout, SpacingCountsOnlyWhenWrapping) {
  std::vector<TSymbolInfo> symbols = Symbols(U"ab");
  for (TSymbolInfo& s : symbols) s.left_space = 2, s.right_space = 3;
  TTextLayoutSettings settings;
  settings.width = 100;
  settings.height = 100;
  settings.font_line_height = 12;
  // The single-line layout works on a copy, so the wrapping layout below starts from unplaced
  // symbols.
  std::vector<TSymbolInfo> line = symbols;
  LayoutTextLine(line, settings);
  EXPECT_EQ(Places(line), (std::vector<TPlace>{{0, 0}, {10, 0}}));
  LayoutTextMultiline(symbols, settings);
  // The first glyph follows its left space of 2; the second starts at 2 + 10 + 3 + 2 = 17.
  EXPECT_EQ(Places(symbols), (std::vector<TPlace>{{2, 0}, {17, 0}}));
}

TEST(TextLayout, BoundsUniteTheShownGlyphs) {
  std::vector<TSymbolInfo> symbols = Symbols(U"abc");
  TTextLayoutSettings settings;
  settings.width = 25;
  settings.height = 20;
  settings.align = TTextAlign::kRight;
  LayoutTextLine(symbols, settings);
  // Only two glyphs of 10 fit in 25, so they take 5 to 25 and the hidden third adds nothing.
  EXPECT_EQ(TextBounds(symbols), (TRect{5, 0, 25, 12}));
  EXPECT_EQ(TextBounds({}), (TRect{0, 0, 0, 0}));
}

TEST(TextLayout, AlignmentWordsAreExactCase) {
  EXPECT_EQ(ParseTextAlign("right"), TTextAlign::kRight);
  EXPECT_EQ(ParseTextAlign("Right"), TTextAlign::kLeft);
  EXPECT_EQ(ParseTextVertAlign("middle"), TTextVertAlign::kMiddle);
  // A word that is not known falls back to left or top, as "center" does for the vertical
  // alignment.
  EXPECT_EQ(ParseTextVertAlign("center"), TTextVertAlign::kTop);
}

}  // namespace
}  // namespace qm
