#pragma once
// The serial ports of `--simulate`: COM1 and COM2 both lead to one simulated bus in real time,
// with the demonstration radios on it.
//
// Principle of operation: the bus runs on a real-time clock that every port call catches up, so
// no thread is needed.  Opening a port sets the bus to the chosen speed, as if every radio had
// been set to it.  The ports must not outlive the opener.

#include <memory>
#include <string>

#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/real_time_clock.h"

namespace sim {

class SimulatedPorts : public civ::SerialPortOpener {
 public:
  SimulatedPorts();
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override;
  Bus& bus() { return bus_; }

 private:
  RealTimeClock clock_;
  Bus bus_;
};

}  // namespace sim
