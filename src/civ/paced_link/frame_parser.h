#pragma once
// The frame parser: finds a reply frame byte by byte and collects its data.
//
// Principle of operation: two FE bytes open a frame (other bytes before the second FE are passed
// over); then the controller address E0, the radio's address and the command just sent must follow
// in turn, or the parser starts over.  Data bytes are collected until FD, which completes the
// frame.  The parser's place lives in the receive state, so a frame may be split across passes.

#include <cstdint>
#include <string_view>

#include "civ/paced_link/receive_state.h"

namespace civ {

// The reply data never grows beyond this, whatever the line carries.
inline constexpr std::size_t kReplyDataLimit = kReceiveBufferLimit;

// What a matching reply frame carries in its address and command positions.
struct ReplyMatch {
  std::uint8_t radio_address;  // the source: the radio the program talks to
  const Bytes& command_field;  // the command of the query just sent, compared as a whole field
};

// Feeds every byte, first to last, to the frame parser.
void feed_frame_parser(ReceiveState& state, std::string_view bytes, const ReplyMatch& match);

}  // namespace civ
