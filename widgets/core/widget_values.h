#pragma once

// The conversions of property values and positions that every widget shares. Integers
// saturate at the ends of 32 bits; floats that are no finite numbers are refused.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/variant.h"

namespace qm {

// Round half to even, saturated to 32 bits; NaN gives 0.
inline std::int32_t RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  const double rounded = std::nearbyint(value);
  if (rounded <= kLow) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

inline std::int32_t SaturateToInt(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Nothing when the value is no number (also an infinite or NaN float).
inline std::optional<std::int32_t> PropertyInt(const Variant& value) {
  if (value.kind() == Variant::Kind::Float) {
    const auto f = value.TryFloat();
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return RoundToInt(*f);
  }
  const auto v = value.TryInt();
  if (!v) {
    // Texts of floats beyond 64 bits still saturate.
    const auto f = value.TryFloat();
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return RoundToInt(*f);
  }
  return SaturateToInt(*v);
}

// The integer's low 64 bits, for properties that keep only some of them.
inline std::optional<std::int64_t> PropertyInt64(const Variant& value) {
  if (value.kind() == Variant::Kind::Float) {
    const auto f = value.TryFloat();
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return RoundToInt(*f);
  }
  return value.TryInt();
}

// Nothing when the value is no finite number.
inline std::optional<double> PropertyFloat(const Variant& value) {
  const auto v = value.TryFloat();
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

inline std::optional<bool> PropertyBool(const Variant& value) { return value.TryBool(); }

}  // namespace qm
