/*
 * Gives the `--simulate` program its serial ports. The constructor builds one bus on the real-time
 * clock's scheduler at 9600 baud, caps its line log and puts the demonstration radios on it. Each
 * open checks the port number and speed and catches the clock up. It then sets the whole bus to
 * the chosen speed and returns a RealTimeSerialPort on that shared bus and clock. A refused open
 * writes its reason into `error` and returns a null port.
 */
#include "sim/simulated_ports.h"

#include "sim/demo_bus.h"
#include "sim/real_time_serial_port.h"

namespace sim {

namespace {

constexpr int kDefaultBaud = 9600;
// Keeps the line log of a long session small.
constexpr std::size_t kLineLogLimit = 10'000;

bool supported_speed(int speed) {
  return speed == 1200 || speed == 9600 || speed == 19200;
}

}  // namespace

// The bus is built from clock_'s scheduler, so clock_ must be declared, and thus built, before
// bus_.
SimulatedPorts::SimulatedPorts() : bus_(clock_.scheduler(), kDefaultBaud) {
  bus_.log().set_limit(kLineLogLimit);
  fill_demo_bus(bus_);
}

std::unique_ptr<civ::SerialPort> SimulatedPorts::open(const civ::LinkSettings& settings,
                                                      std::string& error) {
  // Only COM1 and COM2 exist; port 3, for example, is refused here before any speed is checked.
  if (settings.port_number != 1 && settings.port_number != 2) {
    error = "cannot open " + civ::port_open_text(settings) + ": no such port on the simulated bus";
    return nullptr;
  }
  if (!supported_speed(settings.speed)) {
    error = "cannot open " + civ::port_open_text(settings) +
            ": the simulated bus runs at 1200, 9600 or 19200 baud";
    return nullptr;
  }
  // The clock is caught up before the speed changes, so what fell due by now is run before the
  // bus's baud is set.
  clock_.catch_up();
  bus_.set_baud(settings.speed);
  return std::make_unique<RealTimeSerialPort>(bus_, clock_);
}

}  // namespace sim
