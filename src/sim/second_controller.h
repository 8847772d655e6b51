#pragma once
// A second controller on the bus: a fault source that sends frames at set instants without
// listening first, so its frames can collide with the program's.
//
// Principle of operation: like a real CI-V station it checks the echo of its own bytes; when one
// comes back garbled it stops and sends the jam code FC FC FC.  Radios answer its frames (to its
// own address), so the program also hears replies it did not ask for.

#include <cstdint>

#include "port/serial_port.h"
#include "sim/bus.h"

namespace sim {

class SecondController {
 public:
  SecondController(Bus& bus, std::uint8_t address);
  std::uint8_t address() const { return address_; }
  // The station's name on the line: "controller E1".
  const std::string& name() const;

  // Sends these bytes at that instant, whatever the line carries then.
  void send_at(Nanos when, civ::Bytes bytes);
  // Sends FE FE <to> <own address> <command and data> FD at that instant.
  void send_frame_at(Nanos when, std::uint8_t to, const civ::Bytes& command_and_data);
  // How many of its frames were cut short by a collision.
  int collisions() const { return collisions_; }

 private:
  Bus& bus_;
  std::uint8_t address_;
  StationId station_;
  int collisions_ = 0;
};

}  // namespace sim
