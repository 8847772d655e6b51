#pragma once
// Real time for the simulated bus: a virtual clock kept in step with the steady clock.
//
// Principle of operation: the bus schedules its events on the virtual clock; catching up advances
// it to the real time elapsed, which runs every event that fell due meanwhile at its own instant.
// Nothing runs between two catch-ups, so no thread is needed: whoever uses the bus catches up
// first, and the history comes out the same as if it had run all along.

#include <chrono>

#include "sim/virtual_clock.h"

namespace sim {

class RealTimeClock {
 public:
  RealTimeClock();

  Scheduler& scheduler() { return clock_; }
  // Real time since the clock was made, in nanoseconds.
  Nanos elapsed() const;
  // Runs every event due by now.
  void catch_up();
  // Runs every event due by now, but none after that instant.
  void catch_up_to(Nanos limit);
  // Sleeps until that instant (never spins), then catches up.
  void sleep_until(Nanos when);
  // The instant of the next scheduled event, or -1 when none is.
  Nanos next_event() const { return clock_.next_event(); }

 private:
  std::chrono::steady_clock::time_point start_;
  VirtualClock clock_;
};

}  // namespace sim
