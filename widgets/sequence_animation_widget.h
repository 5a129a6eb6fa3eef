#pragma once

// An animation whose frames are cells of a sprite sheet, each with its own duration.

#include "engine/surface/surface.h"
#include "widgets/widget.h"

namespace qm {

class ISequenceAnimationWidget : public virtual IWidget {
 public:
  // The sheet's "framescount".
  virtual int GetFramesCount() = 0;
  // A new picture of the widget showing sheet frame Index; the shown frame stays as it was.
  virtual SurfacePtr GetFrameImage(int index) = 0;
};

}  // namespace qm
