#pragma once

// The conversions of property values and positions that every widget shares. Integers
// saturate at the ends of 32 bits; floats that are no finite numbers are refused.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/variant.h"
#include "engine/surface/rect.h"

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

inline std::int32_t AddSat(std::int32_t a, std::int32_t b) { return SaturateToInt(std::int64_t{a} + b); }
inline std::int32_t SubSat(std::int32_t a, std::int32_t b) { return SaturateToInt(std::int64_t{a} - b); }

// Pictures of widgets are cut to this many pixels a side, so no tree, however far its
// widgets lie apart, asks for more than 64 MiB at once.
inline constexpr std::int32_t kMaxWidgetPictureSide = 4096;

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

// Rect moved by (dx, dy), saturating.
inline TRect ShiftRect(const TRect& rect, std::int32_t dx, std::int32_t dy) {
  return {AddSat(rect.Left, dx), AddSat(rect.Top, dy), AddSat(rect.Right, dx), AddSat(rect.Bottom, dy)};
}

// The side of a widget picture for a rectangle's width or height: 0 for an empty one.
inline std::int32_t PictureSide(std::int32_t low, std::int32_t high) {
  const std::int64_t side = std::int64_t{high} - low;
  return side <= 0 ? 0 : static_cast<std::int32_t>(side < kMaxWidgetPictureSide ? side : kMaxWidgetPictureSide);
}

}  // namespace qm
