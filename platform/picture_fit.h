#pragma once

#include "platform/geometry.h"

namespace qm::platform {

// Where a picture of SourceWidth x SourceHeight shows inside a target area when scaled as
// large as fits with its proportions kept, centred (bars fill the rest).
TRect FitInside(int source_width, int source_height, int target_width, int target_height);

// A point of the target area in picture coordinates, clamped to the picture.
TPoint TargetToPicture(TPoint target, const TRect& fitted, int source_width, int source_height);
// A picture point in target coordinates.
TPoint PictureToTarget(TPoint picture, const TRect& fitted, int source_width, int source_height);

}  // namespace qm::platform
