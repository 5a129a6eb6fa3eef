/*
 * Takes minima and maxima of edges, building each result in a local first because r may be a or b.
 */
#include "engine/surface/rect.h"

#include <algorithm>

namespace qm {

bool IntersectRects(const TRect& a, const TRect& b, TRect& r) {
  const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  r = common;
  return !IsRectEmpty(common);
}

bool UnionRects(const TRect& a, const TRect& b, TRect& r) {
  // An empty input still stretches the box: {0,0,0,0} and {5,5,6,6} give {0,0,6,6}.
  const TRect box{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                  std::max(a.Bottom, b.Bottom)};
  r = box;
  return !IsRectEmpty(box);
}

}  // namespace qm
