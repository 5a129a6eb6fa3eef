/*
 * Registers the object classes of five layers, then hands control to RunProgram and exits with 0
 * once that returns.
 */
#include "engine/core/abstract_object.h"
#include "engine/runtime/startup.h"
#include "puzzle/puzzle_classes.h"
#include "scripting/scripting_classes.h"
#include "shell/shell_classes.h"
#include "widgets/widget_classes.h"

int main() {
  // In layer order.
  qm::RegisterEngineClasses();
  qm::RegisterWidgetClasses();
  qm::RegisterShellClasses();
  qm::RegisterScriptingClasses();
  qm::RegisterPuzzleClasses();
  qm::RunProgram();
  return 0;
}
