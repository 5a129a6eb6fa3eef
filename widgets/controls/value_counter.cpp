/*
 * Moves a shown integer towards its target tick by tick, within a time budget and at no less than
 * a minimum rate.
 */
#include "widgets/controls/value_counter.h"

#include <cstdlib>

#include "widgets/core/widget_values.h"

namespace qm {

void TValueCounter::Advance(std::int32_t ms) {
  if (current_ == target_) return;
  const std::int64_t remaining = std::int64_t{budget_ms} - elapsed_;
  if (remaining < ms || remaining == 0) {
    current_ = target_;
    return;
  }
  const std::int64_t direction = current_ < target_ ? 1 : -1;
  // From 0 to 100 with 1000 ms left, a 100 ms tick gives 10; a minimum rate of 50 per second gives
  // 5, so 10 is added.
  const std::int64_t proportional = (std::int64_t{target_} - current_) * ms / remaining;
  const std::int64_t minimum = (std::int64_t{min_rate_per_second} * ms / 1000) * direction;
  const std::int64_t step = std::llabs(proportional) > std::llabs(minimum) ? proportional : minimum;
  std::int64_t next = current_ + step;
  if ((direction > 0 && next > target_) || (direction < 0 && next < target_)) next = target_;
  current_ = SaturateToInt(next);
  elapsed_ = SaturateToInt(std::int64_t{elapsed_} + ms);
}

}  // namespace qm
