/*
 * Reads the steady clock, which changes to the system's date do not move, and keeps the low 32
 * bits of its milliseconds.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace qm::platform {

std::uint32_t TSystemClock::Milliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void TSystemClock::Sleep(std::uint32_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace qm::platform
