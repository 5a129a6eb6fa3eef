/*
 * Tests the editing model behind the edit box on its own, without font, widget or screen:
 * upper-casing, caret movement, insertion under a length limit and replacing the text.
 */
#include "widgets/controls/edit_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(EditText, UpperCaseFollowsTheAnsiCodePageWhereItHasTheLetter) {
  struct Case {
    const char* what;
    char32_t typed;
    char32_t stored;
  };
  // A letter changes only if its capital is in the code page too. So 0xFF becomes 0x178, outside
  // Latin-1 but in the page, while the Cyrillic letter stays although Unicode has a capital for
  // it.
  const std::vector<Case> cases = {
      {"ascii", U'a', U'A'},
      {"e acute", 0xE9, 0xC9},
      {"o diaeresis", 0xF6, 0xD6},
      {"division sign stays", 0xF7, 0xF7},
      {"y diaeresis to its capital outside Latin-1", 0xFF, 0x178},
      {"s caron", 0x161, 0x160},
      {"oe ligature", 0x153, 0x152},
      {"sharp s has no capital there", 0xDF, 0xDF},
      {"micro sign has none either", 0xB5, 0xB5},
      {"cyrillic is not in the code page", 0x434, 0x434},
      {"digits stay", U'7', U'7'},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseAnsi(c.typed), c.stored) << c.what;
}

TEST(EditText, CaretKeysStopAtTheEnds) {
  TEditText edit;
  edit.LoadText(U"abc");
  EXPECT_EQ(edit.Caret(), 3);
  // The result says whether anything changed, so a key at either end gives false.
  EXPECT_FALSE(edit.CaretRight());
  EXPECT_TRUE(edit.CaretToStart());
  EXPECT_FALSE(edit.CaretLeft());
  EXPECT_FALSE(edit.Backspace());
  EXPECT_EQ(edit.Text(), U"abc");
  EXPECT_TRUE(edit.CaretRight());
  EXPECT_TRUE(edit.CaretToEnd());
  EXPECT_EQ(edit.Caret(), 3);
}

TEST(EditText, InsertsAndDeletesAtTheCaretWithinTheLimit) {
  TEditText edit;
  edit.max_length = 3;
  edit.LoadText(U"ac");
  // Loading leaves the caret at 2, after the c; one step left puts the b between the letters.
  edit.CaretLeft();
  EXPECT_TRUE(edit.Insert(U'b'));
  EXPECT_EQ(edit.Text(), U"abc");
  EXPECT_EQ(edit.Caret(), 2);
  EXPECT_FALSE(edit.Insert(U'd'));
  EXPECT_EQ(edit.Text(), U"abc");
  EXPECT_TRUE(edit.Backspace());
  EXPECT_EQ(edit.Text(), U"ac");
  EXPECT_EQ(edit.Caret(), 1);
  EXPECT_EQ(edit.TextUtf8(), "ac");
}

TEST(EditText, AShorterTextPutsTheCaretAtTheStart) {
  TEditText edit;
  edit.LoadText(U"abcdef");
  edit.SetText(U"xy");
  EXPECT_EQ(edit.Caret(), 0);
  edit.CaretToEnd();
  // A caret that still fits keeps its index: it stays at 2 and does not follow the new end at 3.
  edit.SetText(U"xyz");
  EXPECT_EQ(edit.Caret(), 2);
}

}  // namespace
}  // namespace qm
