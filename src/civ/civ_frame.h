#pragma once
// CivFrame: the frame fields that the next frame carries, and the frame built from them.
//
// Principle of operation: one set of fields lives for the whole run; each radio routine fills the
// ones it needs and the fields keep their values after a send, so a field left alone repeats what
// the previous frame carried.  On the wire a frame is FE FE, the radio's address, E0, the command,
// sub-command and data fields, and FD, with no checksum or escaping.

#include <cstdint>
#include <string>

#include "port/serial_port.h"

namespace civ {

// The fields a radio routine fills; the preamble, controller address and end byte never change.
struct CivFrame {
  Bytes command;
  Bytes sub_command;
  Bytes data;
};

// The most recent frame the transmitter built, and its trace name.
struct LastSent {
  Bytes frame;               // preamble to FD, without the trailing 0D; empty before the first send
  std::string command_name;  // kept from the previous frame when the command has no name
};

// A byte text of one byte.
inline Bytes one_byte(std::uint8_t byte) {
  return Bytes(1, static_cast<char>(byte));
}

// FE FE address E0 command sub-command data FD.
Bytes build_frame(const CivFrame& fields, std::uint8_t address);

}  // namespace civ
