#include "engine/core/abstract_object.h"
#include "scripting/scripting_classes.h"

int main() {
  qm::RegisterEngineClasses();
  qm::RegisterScriptingClasses();
  return 0;
}
