#pragma once
// The radio's modes as Hamlib names them: the name a client sends and reads, its bit in Hamlib's
// mode masks (the state dump), and the passband Hamlib takes as the mode's normal one.
//
// Principle of operation: one table maps each of the program's mode texts to Hamlib's name; narrow
// FM is Hamlib's FM with a narrower passband.  A mode text with no row (SSB on a radio that
// reports it without a side) has no Hamlib name, and a get of it is "not available".

#include <cstdint>
#include <string_view>

#include "civ/radio_models.h"

namespace serve {

struct HamlibMode {
  std::string_view hamlib_name;  // "USB"
  std::string_view mode_text;    // the program's mode text: "USB", "FMn"
  std::uint64_t bit;             // Hamlib's RIG_MODE_ bit
  long passband_hz;              // the passband reported for it, the normal one for the mode
};

// The row of a Hamlib mode name (case as Hamlib writes it), or nullptr.
const HamlibMode* hamlib_mode_named(std::string_view hamlib_name);
// The row of one of the program's mode texts, or nullptr.
const HamlibMode* hamlib_mode_for_text(std::string_view mode_text);
// The OR of the bits of every mode the radio can be set to.
std::uint64_t hamlib_mode_bits(const civ::RadioModel& model);

}  // namespace serve
