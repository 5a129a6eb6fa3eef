#pragma once

#include <cstdint>

#include "engine/surface/rect.h"

namespace qm {

// The pixels a transformed blit writes: a destination surface and the part of it that may
// change (the surface cut to its clip rectangle).
struct TPixelTarget {
  std::uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  bool Alpha = false;  // the destination keeps per-pixel alpha
  TRect Writable;
};

// The pixels a transformed blit reads.
struct TPixelSource {
  const std::uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
};

// Rotation by Angle degrees about Pivot with zooms and offsets in source pixels. False, and
// nothing drawn, for a zoom of 0 or one whose 16.16 step cannot be formed, and for values
// that are not finite.
bool DrawRotatedPixels(const TPixelTarget& target, const TPixelSource& source, const TPoint& pivot,
                       double angle, bool smooth, double zoom_x, double zoom_y, double offset_x,
                       double offset_y);

// Scaling over the whole destination; a negative zoom mirrors, starting from the far edge.
// False as above.
bool DrawScaledPixels(const TPixelTarget& target, const TPixelSource& source, bool smooth,
                      double zoom_x, double zoom_y, double offset_x, double offset_y);

// The source shifted right and down by a fraction of a pixel: pixel (X, Y) of the target
// becomes the smooth sample of the source at (X - OriginX - ShiftX, Y - OriginY - ShiftY),
// for the pixels of Area (cut to the writable part). Source neighbours outside the source
// are the target's current pixel, or 0 with `empty_background` (which also leaves 0 in the
// alpha byte of a target without alpha channel).
bool DrawShiftedPixels(const TPixelTarget& target, const TPixelSource& source, const TRect& area,
                       int origin_x, int origin_y, double shift_x, double shift_y,
                       bool empty_background);

}  // namespace qm
