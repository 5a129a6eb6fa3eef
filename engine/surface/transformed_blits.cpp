// Transformed blits: every covered destination pixel receives a sample of the source, in
// 16.16 fixed point (16 integer bits, 16 fraction bits); pixels without a sample lose their
// alpha. Fixed-point values are held in 64 bits so that no position can overflow.

#include "engine/surface/transformed_blits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/surface/pixel_rows.h"

namespace qm {
namespace {

using Pixel = std::uint32_t;
using Fixed = std::int64_t;

constexpr Fixed kOne = 65536;
constexpr Pixel kColorBits = 0x00FFFFFFu;
constexpr Pixel kAlphaBits = 0xFF000000u;
// Bounds that keep every fixed-point product far inside 64 bits.
constexpr double kMaxStep = 2147483647.0;
constexpr double kMaxOffset = 1073741824.0;

Fixed Round(double v) { return static_cast<Fixed>(std::nearbyint(v)); }  // halves to even

bool FiniteOffsets(double offset_x, double offset_y) {
  return std::isfinite(offset_x) && std::isfinite(offset_y) && std::fabs(offset_x) < kMaxOffset &&
         std::fabs(offset_y) < kMaxOffset;
}

// Trunc(65536 / zoom), or nothing when the zoom is 0 or the step does not fit in 32 bits.
bool StepOf(double zoom, Fixed& step) {
  if (!std::isfinite(zoom) || zoom == 0.0) return false;
  const double exact = static_cast<double>(kOne) / zoom;
  if (!(std::fabs(exact) <= kMaxStep)) return false;
  step = static_cast<Fixed>(exact);  // towards zero
  return true;
}

// Nearest sampling: a covered pixel takes the source pixel under the source point whole, an
// uncovered one keeps its colour and loses its alpha; without alpha channel every written
// pixel ends opaque.
void NearestRun(Pixel* dst, int count, const TPixelSource& source, Fixed sx, Fixed sy, Fixed step_x,
                Fixed step_y, bool alpha) {
  const Pixel forced_alpha = alpha ? 0 : kAlphaBits;
  for (int i = 0; i < count; ++i, sx += step_x, sy += step_y) {
    const Fixed ix = sx >> 16;
    const Fixed iy = sy >> 16;
    const bool covered = sx >= 0 && sy >= 0 && ix < source.Width && iy < source.Height;
    const Pixel sample = covered ? source.Pixels[iy * source.Width + ix] : (dst[i] & kColorBits);
    dst[i] = sample | forced_alpha;
  }
}

// Walks `area` of the target row by row: the start point of the row's first pixel comes
// from `row_start`, each step right adds (step_x, step_y).
template <class RowStart>
void WalkArea(const TPixelTarget& target, const TPixelSource& source, const TRect& area,
              bool smooth, int weight_bits, Fixed step_x, Fixed step_y, const RowStart& row_start) {
  const SmoothRunFn smooth_run = ActivePixelRows().smooth;
  const int count = area.Right - area.Left;
  for (int y = area.Top; y < area.Bottom; ++y) {
    Fixed sx = 0;
    Fixed sy = 0;
    row_start(area.Left, y, sx, sy);
    Pixel* row = target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Width + area.Left;
    if (smooth) {
      smooth_run(row, count,
                 TSampleRun{source.Pixels, source.Width, source.Height, sx, sy, step_x, step_y,
                            weight_bits, target.Alpha, false});
    } else {
      NearestRun(row, count, source, sx, sy, step_x, step_y, target.Alpha);
    }
  }
}

bool IsRightAngle(double angle) {
  return angle == 0.0 || angle == 90.0 || angle == 180.0 || angle == 270.0;
}

// The area that a uniformly zoomed rotation writes: the picture of the zoomed source centred
// in the target, turned about the pivot, as a bounding box grown by 2 pixels.
TRect RotatedBox(const TPixelTarget& target, const TPixelSource& source, const TPoint& pivot,
                 double c, double s, double zoom) {
  const double x0 = (target.Width - source.Width * zoom) / 2;
  const double y0 = (target.Height - source.Height * zoom) / 2;
  const double x1 = x0 + source.Width * zoom - 1;
  const double y1 = y0 + source.Height * zoom - 1;
  const double px = pivot.X;
  const double py = pivot.Y;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const double x : {x0, x1}) {
    for (const double y : {y0, y1}) {
      const double tx = px + std::trunc(c * (x - px) - s * (y - py));
      const double ty = py + std::trunc(s * (x - px) + c * (y - py));
      left = first ? tx : std::min(left, tx);
      right = first ? tx : std::max(right, tx);
      top = first ? ty : std::min(top, ty);
      bottom = first ? ty : std::max(bottom, ty);
      first = false;
    }
  }
  // The box is inclusive; the target bounds it, which also keeps the casts in range.
  const auto cut = [](double v, int limit) {
    return static_cast<std::int32_t>(std::clamp(v, -1.0, static_cast<double>(limit)));
  };
  const TRect box{cut(left - 2, target.Width), cut(top - 2, target.Height),
                  cut(right + 3, target.Width), cut(bottom + 3, target.Height)};
  TRect area;
  IntersectRects(box, target.Writable, area);
  return area;
}

}  // namespace

