#include "engine/core/abstract_object.h"
#include "engine/runtime/startup.h"
#include "scripting/scripting_classes.h"

int main() {
  qm::RegisterEngineClasses();
  qm::RegisterScriptingClasses();
  qm::RunProgram();
  return 0;
}
