#pragma once

// A shown integer that counts towards its target over time: the number label, the animated
// bar and the digit timer's jumps move this way.

#include <cstdint>

namespace qm {

// Each tick adds the larger (by size) of a step that spends the rest of the time budget
// evenly and the minimum rate's step; the minimum step on a tie. It never overshoots, and
// it jumps to the target when the rest of the budget is 0 or shorter than the tick.
class TValueCounter {
 public:
  std::int32_t Target() const { return target_; }
  std::int32_t Current() const { return current_; }
  bool Complete() const { return current_ == target_; }

  // A new target; the time budget starts again from now.
  void SetTarget(std::int32_t target) { target_ = target; elapsed_ = 0; }
  void SetCurrent(std::int32_t current) { current_ = current; }
  void JumpToTarget() { current_ = target_; }

  std::int32_t budget_ms = 0;
  std::int32_t min_rate_per_second = 0;

  // One tick of Ms towards the target; nothing when it is reached already.
  void Advance(std::int32_t ms);

 private:
  std::int32_t target_ = 0;
  std::int32_t current_ = 0;
  std::int32_t elapsed_ = 0;
};

}  // namespace qm
