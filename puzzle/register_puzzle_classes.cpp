#include "puzzle/puzzle_classes.h"

namespace qm {

void RegisterPuzzleClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
}

}  // namespace qm
