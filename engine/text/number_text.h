#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Number, time and colour texts as the game shows and stores them. Every routine here is
// locale-free: "." is the decimal mark whatever the process locale says.

// The digits of |value| grouped by three from the right and joined by `separator`, with a
// "-" in front of a negative value. Every 64-bit value works, the most negative included.
std::string FormatThousands(std::int64_t value, std::string_view separator);

// The same with the separator of the language texts (the string "thousand_separator"); the
// digits run together when the language has none.
std::string FormatThousands(std::int64_t value);

// The text as a decimal number with "." as the decimal mark; `def` for an empty text, a text
// that is not a number, or one that is out of range.
double StrToFloatDot(std::string_view text, double def);

// A 32-bit integer text: decimal within the 32-bit range, or hexadecimal after "$" with up to
// 32 bits, so "$FFFFFFFF" is -1 ("0x1F" is no number). Nothing when the text is not such a
// number.
std::optional<std::int32_t> StrToInt32(std::string_view text);

// A colour (32-bit ARGB) from a decimal or "$" hexadecimal text; `def` otherwise.
std::uint32_t TextToColor(std::string_view text, std::uint32_t def);

// "m<sep>ss", or "h<sep>m<sep>ss" from one hour on; minutes are unpadded below an hour and
// wrap at 60 above it. Empty for a negative value.
std::string SecondsToText(std::int64_t seconds, std::string_view separator);

}  // namespace qm
