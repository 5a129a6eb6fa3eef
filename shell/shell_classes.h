#pragma once

#include <span>
#include <string_view>

namespace qm {

// Registers the game shell's classes; safe to call more than once.
void RegisterShellClasses();

// The type strings RegisterShellClasses registers, in its order.
std::span<const std::string_view> ShellClassNames();

}  // namespace qm
