#pragma once

#include "scripting/paths/path_function.h"

namespace qm {

// A circular or spiral arc from (2, 0), (2, 1) to (2, 2), (2, 3) round the centre (2, 6),
// (2, 7); direction (4, 0): 1 the angle grows, 0 it falls, anything else as computed.
// Prepare computes column 3: the start and end radius, the start and end angle.
class TArcPathFunction : public TAbstractPathFunction {
 public:
  void Prepare() override;
  void Calculate() override;
  TRect GetBounds() const override;

 protected:
  // |start angle - end angle| x start radius.
  double CalcLength() const override;
};

}  // namespace qm
