#include "engine/core/abstract_object.h"

namespace qm {

void RegisterEngineClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
}

}  // namespace qm
