#pragma once

#include <cstdint>
#include <vector>

#include "scripting/paths/path_function.h"

namespace qm {

// Child paths joined end to end: the step walks from child to child, each taking its own
// total of steps; past the last child the point is (2, 2), (2, 3). Prepare stores the sum of
// the children's totals in (2, 4) and of their lengths in (2, 5). The walk is kept between
// calculations, so increasing steps cost one hop per child boundary.
class TCompositePathFunction : public TComplexPathFunction {
 public:
  void Bind(IFunctionOwner* owner) override;
  void Unbind() override;
  void Calculate() override;
  // The union of the children's bounds.
  TRect GetBounds() const override;

 protected:
  void DoPrepare() override;
  double CalcLength() const override;

 private:
  void ResetWalk();

  std::vector<IPathFunction*> paths_;  // the children that are paths, as bound
  int current_ = -1;                   // the current child, -1 for none
  std::int64_t steps_before_ = 0;      // the steps of the children before it
};

// Child functions that compute the point through links; length 0, empty bounds.
class TArbitraryPathFunction : public TComplexPathFunction {
 public:
  void Calculate() override;
};

}  // namespace qm
