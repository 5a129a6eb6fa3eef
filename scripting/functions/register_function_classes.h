#pragma once

namespace qm {

// Registers the function types; safe to call more than once.
void RegisterFunctionClasses();

}  // namespace qm
