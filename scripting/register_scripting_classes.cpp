#include "scripting/scripting_classes.h"

namespace qm {

void RegisterScriptingClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
}

}  // namespace qm
