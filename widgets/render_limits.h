#pragma once

// How large a surface the widgets make for themselves (caches, render surfaces), per side:
// beyond it they draw nothing, as images larger than this do not load.

namespace qm {

inline constexpr int kMaxRenderSide = 16384;

}  // namespace qm
