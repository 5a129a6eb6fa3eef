/*
 * Converts tagged values between kinds and holds the number parsing and formatting behind those
 * conversions. The Try methods do the work, switching on the stored kind and sending text through
 * ParseInteger and ParseFloat; the As methods for Boolean, integer and float wrap them and turn an
 * empty answer into VariantError. AsString has its own switch, and it reads a value of no kind as
 * empty text where the other As methods raise.
 */
#include "engine/core/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qm {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Round half to even, the rounding every numeric conversion of the system uses.
std::optional<std::int64_t> RoundToInt(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  // So 2.5 becomes 2 and 3.5 becomes 4.
  double r = std::nearbyint(v);  // default rounding mode is to-nearest-even
  // The bound is 2^63, which a double holds exactly, while the largest int64 does not fit one.
  // Hence -2^63 itself is accepted and +2^63 is refused; casting a value outside this range would
  // be undefined.
  if (r < -9.2233720368547758e18 || r >= 9.2233720368547758e18) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    // The sign stands before the "$", so "-$1F" gives -31.
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Parsed unsigned so that the magnitude of the lowest int64, 2^63, fits. An unsigned from_chars
  // also refuses a second minus sign.
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // The end test refuses trailing characters, as in "12a"; ec reports text without digits or a
  // magnitude beyond 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) {
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
      return std::nullopt;
    }
    // Subtracting in unsigned arithmetic wraps harmlessly, whereas negating 2^63 as a signed
    // number would overflow.
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(magnitude);
}

std::optional<double> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // from_chars does not accept a leading plus.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::general);
  // "inf" and "nan" parse in any letter case, so the texts FormatFloat writes for them can be read
  // back.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string FormatFloat(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". Very large or small values take an
  // exponent, as in "1e+20", and some doubles do not read back exactly.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::optional<bool> Variant::TryBool() const {
  // kind() is the index of the alternative held in value_, so Kind and the variant's type list
  // must keep the same order, or std::get would throw here.
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(value_);
    case Kind::Int: return std::get<std::int64_t>(value_) != 0;
    case Kind::Float: return std::get<double>(value_) != 0.0;
    case Kind::String: {
      const auto& s = std::get<std::string>(value_);
      if (EqualsIgnoreCase(Trim(s), "true")) return true;
      if (EqualsIgnoreCase(Trim(s), "false")) return false;
      // Other text counts by its decimal value: "0.0" is false and "2" is true.
      if (auto n = ParseFloat(s)) return *n != 0.0;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> Variant::TryInt() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(value_) ? 1 : 0;
    case Kind::Int: return std::get<std::int64_t>(value_);
    case Kind::Float: return RoundToInt(std::get<double>(value_));
    case Kind::String: {
      const auto& s = std::get<std::string>(value_);
      // Integers are tried first because a double would lose digits above 2^53, such as the last
      // one of 9007199254740993. Text like "2.5" falls through and is rounded to 2.
      if (auto n = ParseInteger(s)) return n;
      if (auto f = ParseFloat(s)) return RoundToInt(*f);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<double> Variant::TryFloat() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
    case Kind::Int: return static_cast<double>(std::get<std::int64_t>(value_));
    case Kind::Float: return std::get<double>(value_);
    case Kind::String: {
      const auto& s = std::get<std::string>(value_);
      if (auto f = ParseFloat(s)) return f;
      // Reached by "$" hexadecimal text, which ParseFloat refuses: "$1F" gives 31.0.
      if (auto n = ParseInteger(s)) return static_cast<double>(*n);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

bool Variant::AsBool() const {
  if (auto v = TryBool()) return *v;
  throw VariantError("Could not convert variant to Boolean");
}

std::int64_t Variant::AsInt() const {
  if (auto v = TryInt()) return *v;
  throw VariantError("Could not convert variant to Integer");
}

double Variant::AsFloat() const {
  if (auto v = TryFloat()) return *v;
  throw VariantError("Could not convert variant to Double");
}

std::string Variant::AsString() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(value_) ? "True" : "False";
    case Kind::Int: return std::to_string(std::get<std::int64_t>(value_));
    case Kind::Float: return FormatFloat(std::get<double>(value_));
    case Kind::String: return std::get<std::string>(value_);
    case Kind::Interface: throw VariantError("Could not convert variant to String");
    // Unassigned and Null end here.
    default: return std::string();
  }
}

}  // namespace qm
