#pragma once

// The arithmetic of a steady particle stream: a rate from data turned into whole particles
// per update, with the fraction carried on, and the cap on what one update may create.

#include <cstdint>

namespace qm {

// No update creates more particles than this, whatever the data ask for, so a damaged rate
// or burst cannot stall a frame.
inline constexpr int kMaxParticlesCreatedPerUpdate = 4096;

class TEmissionFraction {
 public:
  // The whole particles that RatePerSecond over Ms gives together with the carried
  // fraction; the rest is carried. A rate that is no finite number or is below 0 gives
  // none and leaves the fraction alone; at most kMaxParticlesCreatedPerUpdate, the excess
  // dropped.
  int Take(double rate_per_second, int elapsed_ms);
  float Carried() const { return carried_; }
  void Reset() { carried_ = 0.0f; }

 private:
  float carried_ = 0.0f;
};

// How many of the particles asked for one update still allows.
class TCreationBudget {
 public:
  void Reset() { left_ = kMaxParticlesCreatedPerUpdate; }
  // Count limited to what is left (none for a negative count), which is then used up.
  int Claim(std::int64_t count);
  bool Spent() const { return left_ <= 0; }

 private:
  int left_ = kMaxParticlesCreatedPerUpdate;
};

}  // namespace qm
