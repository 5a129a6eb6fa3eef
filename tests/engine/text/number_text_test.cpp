/*
 * Checks the conversions between numbers and text: digit grouping, floats with a dot, colours and
 * durations. Each test runs a table of inputs through one function, and the parsers must return
 * the caller's default for text they do not accept. The float table runs twice, the second time
 * under a locale with a decimal comma, to show that the result does not depend on it.
 */
#include "engine/text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/text/comma_locale.h"

namespace qm {
namespace {

TEST(FormatThousands, GroupsDigitsByThreeFromTheRight) {
  struct Case {
    std::int64_t value;
    const char* separator;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1234567, ",", "1,234,567"},
      {-1000, ",", "-1,000"},
      {999, ",", "999"},
      {0, ",", "0"},
      {-7, ",", "-7"},
      {1000000, "", "1000000"},
      {1234567, " \xC2\xB7 ", "1 \xC2\xB7 234 \xC2\xB7 567"},
      // Its magnitude does not fit the signed type.
      {std::numeric_limits<std::int64_t>::min(), ".", "-9.223.372.036.854.775.808"},
      {std::numeric_limits<std::int64_t>::max(), ".", "9.223.372.036.854.775.807"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatThousands(c.value, c.separator), c.text) << c.value;
  }
}

void ExpectDotDecimals() {
  struct Case {
    const char* text;
    double value;
  };
  // No valid row has this value, so a rejected text cannot be mistaken for a parsed one.
  constexpr double kDefault = -99.0;
  // The valid values are exact in binary, so they can be compared with ==. "1,5" must be refused
  // under the comma locale as well, and "1e400" exceeds the range of a double.
  const std::vector<Case> cases = {
      {"2.5", 2.5},     {"-0.25", -0.25}, {" 1.5 ", 1.5},     {"3", 3.0},
      {"1e3", 1000.0},  {"", kDefault},   {"abc", kDefault},  {"1,5", kDefault},
      {"nan", kDefault}, {"inf", kDefault}, {"1e400", kDefault}, {"2.5x", kDefault},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToFloatDot(c.text, kDefault), c.value) << '"' << c.text << '"';
  }
}

TEST(StrToFloatDot, ReadsTheDotAsDecimalMark) { ExpectDotDecimals(); }

TEST(StrToFloatDot, IgnoresADecimalCommaLocale) {
  // The locale holds as long as this object lives, so it must stay in scope during the checks.
  testing::ScopedCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
  ExpectDotDecimals();
}

TEST(TextToColor, DecimalAndHexadecimalWithin32Bits) {
  struct Case {
    const char* text;
    std::uint32_t color;
  };
  constexpr std::uint32_t kDefault = 0x12345678;
  // Negative decimals wrap to 32 bits: -5 becomes 2 to the power of 32 minus 5, which is
  // 0xFFFFFFFB. Hexadecimal text may use all 32 bits, so "$FFFFFFFF" is accepted while the same
  // value in decimal is not.
  const std::vector<Case> cases = {
      {"255", 255u},
      {"$FF00FF00", 0xFF00FF00u},
      {"$ff", 0xFFu},
      {"-1", 0xFFFFFFFFu},
      {"$FFFFFFFF", 0xFFFFFFFFu},
      {"2147483647", 0x7FFFFFFFu},
      {"4294967295", kDefault},  // decimal beyond the signed 32-bit range
      {"$100000000", kDefault},
      {"", kDefault},
      {"$", kDefault},
      {"12ab", kDefault},
      {"red", kDefault},
      {"$1F", 31u},
      {"31", 31u},
      {"-5", 0xFFFFFFFBu},
      {"0x1F", kDefault},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToColor(c.text, kDefault), c.color) << '"' << c.text << '"';
  }
}

TEST(SecondsToText, MinutesAndPaddedSecondsWithHoursInFront) {
  struct Case {
    std::int64_t seconds;
    const char* separator;
    const char* text;
  };
  // Only the seconds are padded: 3725 is 1 * 3600 + 2 * 60 + 5 and gives "1:2:05". The hours
  // appear from 3600 on, and a negative duration gives an empty text.
  const std::vector<Case> cases = {
      {75, ":", "1:15"},     {3725, ":", "1:2:05"}, {0, ":", "0:00"},
      {59, ":", "0:59"},     {3600, ":", "1:0:00"}, {36000 + 59 * 60 + 9, ":", "10:59:09"},
      {125, " min ", "2 min 05"}, {-1, ":", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsToText(c.seconds, c.separator), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace qm
