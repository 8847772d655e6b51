#include "platform/steady_clock.h"

#include <thread>

namespace platform {

long SteadyTickClock::ticks() {
  return static_cast<long>((std::chrono::steady_clock::now() - start_) / kTick);
}

void SteadyTickClock::wait_ticks(long n) {
  if (n <= 0) return;
  auto boundary = start_ + kTick * (ticks() + n);
  std::this_thread::sleep_until(boundary);
}

}  // namespace platform