bool DrawRotatedPixels(const TPixelTarget& target, const TPixelSource& source, const TPoint& pivot,
                       double angle, bool smooth, double zoom_x, double zoom_y, double offset_x,
                       double offset_y) {
  Fixed step_x = 0;
  Fixed step_y = 0;
  if (!std::isfinite(angle) || !FiniteOffsets(offset_x, offset_y) || !StepOf(zoom_x, step_x) ||
      !StepOf(zoom_y, step_y)) {
    return false;
  }
  const double radians = angle * std::numbers::pi / 180;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const Fixed px = pivot.X;
  const Fixed py = pivot.Y;
  const Fixed shift_x = Round(offset_x * kOne);
  const Fixed shift_y = Round(offset_y * kOne);

  if (zoom_x == zoom_y && zoom_x > 0) {
    const bool sample_smooth = smooth && !(zoom_x == 1.0 && IsRightAngle(angle));
    const TRect area = RotatedBox(target, source, pivot, c, s, zoom_x);
    if (IsRectEmpty(area)) return true;
    const Fixed dxs = Round(static_cast<double>(step_x) * c);
    const Fixed dys = Round(static_cast<double>(step_x) * s);
    WalkArea(target, source, area, sample_smooth, 16, dxs, dys,
             [&](int x, int y, Fixed& sx, Fixed& sy) {
               sx = px * kOne + dxs * (x - px) - dys * (y - py) + shift_x;
               sy = py * kOne + dys * (x - px) + dxs * (y - py) + shift_y;
             });
    return true;
  }

  // Different zooms (or a mirroring negative one): every writable pixel, the row start in
  // floating point.
  const double fsx = static_cast<double>(step_x);
  const double fsy = static_cast<double>(step_y);
  const Fixed walk_x = Round(c * fsx);
  const Fixed walk_y = Round(s * fsy);
  const Fixed base_x = px * kOne - Round(static_cast<double>(px) * c * fsx) + shift_x;
  const Fixed base_y = py * kOne - Round(static_cast<double>(px) * s * fsy) + shift_y;
  WalkArea(target, source, target.Writable, smooth, 16, walk_x, walk_y,
           [&](int x, int y, Fixed& sx, Fixed& sy) {
             const double rows_up = static_cast<double>(py - y);
             sx = base_x + Round(fsx * s * rows_up) + walk_x * x;
             sy = base_y - Round(fsy * c * rows_up) + walk_y * x;
           });
  return true;
}

bool DrawScaledPixels(const TPixelTarget& target, const TPixelSource& source, bool smooth,
                      double zoom_x, double zoom_y, double offset_x, double offset_y) {
  Fixed step_x = 0;
  Fixed step_y = 0;
  if (!FiniteOffsets(offset_x, offset_y) || !StepOf(zoom_x, step_x) || !StepOf(zoom_y, step_y)) {
    return false;
  }
  // A mirroring zoom starts from the far edge.
  const Fixed start_x = Round(offset_x * kOne) + (step_x < 1 ? source.Width * kOne : 0);
  const Fixed start_y = Round(offset_y * kOne) + (step_y < 1 ? source.Height * kOne : 0);
  WalkArea(target, source, target.Writable, smooth, 7, step_x, 0,
           [&](int x, int y, Fixed& sx, Fixed& sy) {
             sx = start_x + x * step_x;
             sy = start_y + y * step_y;
           });
  return true;
}

bool DrawShiftedPixels(const TPixelTarget& target, const TPixelSource& source, const TRect& area,
                       int origin_x, int origin_y, double shift_x, double shift_y,
                       bool empty_background) {
  TRect part;
  if (!IntersectRects(area, target.Writable, part)) return false;
  const SmoothRunFn smooth_run = ActivePixelRows().smooth;
  const Fixed start_x = (part.Left - origin_x) * kOne - Round(shift_x * kOne);
  const Fixed start_y = -Round(shift_y * kOne);
  for (int y = part.Top; y < part.Bottom; ++y) {
    Pixel* row = target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Width + part.Left;
    smooth_run(
        row, part.Right - part.Left,
        TSampleRun{source.Pixels, source.Width, source.Height, start_x,
                   (y - origin_y) * kOne + start_y, kOne, 0, 7, target.Alpha, empty_background});
  }
  return true;
}

}  // namespace qm
