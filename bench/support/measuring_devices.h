#pragma once
// Devices for real-time benchmarks that account for the time the program itself calls for: the
// tick waits it asks (from the call to the tick boundary it waits for) and the line time of the
// bytes it writes.  Whatever the wall time adds on top is the program's own overhead.

#include <chrono>
#include <cstdint>

#include "platform/steady_clock.h"
#include "port/serial_port.h"

namespace bench_support {

using SteadyClock = std::chrono::steady_clock;

// The program's own tick clock, counting what each wait calls for.
class MeasuringTickClock : public platform::SteadyTickClock {
 public:
  void wait_ticks(long n) override {
    if (n <= 0) return;
    called_for += boundary_after(n) - SteadyClock::now();
    platform::SteadyTickClock::wait_ticks(n);
  }
  std::chrono::nanoseconds called_for{0};
};

class MeasuringPort : public civ::SerialPort {
 public:
  MeasuringPort(civ::SerialPort& inner, int baud) : inner_(inner), baud_(baud) {}
  std::size_t waiting() override { return inner_.waiting(); }
  civ::Bytes read(std::size_t n) override { return inner_.read(n); }
  bool write(const civ::Bytes& bytes) override {
    count(bytes);
    return inner_.write(bytes);
  }
  bool write_queued(const civ::Bytes& bytes) override {
    count(bytes);
    return inner_.write_queued(bytes);
  }
  void discard() override { inner_.discard(); }
  bool take_arrival_notice() override { return inner_.take_arrival_notice(); }
  std::int64_t now_nanos() override { return inner_.now_nanos(); }
  bool wait_for_arrival(std::int64_t until_nanos) override {
    return inner_.wait_for_arrival(until_nanos);
  }

  std::chrono::nanoseconds line_time{0};
  int frames = 0;

 private:
  void count(const civ::Bytes& bytes) {
    line_time += std::chrono::nanoseconds(static_cast<std::int64_t>(bytes.size()) * 10 *
                                          1'000'000'000LL / baud_);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFE') ++frames;
  }

  civ::SerialPort& inner_;
  int baud_;
};

}  // namespace bench_support
