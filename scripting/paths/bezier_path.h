#pragma once

#include "scripting/paths/path_function.h"

namespace qm {

// A cubic Bezier curve from (2, 0), (2, 1) through the control points (2, 6), (2, 7) and
// (2, 8), (2, 9) to (2, 2), (2, 3). Its bounds are the empty rectangle.
class TBezierPathFunction : public TAbstractPathFunction {
 public:
  void Calculate() override;

 protected:
  // The sum of the chords of the curve halved until each piece is flat.
  double CalcLength() const override;
};

}  // namespace qm
