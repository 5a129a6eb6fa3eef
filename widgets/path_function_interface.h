#pragma once

#include "engine/surface/rect.h"
#include "widgets/function_interfaces.h"

namespace qm {

// A function that maps a step number to a point.
class IPathFunction : public virtual IFunction {
 public:
  virtual int GetTotalSteps() const = 0;
  virtual float GetLength() const = 0;
  // The rounded extreme coordinates that the path reaches (right and bottom included).
  virtual TRect GetBounds() const = 0;
  virtual float GetX() const = 0;
  virtual float GetY() const = 0;
  // The current step := step, then Calculate.
  virtual void SetStep(int step) = 0;
};

}  // namespace qm
