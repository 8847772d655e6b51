/*
 * Counts whole ticks since construction, and sleeps until absolute tick boundaries measured from
 * start_, so waits do not drift.
 */
#include "platform/steady_clock.h"

#include <thread>

namespace platform {

long SteadyTickClock::ticks() {
  return static_cast<long>((std::chrono::steady_clock::now() - start_) / kTick);
}

void SteadyTickClock::wait_ticks(long n) {
  if (n <= 0) return;
  std::this_thread::sleep_until(boundary_after(n));
}

std::chrono::steady_clock::time_point SteadyTickClock::boundary_after(long n) {
  // For example, 2.5 ticks after start, ticks() is 2, so a wait of 1 tick ends at boundary 3, half
  // a tick from now.
  return start_ + kTick * (ticks() + n);
}

}  // namespace platform
