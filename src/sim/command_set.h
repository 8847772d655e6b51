#pragma once
// The radio's side of the CI-V command set: what a radio does with one frame addressed to it and
// what it answers.
//
// Principle of operation: the frame's command and its data (sub-command included) act on the
// radio's state as the radio maker's command set describes; the answer is the body of the reply
// frame (its command byte and data), nothing for the commands obeyed without a reply, or the note
// that the command is unknown to this radio (answered with FA or not at all, as the radio is set).

#include <cstdint>

#include "port/serial_port.h"
#include "sim/radio_state.h"
#include "sim/radio_traits.h"

namespace sim {

struct Answer {
  enum class Kind { kNone, kReply, kUnknownCommand };
  Kind kind = Kind::kNone;
  civ::Bytes body;  // for kReply: the reply's command byte and data
};

// Acts on one frame addressed to the radio and gives its answer.
Answer answer_command(RadioState& state, const RadioTraits& traits, std::uint8_t command,
                      const civ::Bytes& data);

}  // namespace sim
