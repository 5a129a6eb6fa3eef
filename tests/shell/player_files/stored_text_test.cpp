/*
 * Checks the reading of decimal integers from text or variants, and the escaping that lets stored
 * text pass through key expansion unchanged.
 */
#include "shell/player_files/stored_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/language.h"

namespace qm {
namespace {

TEST(DecimalIntegers, AreDigitsWithAnOptionalSignWithin32Bits) {
  // The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // literal.
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},           {"300", 300},   {"-12", -12},       {"+7", 7},
      {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
      {"2147483648", {}}, {"", {}},       {"abc", {}},        {"12a", {}},
      {" 5", {}},         {"5 ", {}},     {"$1F", {}},        {"1.5", {}},
      {"+-1", {}},        {"++1", {}},    {"-", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalInteger(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(IntegerValue(Variant(41)), 41);
  EXPECT_EQ(IntegerValue(Variant("41")), 41);
  // Two to the power of 40 lies outside 32 bits, so the answer is no value rather than a cut one.
  EXPECT_EQ(IntegerValue(Variant(std::int64_t{1} << 40)), std::nullopt);
  EXPECT_EQ(IntegerValue(Variant()), std::nullopt);
}

TEST(LanguageKeyEscapes, GiveEveryTextBackThroughTheExpansion) {
  // The key has to exist for the last check, where the unescaped text must expand.
  SetLanguageMacro("escape_test_key", "EXPANDED");
  for (const char* text : {"50%escape_test_key%", "%", "%%", "100% sure", "%off", "plain", ""}) {
    EXPECT_EQ(Translate(EscapeLanguageKeys(text)), text) << text;
  }
  EXPECT_EQ(Translate("50%escape_test_key%"), "50EXPANDED") << "a key written once still expands";
}

}  // namespace
}  // namespace qm
