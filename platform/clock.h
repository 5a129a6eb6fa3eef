#pragma once

#include <cstdint>

namespace qm::platform {

// Milliseconds that wrap around at 2^32, a sleep, and the timer-period requests.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::uint32_t Milliseconds() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
  virtual void BeginTimerPeriod(std::uint32_t ms) = 0;
  virtual void EndTimerPeriod(std::uint32_t ms) = 0;
};

// The monotonic system clock. Sleeps here are already accurate to well under a millisecond,
// so the timer-period requests change nothing.
class TSystemClock : public IClock {
 public:
  std::uint32_t Milliseconds() override;
  void Sleep(std::uint32_t ms) override;
  void BeginTimerPeriod(std::uint32_t) override {}
  void EndTimerPeriod(std::uint32_t) override {}
};

}  // namespace qm::platform
