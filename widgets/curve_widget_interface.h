#pragma once

// A widget that draws a path by stamping a brush along it.

#include <memory>

#include "widgets/path_function_interface.h"
#include "widgets/widget.h"

namespace qm {

class ICurveWidget : public virtual IWidget {
 public:
  // Nil without a path.
  virtual std::shared_ptr<IPathFunction> GetPath() = 0;
  // Keeps the path, prepares it and draws the curve again.
  virtual void SetPath(const std::shared_ptr<IPathFunction>& path) = 0;
  // Prepares the path again (its data changed) and draws the curve again.
  virtual void RefreshPath() = 0;
  // The distance between stamped points, in path units.
  virtual void SetDrawShift(float value) = 0;
};

}  // namespace qm
