/*
 * Fits a picture into a target with its proportions kept and centred, then converts points both
 * ways. Both mappings need the rectangle from FitInside and the same source size.
 */
#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace qm::platform {

TRect FitInside(int source_width, int source_height, int target_width, int target_height) {
  if (source_width <= 0 || source_height <= 0 || target_width <= 0 || target_height <= 0) return {};
  // Compare target_w / target_h with source_w / source_h without rounding.
  const std::int64_t wide = static_cast<std::int64_t>(target_width) * source_height;
  const std::int64_t tall = static_cast<std::int64_t>(target_height) * source_width;
  int width = target_width;
  int height = target_height;
  // The target is too wide, so bars go left and right: 640x480 in 1920x1080 gives width 691200 /
  // 480 = 1440 and left 240.
  if (wide > tall) {
    width = static_cast<int>(tall / source_height);
  } else if (wide < tall) {
    height = static_cast<int>(wide / source_width);
  }
  const int left = (target_width - width) / 2;
  const int top = (target_height - height) / 2;
  return {left, top, left + width, top + height};
}

TPoint TargetToPicture(TPoint target, const TRect& fitted, int source_width, int source_height) {
  if (fitted.Width() <= 0 || fitted.Height() <= 0) return {};
  const auto map = [](int value, int start, int extent, int size) {
    const std::int64_t scaled = static_cast<std::int64_t>(value - start) * size / extent;
    // Points on the bars land on the nearest edge pixel.
    return static_cast<int>(std::clamp<std::int64_t>(scaled, 0, size - 1));
  };
  return {map(target.x, fitted.left, fitted.Width(), source_width),
          map(target.y, fitted.top, fitted.Height(), source_height)};
}

TPoint PictureToTarget(TPoint picture, const TRect& fitted, int source_width, int source_height) {
  if (source_width <= 0 || source_height <= 0) return {};
  // The centre of the picture pixel, so that mapping back gives the same pixel.
  const auto map = [](int value, int start, int extent, int size) {
    // Doubling keeps the half pixel in integers: in that example x 0 maps to 240 + 1440 / 1280 =
    // 241, which maps back to 0.
    return start + static_cast<int>((static_cast<std::int64_t>(value) * 2 + 1) * extent / (2 * size));
  };
  return {map(picture.x, fitted.left, fitted.Width(), source_width),
          map(picture.y, fitted.top, fitted.Height(), source_height)};
}

}  // namespace qm::platform
