/*
 * Puts the program's port on the simulated bus in virtual time. The constructor attaches a station
 * whose bytes go into the receive buffer, and the destructor detaches it. Writes and waits drive
 * the clock forward, so replies and other events fall due during them.
 */
#include "sim/virtual_serial_port.h"

namespace sim {

VirtualSerialPort::VirtualSerialPort(Bus& bus, VirtualClock& clock, std::string name)
    : bus_(bus), clock_(clock) {
  // The callback holds `this`; the destructor's detach keeps the bus from calling it on a dead
  // port. An unplugged port drops what it hears.
  station_ = bus_.attach(std::move(name), [this](const HeardByte& heard) {
    if (!unplugged_) buffer_.arrive(static_cast<char>(heard.value));
  });
}

VirtualSerialPort::~VirtualSerialPort() {
  bus_.detach(station_);
}

bool VirtualSerialPort::write(const civ::Bytes& bytes) {
  if (unplugged_) return false;
  // The bus's return value is used as the instant the bytes' line time ends; the clock runs to it.
  clock_.advance_to(bus_.send(station_, bytes));
  return true;
}

bool VirtualSerialPort::write_queued(const civ::Bytes& bytes) {
  if (unplugged_) return false;
  // This is read before the new bytes are queued, so it is the end of the earlier bytes only.
  Nanos earlier_bytes_end = bus_.transmit_end(station_);
  bus_.send(station_, bytes);
  if (earlier_bytes_end > clock_.now()) clock_.advance_to(earlier_bytes_end);
  return true;
}

bool VirtualSerialPort::wait_for_arrival(std::int64_t until_nanos) {
  while (!unplugged_ && buffer_.waiting() == 0 && clock_.now() < until_nanos) {
    Nanos next = clock_.next_event();
    // The clock jumps to the next event or the deadline, whichever comes first. A next_event of -1
    // means none, so it goes straight to the deadline.
    clock_.advance_to(next < 0 || next > until_nanos ? until_nanos : next);
  }
  return buffer_.waiting() > 0;
}

}  // namespace sim
