#include "scripting/scripting_classes.h"

#include "scripting/functions/register_function_classes.h"
#include "scripting/paths/register_path_classes.h"

namespace qm {

void RegisterScriptingClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterFunctionClasses();
  RegisterPathClasses();
}

}  // namespace qm
