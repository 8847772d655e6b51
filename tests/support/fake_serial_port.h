#pragma once
// FakeSerialPort: a scripted serial port in virtual time, for tests of the CI-V link.
//
// Principle of operation: bytes given to deliver_at() arrive in the receive buffer at their
// virtual instant, when the program's waits advance the clock past it; each arrival leaves a
// notice until taken.  Every write is recorded with its instant.  A write takes no virtual time;
// with the echo on its bytes come straight back, as the bus echo does, and a responder may answer
// each write by scheduling more arrivals.

#include <functional>
#include <utility>
#include <vector>

#include "port/serial_port.h"
#include "sim/virtual_clock.h"

namespace testing_support {

class FakeSerialPort : public civ::SerialPort {
 public:
  struct Written {
    sim::Nanos at;
    civ::Bytes bytes;
  };
  // Called after each write (and its echo) with the bytes written.
  using Responder = std::function<void(FakeSerialPort& port, const civ::Bytes& written)>;

  // The clock must outlive the port's scheduled arrivals: declare the port after the clock.
  explicit FakeSerialPort(sim::VirtualClock& clock) : clock_(clock) {}

  // Bytes that arrive at a virtual instant, or a delay from now.
  void deliver_at(sim::Nanos at, civ::Bytes bytes) {
    clock_.schedule_at(at, [this, bytes = std::move(bytes)] { arrive(bytes); });
  }
  void deliver_in(sim::Nanos delay, civ::Bytes bytes) {
    deliver_at(clock_.now() + delay, std::move(bytes));
  }
  // Bytes that arrive now.
  void arrive(const civ::Bytes& bytes) {
    std::size_t room = civ::kReceiveBufferLimit - buffer_.size();
    buffer_ += bytes.substr(0, room);
    arrived_ = true;
  }

  // The bus echo: every write comes straight back.
  void set_echo(bool on) { echo_ = on; }
  void set_responder(Responder responder) { responder_ = std::move(responder); }
  // Writes fail, as on a vanished device.
  void set_refuse_writes(bool refuse) { refuse_writes_ = refuse; }

  const std::vector<Written>& writes() const { return writes_; }
  sim::VirtualClock& clock() { return clock_; }

  // civ::SerialPort
  std::size_t waiting() override { return buffer_.size(); }
  civ::Bytes read(std::size_t n) override {
    civ::Bytes taken = buffer_.substr(0, n);
    buffer_.erase(0, taken.size());
    return taken;
  }
  bool write(const civ::Bytes& bytes) override {
    if (refuse_writes_) return false;
    writes_.push_back({clock_.now(), bytes});
    if (echo_) arrive(bytes);
    if (responder_) responder_(*this, bytes);
    return true;
  }
  void discard() override { buffer_.clear(); }
  bool take_arrival_notice() override { return std::exchange(arrived_, false); }
  std::int64_t now_nanos() override { return clock_.now(); }
  bool wait_for_arrival(std::int64_t until_nanos) override {
    while (buffer_.empty() && clock_.now() < until_nanos) {
      sim::Nanos next = clock_.next_event();
      clock_.advance_to(next < 0 || next > until_nanos ? until_nanos : next);
    }
    return !buffer_.empty();
  }

 private:
  sim::VirtualClock& clock_;
  civ::Bytes buffer_;
  bool arrived_ = false;
  bool echo_ = false;
  bool refuse_writes_ = false;
  Responder responder_;
  std::vector<Written> writes_;
};

}  // namespace testing_support
