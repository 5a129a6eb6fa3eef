/*
 * Turns a rate into whole particles with a carried fraction, and hands out an allowance that
 * shrinks with each claim until it is reset.
 */
#include "scripting/particles/particle_emission.h"

#include <algorithm>
#include <cmath>

namespace qm {

int TEmissionFraction::Take(double rate_per_second, int elapsed_ms) {
  if (!std::isfinite(rate_per_second) || rate_per_second < 0) return 0;
  const double total = rate_per_second * elapsed_ms / 1000.0 + carried_;
  if (!std::isfinite(total) || total < 0) {
    carried_ = 0.0f;
    return 0;
  }
  const double whole = std::trunc(total);
  // At 25 per second over 50 ms the total is 1.25: 1 is returned and 0.25 waits here.
  carried_ = static_cast<float>(total - whole);
  return static_cast<int>(std::min(whole, double{kMaxParticlesCreatedPerUpdate}));
}

int TCreationBudget::Claim(std::int64_t count) {
  const int granted = static_cast<int>(std::clamp<std::int64_t>(count, 0, left_));
  left_ -= granted;
  return granted;
}

}  // namespace qm
