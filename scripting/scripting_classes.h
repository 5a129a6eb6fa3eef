#pragma once

#include <span>
#include <string_view>

namespace qm {

// Registers the scripting library's classes; safe to call more than once.
void RegisterScriptingClasses();

// The widget type strings RegisterScriptingClasses registers itself, in its order (the
// function and path classes have tables of their own).
std::span<const std::string_view> ScriptingClassNames();

}  // namespace qm
