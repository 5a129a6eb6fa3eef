/*
 * Grows an incoming rectangle over whatever it overlaps, erasing what it swallows, and stores it
 * last.
 */
#include "engine/surface/region.h"

namespace qm {

void TRegion::AddRect(const TRect& rect) {
  TRect grown = rect;
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto i = rects_.size(); i-- > 0;) {
      TRect common;
      if (!IntersectRects(grown, rects_[i], common)) continue;
      UnionRects(grown, rects_[i], grown);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      // The larger box may now overlap a rectangle already passed, so walk again.
      merged = true;
    }
  }
  rects_.push_back(grown);
}

TRect TRegion::GetRect(int index) const {
  if (index < 0 || index >= GetCount()) return TRect{};
  return rects_[static_cast<std::size_t>(index)];
}

}  // namespace qm
