/*
 * Checks how row texts become a picture of colour codes. The given size decides the shape: texts
 * are cut or filled with empty cells to fit it, and reads outside it count as empty. The cases are
 * compared through a text form in which commas keep two-digit codes apart.
 */
#include "puzzle/nonogram/nonogram_picture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The picture as rows of codes joined by "|", cells by ",".
std::string Describe(const NonogramPicture& picture) {
  std::string text;
  for (int r = 0; r < picture.Rows(); ++r) {
    if (r > 0) text += "|";
    for (int c = 0; c < picture.Cols(); ++c) {
      if (c > 0) text += ",";
      text += picture.Code({r, c});
    }
  }
  return text;
}

TEST(NonogramPicture, SizeComesFromRowsAndColsNotFromTheRowTexts) {
  struct Case {
    const char* what;
    int rows;
    int cols;
    std::vector<std::string> texts;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"exact", 2, 3, {"010", "203"}, "0,1,0|2,0,3"},
      {"characters past the size are ignored", 1, 2, {"1234"}, "1,2"},
      {"rows past the size are ignored", 1, 2, {"11", "22"}, "1,1"},
      {"a short row is empty at its end", 1, 3, {"1"}, "1,0,0"},
      {"missing rows are empty", 2, 2, {"11"}, "1,1|0,0"},
      {"no rows", 0, 3, {"111"}, ""},
      {"no cols", 2, 0, {"1", "1"}, ""},
      {"negative size", -1, 5, {}, ""},
  };
  for (const Case& c : cases) {
    const NonogramPicture picture = NonogramPicture::FromRows(c.rows, c.cols, c.texts);
    EXPECT_EQ(Describe(picture), c.expected) << c.what;
    // A size without rows or without columns becomes one empty picture, so even 0 rows by 3
    // columns must report 0 columns.
    if (c.expected.empty()) {
      EXPECT_TRUE(picture.Empty() && picture.Cols() == 0) << c.what;
    }
  }
}

TEST(NonogramPicture, CharactersBecomeColourCodes) {
  const NonogramPicture picture = NonogramPicture::FromRows(1, 8, {"0a1F9#fA"});
  // Hexadecimal digits in either case become decimal codes, so "a" and "A" both give 10.
  EXPECT_EQ(Describe(picture), "0,10,1,15,9,#,15,10");
  EXPECT_FALSE(picture.IsFull({0, 0}));
  EXPECT_TRUE(picture.IsFull({0, 5}));  // any other character is full, coded as itself
  // Eight characters, of which only the leading "0" is empty, leave seven full cells.
  EXPECT_EQ(picture.FullCount(), 7);
}

TEST(NonogramPicture, OutsideIsEmpty) {
  const NonogramPicture picture = NonogramPicture::FromRows(2, 2, {"11", "11"});
  // One position past each of the four sides.
  for (const CellPos cell : {CellPos{-1, 0}, CellPos{0, 2}, CellPos{2, 0}, CellPos{0, -1}}) {
    EXPECT_FALSE(picture.IsFull(cell));
    EXPECT_EQ(picture.Code(cell), "0");
  }
}

}  // namespace
}  // namespace qm
