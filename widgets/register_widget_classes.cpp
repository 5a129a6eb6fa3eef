#include "widgets/widget_classes.h"

namespace qm {

void RegisterWidgetClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
}

}  // namespace qm
