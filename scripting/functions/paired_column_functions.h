#pragma once

#include "scripting/functions/function.h"

namespace qm {

// Output (0, i) folds the value column 2i + 1 with the operator column 2i + 2, for i from 0
// to (column count - 2) div 2: d := V(0), then operator O(j - 1) joins d with V(j): 0 +,
// 1 -, 2 x, 3 /, 4 max, 5 min, 6 mod and 7 div of the truncated values; other codes leave d.
// A division, mod or div by zero gives 0.
class TArithmeticFunction : public TFunction {
 public:
  void Calculate() override;
};

// For every input a = (1, i): the values W = column 2i + 3 above the thresholds T = column
// 2i + 2: W(k) for the first k up to m - 2 with a <= T(k), else W(m - 1) (m thresholds);
// 0 when the columns are missing.
class TIntervalFunction : public TFunction {
 public:
  void Calculate() override;
};

// Piecewise-linear interpolation of x = (1, 0) through the points X = column 2i + 2 and
// Y = column 2i + 3 into output (0, i); held at Y(0) below X(0) and at Y(m - 1) from
// X(m - 1) on.
class TPiecewiseLinearInterpolationFunction : public TFunction {
 public:
  void Calculate() override;
};

}  // namespace qm
