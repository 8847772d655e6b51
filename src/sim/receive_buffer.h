#pragma once
// A simulated port's receive buffer: bytes heard on the line wait here until read.
//
// Principle of operation: like a UART's buffer it holds at most civ::kReceiveBufferLimit bytes
// and drops further arrivals (an overrun); every arrival, kept or not, leaves an arrival notice
// that the reader takes.

#include <cstddef>
#include <deque>

#include "port/serial_port.h"

namespace sim {

class ReceiveBuffer {
 public:
  void arrive(char byte);
  std::size_t waiting() const { return bytes_.size(); }
  civ::Bytes read(std::size_t n);
  void discard() { bytes_.clear(); }
  bool take_arrival_notice();
  // Bytes dropped because the buffer was full.
  std::size_t dropped() const { return dropped_; }

 private:
  std::deque<char> bytes_;
  bool arrived_ = false;
  std::size_t dropped_ = 0;
};

}  // namespace sim
