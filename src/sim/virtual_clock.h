#pragma once
// Virtual time: a clock whose waits advance it and run what fell due meanwhile.
//
// Principle of operation: events are callbacks scheduled at instants in nanoseconds.  Advancing the
// clock runs every event due up to the new instant in time order (FIFO among equals), so the
// simulated bus, the keystroke script and the program make one deterministic world.  A horizon
// stops a flow that would wait for ever (a silent radio with no Escape scripted).

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include "console/devices.h"

namespace sim {

using Nanos = std::int64_t;

inline constexpr Nanos kMicrosecond = 1'000;
inline constexpr Nanos kMillisecond = 1'000'000;
inline constexpr Nanos kSecond = 1'000'000'000;
// One clock tick: 65536 / 1193182 s, the PC timer's 18.2065 Hz.
inline constexpr Nanos kTickNanos = 54'925'494;

// What the simulated bus needs of time, in virtual time and in real time alike.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual Nanos now() const = 0;
  virtual void schedule_at(Nanos at, std::function<void()> event) = 0;
};

class HorizonExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VirtualClock : public Scheduler, public console::Clock {
 public:
  Nanos now() const override { return now_; }
  void schedule_at(Nanos at, std::function<void()> event) override;
  // Runs every event due up to t, then stands at t.
  void advance_to(Nanos t);
  void advance_by(Nanos d) { advance_to(now_ + d); }
  // The instant of the next scheduled event, or -1 when none is.
  Nanos next_event() const;
  // Advancing past this instant throws HorizonExceeded.
  void set_horizon(Nanos horizon) { horizon_ = horizon; }

  // console::Clock
  long ticks() override { return static_cast<long>(now_ / kTickNanos); }
  void wait_ticks(long n) override;

 private:
  Nanos now_ = 0;
  Nanos horizon_ = 3600 * kSecond;
  std::uint64_t sequence_ = 0;
  std::multimap<std::pair<Nanos, std::uint64_t>, std::function<void()>> events_;
};

}  // namespace sim
