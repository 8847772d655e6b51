#pragma once
// The real clock tick: 18.2065 changes a second, counted from std::chrono::steady_clock.
// Waits sleep until the tick boundary; they never spin.

#include <chrono>

#include "console/devices.h"

namespace platform {

class SteadyTickClock : public console::Clock {
 public:
  // One tick: 65536 / 1193182 s, the PC timer's period.
  static constexpr std::chrono::nanoseconds kTick{54'925'494};

  SteadyTickClock() : start_(std::chrono::steady_clock::now()) {}
  long ticks() override;
  void wait_ticks(long n) override;
  // The instant a wait of n ticks begun now ends: the n-th tick boundary from now.
  std::chrono::steady_clock::time_point boundary_after(long n);

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
