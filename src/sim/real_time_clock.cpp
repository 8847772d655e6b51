/*
 * Keeps a VirtualClock in step with std::chrono::steady_clock, measured from construction. Each
 * catch-up moves the virtual clock forward to the real time elapsed, and sleep_until sleeps on the
 * steady clock before catching up.
 */
#include "sim/real_time_clock.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace sim {

RealTimeClock::RealTimeClock() : start_(std::chrono::steady_clock::now()) {
  clock_.set_horizon(std::numeric_limits<Nanos>::max());
}

Nanos RealTimeClock::elapsed() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              start_)
      .count();
}

void RealTimeClock::catch_up() {
  Nanos now = elapsed();
  // Only moves forward; if the virtual clock already stands later, it is left there.
  if (now > clock_.now()) clock_.advance_to(now);
}

void RealTimeClock::catch_up_to(Nanos limit) {
  // E.g. with 12 ms elapsed and a 10 ms limit, the clock advances only to 10 ms, and events after
  // 10 ms stay unrun.
  Nanos now = std::min(elapsed(), limit);
  if (now > clock_.now()) clock_.advance_to(now);
}

void RealTimeClock::sleep_until(Nanos when) {
  std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(when));
  // For an instant already past, the sleep returns at once, and the catch-up then runs whatever
  // fell due.
  catch_up();
}

}  // namespace sim
