#include "engine/core/param_string.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ParamString, SplitsNameValuePairs) {
  struct Case {
    const char* text;
    TTwoArrayOfString pairs;
  };
  const std::vector<Case> cases = {
      {"a=1\\b=2", {{"a", "1"}, {"b", "2"}}},
      {"\\a=1\\b=2", {{"a", "1"}, {"b", "2"}}},               // leading separator
      {"  a = 1 \\b=2  ", {{"a", "1 "}, {"b", "2"}}},         // trimmed next to "=" only
      {"a=1\\ b=2", {{"a", "1"}, {" b", "2"}}},                // the name keeps its left blanks
      {"file={c:\\dir\\f.xml}\\cryptkey=k", {{"file", "c:\\dir\\f.xml"}, {"cryptkey", "k"}}},
      {"t={x={1\\2}\\y=3}\\n=4", {{"t", "x={1\\2}\\y=3"}, {"n", "4"}}},  // nested braces
      {"a={x\\y} \\b=2", {{"a", "{x\\y} "}, {"b", "2"}}},      // braces kept before blanks
      {"a\\b=2\\\\", {{"b", "2"}}},                            // no "=": no pair
      {"a==1", {{"a", "=1"}}},
      {"", {}},
      {"a={unclosed\\b=2", {{"a", "{unclosed"}, {"b", "2"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitNameValuePairs(c.text), c.pairs) << c.text;
  }
}

TEST(ParamString, SkipsOnlyTheFirstBraceGroupBeforeASeparator) {
  // The second group's separator splits: only the first "{...}" before it is skipped.
  EXPECT_EQ(SplitOutsideBraces("{a\\b}{c\\d}\\e"),
            (TOneArrayOfString{"{a\\b}{c", "d}", "e"}));
  EXPECT_EQ(SplitOutsideBraces("x/y//z", '/'), (TOneArrayOfString{"x", "y", "z"}));
}

TEST(ParamString, FindMatchingBrace) {
  EXPECT_EQ(FindMatchingBrace("{a{b}c}d", 0), 6u);
  EXPECT_EQ(FindMatchingBrace("x{a}", 1), 3u);
  EXPECT_EQ(FindMatchingBrace("{a{b}", 0), std::string_view::npos);
}

TEST(ParamString, FindNameValueIgnoresCase) {
  EXPECT_EQ(FindNameValue("File=a.xml\\CryptKey=k", "cryptkey"), "k");
  EXPECT_EQ(FindNameValue("file=a.xml", "cryptkey"), std::nullopt);
}

}  // namespace
}  // namespace qm
