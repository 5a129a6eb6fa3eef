#include "engine/core/abstract_object.h"
#include "engine/surface/surface_classes.h"

namespace qm {

void RegisterEngineClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterSurfaceClasses();
}

}  // namespace qm
