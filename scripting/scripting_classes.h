#pragma once

namespace qm {

// Registers the scripting library's classes; safe to call more than once.
void RegisterScriptingClasses();

}  // namespace qm
