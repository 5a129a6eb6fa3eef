#pragma once

#include "scripting/functions/function.h"

namespace qm {

// A random opaque pixel of a picture. Cell (1, 0) carries the picture (a cell reference),
// (1, 1) the lowest alpha that counts (1 without the cell), (1, 2) the number of tries
// (1 without the cell). Output (0, 0) is 1 when a pixel was found, else 0; then (0, 1) to
// (0, 6) are its x, y, red, green, blue and alpha, as far as column 0 reaches.
class TMonteCarloFunction : public TFunction {
 public:
  void Calculate() override;
};

}  // namespace qm
