/*
 * Connects the SerialPort interface to a station on the simulated bus. Bytes the bus delivers to
 * the station go into a ReceiveBuffer through the attach callback. Each call catches the clock up
 * before touching the bus or the buffer.
 */
#include "sim/real_time_serial_port.h"

namespace sim {

RealTimeSerialPort::RealTimeSerialPort(Bus& bus, RealTimeClock& clock, std::string name)
    : bus_(bus), clock_(clock) {
  // Catching up first makes the station join the bus at the current real time.
  clock_.catch_up();
  station_ = bus_.attach(std::move(name), [this](const HeardByte& heard) {
    buffer_.arrive(static_cast<char>(heard.value));
  });
}

RealTimeSerialPort::~RealTimeSerialPort() {
  // The attach callback captures this, so the station must be detached before the port is
  // destroyed.
  bus_.detach(station_);
}

std::size_t RealTimeSerialPort::waiting() {
  clock_.catch_up();
  return buffer_.waiting();
}

civ::Bytes RealTimeSerialPort::read(std::size_t n) {
  clock_.catch_up();
  return buffer_.read(n);
}

bool RealTimeSerialPort::write(const civ::Bytes& bytes) {
  clock_.catch_up();
  // send returns the instant the bytes finish on the line, and sleeping until then makes write
  // return only after they have left.
  clock_.sleep_until(bus_.send(station_, bytes));
  return true;
}

bool RealTimeSerialPort::write_queued(const civ::Bytes& bytes) {
  clock_.catch_up();
  // Read before send, so this is the end of the bytes already on the line, not of these ones.
  Nanos earlier_bytes_end = bus_.transmit_end(station_);
  bus_.send(station_, bytes);
  if (earlier_bytes_end > clock_.scheduler().now()) clock_.sleep_until(earlier_bytes_end);
  return true;
}

void RealTimeSerialPort::discard() {
  clock_.catch_up();
  buffer_.discard();
}

bool RealTimeSerialPort::take_arrival_notice() {
  clock_.catch_up();
  return buffer_.take_arrival_notice();
}

std::int64_t RealTimeSerialPort::now_nanos() {
  // Read straight from the steady clock, without catching up.
  return clock_.elapsed();
}

bool RealTimeSerialPort::wait_for_arrival(std::int64_t until_nanos) {
  clock_.catch_up();
  while (buffer_.waiting() == 0 && clock_.elapsed() < until_nanos) {
    Nanos next = clock_.next_event();
    // With no event (-1), or one after the deadline, it sleeps to the deadline; otherwise it
    // sleeps to the event. E.g. an event at 3 ms with a 10 ms deadline sleeps to 3 ms, runs the
    // event and checks again.
    clock_.sleep_until(next < 0 || next > until_nanos ? until_nanos : next);
  }
  return buffer_.waiting() > 0;
}

}  // namespace sim
