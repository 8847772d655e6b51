/*
 * Turns a stream of line bytes into frames one byte at a time: preamble_ counts up to two FE
 * bytes, body_ collects what follows up to FD, and the first three body bytes become the addresses
 * and the command.
 */
#include "sim/frame_assembler.h"

#include "port/frame_bytes.h"
#include "sim/civ_commands.h"

namespace sim {

void FrameAssembler::reset() {
  preamble_ = 0;
  body_.clear();
}

std::optional<Frame> FrameAssembler::take(std::uint8_t byte) {
  if (byte == civ::kPreamble) {
    if (!body_.empty()) reset();
    if (preamble_ < 2) ++preamble_;
    return std::nullopt;
  }
  if (byte == kJam || preamble_ < 2) {
    reset();
    return std::nullopt;
  }
  if (byte != civ::kEndOfMessage) {
    body_ += static_cast<char>(byte);
    if (body_.size() > kMaxFrameBody) reset();
    return std::nullopt;
  }
  std::optional<Frame> frame;
  // A body of fewer than three bytes gives no frame, but the assembler is still reset for the next
  // one.
  if (body_.size() >= 3) {
    frame = Frame{static_cast<std::uint8_t>(body_[0]), static_cast<std::uint8_t>(body_[1]),
                  static_cast<std::uint8_t>(body_[2]), body_.substr(3)};
  }
  reset();
  return frame;
}

}  // namespace sim
