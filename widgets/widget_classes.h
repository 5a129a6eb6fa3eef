#pragma once

namespace qm {

// Registers the widget toolkit's classes; safe to call more than once.
void RegisterWidgetClasses();

}  // namespace qm
