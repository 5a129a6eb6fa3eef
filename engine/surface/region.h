#pragma once

#include <vector>

#include "engine/surface/rect.h"

namespace qm {

// A surface's dirty region: rectangles in the order they were added, merged on insertion so
// that no two stored rectangles share a pixel.
class TRegion {
 public:
  // Merges every stored rectangle that overlaps Rect into it (repeating until a walk finds
  // none) and appends the result. Rectangles that only touch stay apart; an empty Rect is
  // appended as it is.
  void AddRect(const TRect& rect);
  void Clear() { rects_.clear(); }
  int GetCount() const { return static_cast<int>(rects_.size()); }
  // The rectangle at Index in list order; an empty rectangle outside 0..Count-1.
  TRect GetRect(int index) const;
  const std::vector<TRect>& Rects() const { return rects_; }

 private:
  std::vector<TRect> rects_;
};

}  // namespace qm
