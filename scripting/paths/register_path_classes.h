#pragma once

namespace qm {

// Registers the path function types; safe to call more than once.
void RegisterPathClasses();

}  // namespace qm
