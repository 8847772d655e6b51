#pragma once
// The serial port in virtual time: the program's controller on the simulated bus.
//
// Principle of operation: a write puts its bytes on the line at the line rate and advances the
// virtual clock until the last one has left, so the write step lasts the bytes' line time and the
// echo of the last byte has arrived when it ends; whatever fell due meanwhile (replies, faults,
// keystrokes) has run.  Every byte heard on the line waits in the receive buffer.

#include <string>

#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/receive_buffer.h"
#include "sim/virtual_clock.h"

namespace sim {

class VirtualSerialPort : public civ::SerialPort {
 public:
  // The bus must run on this clock.  The port's station is named after `name` on the line.
  VirtualSerialPort(Bus& bus, VirtualClock& clock,
                    std::string name = std::string(kControllerStation));
  ~VirtualSerialPort() override;
  VirtualSerialPort(const VirtualSerialPort&) = delete;
  VirtualSerialPort& operator=(const VirtualSerialPort&) = delete;

  std::size_t waiting() override { return buffer_.waiting(); }
  civ::Bytes read(std::size_t n) override { return buffer_.read(n); }
  bool write(const civ::Bytes& bytes) override;
  // Advances the clock only until the bytes written before these have left.
  bool write_queued(const civ::Bytes& bytes) override;
  void discard() override { buffer_.discard(); }
  bool take_arrival_notice() override { return buffer_.take_arrival_notice(); }
  std::int64_t now_nanos() override { return clock_.now(); }
  // Advances the clock from event to event until a byte has arrived or the instant has come.
  bool wait_for_arrival(std::int64_t until_nanos) override;

  // Fault: an unplugged adapter refuses writes and hears nothing.
  void set_unplugged(bool unplugged) { unplugged_ = unplugged; }
  std::string failure() override {
    return unplugged_ ? "the simulated adapter was unplugged" : std::string();
  }
  StationId station() const { return station_; }
  std::size_t dropped() const { return buffer_.dropped(); }

 private:
  Bus& bus_;
  VirtualClock& clock_;
  StationId station_;
  ReceiveBuffer buffer_;
  bool unplugged_ = false;
};

}  // namespace sim
