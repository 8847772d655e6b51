#pragma once
// A simulated CI-V bus in virtual time for tests: the line, the program's serial port on it, and
// byte texts written as hex ("FE FE 10 E0 03 FD").

#include <cctype>
#include <string>
#include <string_view>

#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/line_log.h"
#include "sim/radio.h"
#include "sim/virtual_clock.h"
#include "sim/virtual_serial_port.h"

namespace testing_support {

// "FE FE 10 E0 03 FD" as bytes; blanks are ignored.
inline civ::Bytes hex_bytes(std::string_view text) {
  civ::Bytes bytes;
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

struct SimulatedBus {
  explicit SimulatedBus(int baud = 9600) : bus(clock, baud), port(bus, clock) {}

  // Writes the bytes, lets the line settle for `settle`, and gives everything received meanwhile
  // (the echo first), as hex.
  std::string exchange(std::string_view hex, sim::Nanos settle = 100 * sim::kMillisecond) {
    port.write(hex_bytes(hex));
    clock.advance_by(settle);
    return sim::hex_text(port.read(port.waiting()));
  }

  sim::VirtualClock clock;
  sim::Bus bus;
  sim::VirtualSerialPort port;
};

}  // namespace testing_support
