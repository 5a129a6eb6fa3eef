#pragma once

namespace qm {

// Registers the surface classes with the class registry; safe to call more than once.
void RegisterSurfaceClasses();

}  // namespace qm
