#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qm {

// Trunc towards zero as a 64-bit integer; nothing for NaN and for values outside the 64-bit
// range, where a plain conversion is undefined.
inline std::optional<std::int64_t> TryTruncToInt64(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(value >= -kLimit && value < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// The forgiving Trunc of the formulas: 0 where TryTruncToInt64 has no answer.
inline std::int64_t TruncOrZero(double value) { return TryTruncToInt64(value).value_or(0); }

// A whole number held as a double, as an int; held inside the int range, 0 for NaN.
inline int ClampToInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= INT_MIN) return INT_MIN;
  if (whole >= INT_MAX) return INT_MAX;
  return static_cast<int>(whole);
}

}  // namespace qm
