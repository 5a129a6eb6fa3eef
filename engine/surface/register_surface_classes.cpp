#include "engine/core/abstract_object.h"
#include "engine/surface/surface.h"
#include "engine/surface/surface_classes.h"

namespace qm {

void RegisterSurfaceClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TSurface>("Surface");
}

}  // namespace qm
