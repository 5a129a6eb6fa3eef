#pragma once

namespace qm {

// Registers the puzzle library's classes; safe to call more than once.
void RegisterPuzzleClasses();

}  // namespace qm
