#pragma once
// Faults a simulated radio can be given, each off by default.

#include <cstdint>

#include "port/serial_port.h"
#include "sim/virtual_clock.h"

namespace sim {

// What a radio does with a command it does not know: many old radios stay silent.
enum class UnknownCommandReply { kRefuse, kSilence };

struct RadioFaults {
  bool silent = false;                    // obeys what it hears but never sends a byte
  Nanos late_by = 0;                      // added to the turn-around of every reply
  int lose_every_nth_byte = 0;            // every nth byte it sends never reaches the line
  civ::Bytes garbage_before_reply;        // sent in front of every reply
  bool refuse_everything = false;         // answers FA to every frame and does nothing
  bool answer_every_other_frame = false;  // obeys every frame, answers only the 1st, 3rd, 5th ...
  UnknownCommandReply unknown_commands = UnknownCommandReply::kRefuse;
};

}  // namespace sim
