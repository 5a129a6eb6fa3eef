/*
 * Checks the conversion between UTF-8 bytes and code points in both directions, first with valid
 * text and then with input that has no valid counterpart, which must turn into U+FFFD instead of
 * failing.
 */
#include "engine/text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(Utf8Text, DecodesAndEncodesEveryLength) {
  // These take one, one, two, three and four bytes.
  const std::u32string points = {U'Z', U'o', 0xEB, 0x20AC, 0x1F600};
  const std::string text = "Zo\xC3\xAB\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(DecodeUtf8(text), points);
  EXPECT_EQ(EncodeUtf8(points), text);
}

TEST(Utf8Text, BrokenSequencesBecomeOneReplacementPerBadByte) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string points;
  };
  // The surrogate row spells U+D800 and the row after it U+110000, so each byte is replaced on its
  // own. The literals are split before "b" because a hexadecimal escape would otherwise take that
  // letter as a further digit.
  const std::vector<Case> cases = {
      {"lone continuation", "a\x80" "b", {U'a', 0xFFFD, U'b'}},
      {"cut at the end", "a\xC3", {U'a', 0xFFFD}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"lead without its tail", "\xE2\x82" "x", {0xFFFD, 0xFFFD, U'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.what;
}

TEST(Utf8Text, UnencodableCodePointsBecomeReplacement) {
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qm
