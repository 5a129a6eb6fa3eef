#pragma once

namespace qm {

// Registers the game shell's classes; safe to call more than once.
void RegisterShellClasses();

}  // namespace qm
