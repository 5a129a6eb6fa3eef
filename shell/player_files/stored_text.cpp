/*
 * Converts between values and their stored text, strictly when reading numbers and with adjusted
 * characters when writing text.
 */
#include "shell/player_files/stored_text.h"

#include <charconv>
#include <limits>

namespace qm {

std::optional<int> DecimalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. Without this test
    // "+-5" would read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12a" converts to 12 but stops early, while "99999999999" is consumed
  // and reports an out-of-range error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> IntegerValue(const Variant& value) {
  if (value.kind() == Variant::Kind::String) return DecimalInteger(value.StringView());
  if (value.kind() != Variant::Kind::Int) return std::nullopt;
  const std::int64_t number = value.AsInt();
  // Checked before the cast, so 2147483648 gives nothing instead of a wrapped number.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::string XmlElementText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      // "a\rb" becomes "a\nb". In "a\r\nb" the carriage return is just dropped, as the line feed
      // follows anyway.
      out.push_back('\n');
    }
  }
  return out;
}

std::string EscapeLanguageKeys(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (const char c : text) {
    out.push_back(c);
    if (c == '%') out.push_back('%');
  }
  return out;
}

}  // namespace qm
