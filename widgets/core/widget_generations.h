#pragma once

// Counters that every widget tree moves on, read by the per-frame passes to know when a
// cached answer still holds.

#include <cstdint>

namespace qm {

namespace widget_generations {
inline std::uint64_t tree = 1;
inline std::uint64_t z = 1;
}  // namespace widget_generations

// Counts every change to the shape of any widget tree (an owner set or dropped, a child
// added, removed or renamed). Cached path lookups are redone when it has moved on.
inline std::uint64_t WidgetTreeGeneration() { return widget_generations::tree; }
inline void BumpWidgetTreeGeneration() { ++widget_generations::tree; }
// Counts every change of any widget's z, so that a list whose order nothing can have broken
// skips its sorting pass.
inline std::uint64_t WidgetZGeneration() { return widget_generations::z; }
inline void BumpWidgetZGeneration() { ++widget_generations::z; }

}  // namespace qm
