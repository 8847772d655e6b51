#pragma once
// A radio's receiver: bytes heard on the line in, whole frames out.
//
// Principle of operation: two FE bytes open a frame (further FE bytes before the addresses are
// taken as part of the preamble; an FE inside a frame starts a new one); the bytes up to FD are
// the destination, the source, the command and the data.  A jam code or an over-long frame throws
// the frame away; bytes outside a frame (the controller's 0D, noise) are passed over.

#include <cstdint>
#include <optional>

#include "port/serial_port.h"

namespace sim {

struct Frame {
  std::uint8_t to = 0;
  std::uint8_t from = 0;
  std::uint8_t command = 0;
  civ::Bytes data;  // the sub-command and the data
};

// Longest frame body (addresses, command and data) taken; longer ones are noise.
inline constexpr std::size_t kMaxFrameBody = 32;

class FrameAssembler {
 public:
  // Takes one byte; gives the frame that this byte completes.
  std::optional<Frame> take(std::uint8_t byte);

 private:
  void reset();

  int preamble_ = 0;
  civ::Bytes body_;
};

}  // namespace sim
