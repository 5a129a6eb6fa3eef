#include "shell/shell_classes.h"

namespace qm {

void RegisterShellClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
}

}  // namespace qm
