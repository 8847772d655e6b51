#pragma once
// The serial port on the simulated bus in real time, as `--simulate` uses it: it behaves like a
// UART on a CI-V line.
//
// Principle of operation: every call first runs the bus up to the real time, so replies arrive at
// their instants on the real clock.  A write puts its bytes on the line and sleeps for their line
// time; when it returns they have left and their echo is waiting.  A queued write puts its bytes
// behind those still on the line and sleeps only until the earlier ones have left.

#include <string>

#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/real_time_clock.h"
#include "sim/receive_buffer.h"

namespace sim {

class RealTimeSerialPort : public civ::SerialPort {
 public:
  // The bus must run on this clock's scheduler.
  RealTimeSerialPort(Bus& bus, RealTimeClock& clock,
                     std::string name = std::string(kControllerStation));
  ~RealTimeSerialPort() override;
  RealTimeSerialPort(const RealTimeSerialPort&) = delete;
  RealTimeSerialPort& operator=(const RealTimeSerialPort&) = delete;

  std::size_t waiting() override;
  civ::Bytes read(std::size_t n) override;
  bool write(const civ::Bytes& bytes) override;
  // Sleeps only until the bytes written before these have left.
  bool write_queued(const civ::Bytes& bytes) override;
  void discard() override;
  bool take_arrival_notice() override;
  std::int64_t now_nanos() override;
  // Sleeps from event to event of the bus until a byte has arrived or the instant has come.
  bool wait_for_arrival(std::int64_t until_nanos) override;

 private:
  Bus& bus_;
  RealTimeClock& clock_;
  StationId station_;
  ReceiveBuffer buffer_;
};

}  // namespace sim
