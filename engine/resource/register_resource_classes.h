#pragma once

namespace qm {

// Registers the seven resource kinds under their type strings; safe to call more than once.
void RegisterResourceClasses();

}  // namespace qm
