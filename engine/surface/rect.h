#pragma once

#include <cstdint>

namespace qm {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

// A rectangle of pixels; Right and Bottom are exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

inline bool IsRectEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// The common part of A and B in R; true when it holds a pixel. R is always written whole
// (also when the answer is false) and may be A or B.
bool IntersectRects(const TRect& a, const TRect& b, TRect& r);

// The bounding box of A and B in R; true when it holds a pixel. R is always written whole
// and may be A or B, so callers grow a box with UnionRects(box, rect, box).
bool UnionRects(const TRect& a, const TRect& b, TRect& r);

}  // namespace qm
