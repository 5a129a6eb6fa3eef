/*
 * Runs the text widget on the test screen with fonts of 6 by 8 pixel glyphs. The tests load it
 * from markup, some then set properties, and they read back rectangles and measures or paint with
 * Frame and look at the screen. Where a widget changes between frames, the screen is compared with
 * a full redraw, which would show stale glyphs left behind.
 */
#include "widgets/text/text_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class TextWidgetTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // The base SetUp creates the engine, so the font can be added only after it.
    AddTestFont(*engine_, "font", R"(glyph_width="6" glyph_height="8")");
  }
  std::shared_ptr<TTextWidget> LoadText(const std::string& attributes) {
    // Null when the markup fails to load or makes another kind of widget.
    return std::dynamic_pointer_cast<TTextWidget>(
        Load(R"(<widget type="text_widget" name="t" visible="yes" resourcename="font" )" + attributes + "/>"));
  }
};

TEST_F(TextWidgetTest, SymbolRectanglesAreInTheOwnersSpaceAndOnlyForShownCharacters) {
  const auto text = LoadText(R"(anchor_left="10" anchor_top="5" width="20" height="10" text="abcd")");
  ASSERT_TRUE(text);
  struct Case {
    int index;
    std::optional<TRect> rect;
  };
  // Characters count from 1. Three glyphs of 6 fit in the width of 20, so the third spans 10 + 12
  // = 22 to 28, and the fourth is hidden and has no rectangle.
  const Case cases[] = {
      {0, std::nullopt}, {1, TRect{10, 5, 16, 13}}, {3, TRect{22, 5, 28, 13}}, {4, std::nullopt}, {5, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(text->GetSymbolRect(c.index), c.rect) << "character " << c.index;
}

TEST_F(TextWidgetTest, MeasuresOnlyCharactersTheFontHas) {
  AddTestFont(*engine_, "abc", R"(codes="abc" glyph_width="6" glyph_height="8")");
  const auto text = std::dynamic_pointer_cast<TTextWidget>(Load(
      R"(<widget type="text_widget" name="t" resourcename="abc" width="100" height="10" usefixedwidth="yes" fixedwidth="9"/>)"));
  // The font lacks x, which adds nothing: three cells of 9 make 27, and without fixed cells three
  // glyphs of 6 make 18.
  EXPECT_EQ(text->GetTextWidth(U"abxc"), 27);
  EXPECT_EQ(text->GetTextHeight(U"xyz"), 0);
  EXPECT_EQ(text->GetTextHeight(U"xa"), 8);
  text->SetProperty("usefixedwidth", Variant(false));
  EXPECT_EQ(text->GetTextWidth(U"abxc"), 18);
  text->SetProperty("resourcename", Variant("nothing"));
  EXPECT_EQ(text->GetTextWidth(U"abc"), 0);
}

TEST_F(TextWidgetTest, ANewTextRepaintsItsOldAndNewGlyphs) {
  const auto text = LoadText(R"(width="40" height="10" text="abcdef" textalign="right")");
  Frame();
  text->SetProperty("text_utf8", Variant("x"));
  Frame();
  // The six old glyphs cover columns 4 to 39 and the new one only 34 to 39, so the rest must
  // return to the background.
  ExpectFullRedrawEqual();
  EXPECT_EQ(text->GetProperty("text").AsString(), "x");
  text->SetProperty("fillcolor", Variant("$FFFF0000"));
  text->SetProperty("drawmode", Variant(1));
  Frame();
  EXPECT_EQ(Pixel(34, 0), OverBackground(0xFFFF0000)) << "the glyph's border in the fill colour";
  ExpectFullRedrawEqual();
}

TEST_F(TextWidgetTest, GlyphsOutsideTheBoxStillRepaint) {
  const auto text = LoadText(R"(anchor_left="20" anchor_top="20" width="6" height="4" text="a" textvertalign="bottom")");
  // Aligned to the bottom at 20 + 4 = 24, a glyph 8 high starts at 16, above the box's top of 20.
  EXPECT_EQ(text->GetBoundsRect(), (TRect{20, 16, 26, 24}));
  Frame();
  text->SetProperty("anchor_left", Variant(30));
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(TextWidgetTest, WithoutAFontTheLayoutStaysEmpty) {
  const auto text = std::dynamic_pointer_cast<TTextWidget>(
      Load(R"(<widget type="text_widget" name="t" visible="yes" resourcename="nothing" width="40" height="10" text="abc"/>)"));
  Frame();
  EXPECT_FALSE(text->GetSymbolRect(1));
  EXPECT_EQ(Pixel(1, 1), kScreenBackground);
}

TEST_F(TextWidgetTest, NineAlignments) {
  SetScreenSize(96, 72);
  std::string widgets;
  const char* horizontal[] = {"left", "center", "right"};
  const char* vertical[] = {"top", "middle", "bottom"};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Cells of 32 by 24 divide the screen of 96 by 72 into nine; boxes of 28 by 20 leave gaps of
      // 4 between them.
      const std::string at = R"(anchor_left=")" + std::to_string(2 + col * 32) + R"(" anchor_top=")" +
                             std::to_string(2 + row * 24) + R"(" width="28" height="20" )";
      const std::string name = std::to_string(row * 3 + col);
      widgets += R"(<widget type="rect_widget" name="box)" + name + R"(" visible="yes" color="$FF304860" )" + at + "/>";
      widgets += R"(<widget type="text_widget" name="text)" + name + R"(" z="1" visible="yes" resourcename="font" text="Ab" )" +
                 at + R"(textalign=")" +
                 horizontal[col] + R"(" textvertalign=")" + vertical[row] + R"("/>)";
    }
  }
  // The screen holds one root, so a group carries the eighteen widgets.
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>)" + widgets + "</widgets></widget>");
  Frame();
  ExpectPicture("text/nine_alignments");
}

TEST_F(TextWidgetTest, WrappedTextInAFillColour) {
  SetScreenSize(64, 48);
  // Nine glyphs of 6 pixels fit in 56, fewer than the words need, so the text has to wrap.
  Load(R"(<widget type="text_widget" name="t" visible="yes" resourcename="font" anchor_left="4" anchor_top="4"
      width="56" height="40" multiline="yes" textalign="center" drawmode="fillcolor" fillcolor="$FFFFC020"
      text="one two three four five"/>)");
  Frame();
  ExpectPicture("text/wrapped_fill_colour");
}

}  // namespace
}  // namespace qm::testing
