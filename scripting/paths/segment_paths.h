#pragma once

#include "scripting/paths/path_function.h"

namespace qm {

// A straight segment from (2, 0), (2, 1) to (2, 2), (2, 3), travelled evenly.
class TSegmentPathFunction : public TAbstractPathFunction {
 public:
  void Calculate() override;
  TRect GetBounds() const override;

 protected:
  // Sqrt of the squared length rounded to a whole number.
  double CalcLength() const override;
};

// The segment travelled with the initial speed (2, 6) and the acceleration (2, 7), in units
// per step and per step squared; a segment of length 0 stays at its start.
class TAccelerateSegmentPathFunction : public TSegmentPathFunction {
 public:
  void Calculate() override;
};

}  // namespace qm
