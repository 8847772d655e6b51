/*
 * Runs the virtual clock's queue. Events are keyed by instant and a rising sequence number, so
 * advance_to takes them in time order, FIFO among equals, and sets the clock to each event's
 * instant before running it.
 */
#include "sim/virtual_clock.h"

#include <string>

namespace sim {

void VirtualClock::schedule_at(Nanos at, std::function<void()> event) {
  // An instant already past is moved to now, so no event lands behind the clock.
  if (at < now_) at = now_;
  events_.emplace(std::make_pair(at, sequence_++), std::move(event));
}

void VirtualClock::advance_to(Nanos t) {
  if (t > horizon_) {
    throw HorizonExceeded("virtual time passed its horizon of " +
                          std::to_string(horizon_ / kSecond) + " s: the flow waits for ever");
  }
  while (!events_.empty() && events_.begin()->first.first <= t) {
    // The event is taken out before it runs, so one it schedules, even at the same instant, lands
    // in the queue and runs in this loop if due by t.
    auto node = events_.extract(events_.begin());
    now_ = node.key().first;
    node.mapped()();
  }
  if (t > now_) now_ = t;
}

Nanos VirtualClock::next_event() const {
  return events_.empty() ? -1 : events_.begin()->first.first;
}

void VirtualClock::wait_ticks(long n) {
  if (n <= 0) return;
  // The target is the start of the tick n ticks on, not now plus n whole ticks. At 1.5 ticks, n =
  // 1 stops at 2 × kTickNanos, half a tick later.
  advance_to((static_cast<Nanos>(ticks()) + n) * kTickNanos);
}

}  // namespace sim
