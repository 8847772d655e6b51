#pragma once
// The traits of a simulated radio: what its model answers and holds.
//
// Principle of operation: the address names the model through the program's radio model table
// (which gives the channel count); a second table here adds how the model speaks: the IC-735 sends
// 4-byte frequencies and a mode byte without filter byte, only some models know the memory clear
// command, the IC-R71A answers slowly, and each model has its own set of modes.  An address that
// no model has gets generic traits.

#include <cstdint>
#include <string>

#include "sim/radio_state.h"
#include "sim/virtual_clock.h"

namespace sim {

// A set of mode bytes: bit n stands for mode byte n.
using ModeSet = std::uint8_t;
constexpr ModeSet mode_bit(std::uint8_t mode) {
  return static_cast<ModeSet>(1u << mode);
}

struct RadioTraits {
  std::string model_name;         // "IC-275"; empty for an address that no model has
  int channel_count = 99;         // channels 1 to channel_count
  int frequency_bytes = 5;        // reply and set-frequency length
  bool mode_has_filter = true;    // mode replies carry a filter byte after the mode byte
  bool has_memory_clear = false;  // command 0B is known
  ModeSet modes = 0x7F;           // the modes it can be set to; every mode byte 00 to 06
  Nanos turn_around = 5 * kMillisecond;
  Setting power_on;  // both VFOs at power on
};

// The traits of the model at this address; generic traits (5-byte frequency, 99 channels) for an
// address that no model has.
RadioTraits traits_for_address(std::uint8_t address);

// True when the radio has this mode.
bool has_mode(const RadioTraits& traits, std::uint8_t mode);

}  // namespace sim
