/*
 * Turns integers and durations into display text and reads numbers and colours back from text. The
 * readers trim blanks, leave the parsing to ParseFloat or ParseInteger, and then reject values
 * outside the range they promise. TextToColor relies on StrToInt32 and undoes its signed result.
 */
#include "engine/text/number_text.h"

#include <cmath>
#include <limits>

#include "engine/core/param_string.h"
#include "engine/core/variant.h"
#include "engine/text/language.h"

namespace qm {
namespace {

// The parsed value no longer tells which base it was written in, so the text is looked at again,
// past blanks and one sign.
bool IsHexadecimalText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && text.front() == '$';
}

}  // namespace

std::string FormatThousands(std::int64_t value, std::string_view separator) {
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The largest magnitude, 9223372036854775808, has 19 digits. They are stored lowest first, and
  // the do-while gives zero its one digit.
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);

  std::string text;
  text.reserve(static_cast<std::size_t>(count) + 1 + separator.size() * (count / 3));
  if (value < 0) text.push_back('-');
  for (int i = count - 1; i >= 0; --i) {
    text.push_back(digits[i]);
    // Here i is the number of digits still to come: 1234567 gets a separator at i = 6 and i = 3,
    // giving "1,234,567" with a comma, and none at the end.
    if (i > 0 && i % 3 == 0) text.append(separator);
  }
  return text;
}

std::string FormatThousands(std::int64_t value) {
  // Not trimmed: a blank is a common thousands separator.
  return FormatThousands(value, Translate("%thousand_separator%", false));
}

double StrToFloatDot(std::string_view text, double def) {
  const std::optional<double> value = ParseFloat(TrimBlanks(text));
  // "nan" and "inf" are not numbers of data.
  if (!value || !std::isfinite(*value)) return def;
  return *value;
}

std::optional<std::int32_t> StrToInt32(std::string_view text) {
  const std::optional<std::int64_t> value = ParseInteger(TrimBlanks(text));
  if (!value) return std::nullopt;
  if (IsHexadecimalText(text)) {
    constexpr std::int64_t kMaxMagnitude = std::numeric_limits<std::uint32_t>::max();
    // Checked before the cast, which would silently drop higher bits and turn "$100000001" into 1.
    // "$80000000" passes and becomes -2147483648.
    if (*value > kMaxMagnitude || *value < -kMaxMagnitude) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
  }
  if (*value > std::numeric_limits<std::int32_t>::max() ||
      *value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

std::uint32_t TextToColor(std::string_view text, std::uint32_t def) {
  const std::optional<std::int32_t> value = StrToInt32(text);
  // The cast restores the bit pattern: "$FF00FF00" arrives as -16711936 and leaves as 0xFF00FF00.
  // A decimal text above 2147483647 gives `def`.
  return value ? static_cast<std::uint32_t>(*value) : def;
}

std::string SecondsToText(std::int64_t seconds, std::string_view separator) {
  if (seconds < 0) return std::string();
  const std::int64_t hours = seconds / 3600;
  // With ":" as separator, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:2:05".
  // Only the seconds are padded.
  const std::int64_t minutes = seconds / 60 % 60;
  const std::int64_t rest = seconds % 60;
  std::string text;
  if (hours > 0) {
    text = std::to_string(hours);
    text.append(separator);
  }
  text += std::to_string(minutes);
  text.append(separator);
  if (rest < 10) text.push_back('0');
  text += std::to_string(rest);
  return text;
}

}  // namespace qm
