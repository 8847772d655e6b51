#pragma once
// The traits of a simulated radio: what its model answers and holds.
//
// Principle of operation: the simulated world keeps its own description of each radio, keyed by
// the CI-V address it leaves the factory with and written from how the radios behave, apart from
// what the program believes about them (so that a wrong belief shows in the tests): the IC-735
// sends 4-byte frequencies and a mode byte without filter byte, only some models know the memory
// clear command, the IC-R71A answers slowly, the IC-R9000 counts its channels from 0, and each
// model has its own modes, channels and bands.  Every radio keeps a shift with each channel;
// only a radio that reports it answers 0F alone (none of these models does).
// An address that no model has gets generic traits.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/radio_state.h"
#include "sim/virtual_clock.h"

namespace sim {

// A set of mode bytes: bit n stands for mode byte n.
using ModeSet = std::uint8_t;
constexpr ModeSet mode_bit(std::uint8_t mode) {
  return static_cast<ModeSet>(1u << mode);
}

// A range of frequencies the radio tunes, both ends included.
struct Band {
  std::int64_t low_hz;
  std::int64_t high_hz;
};

struct RadioTraits {
  std::string model_name;         // "IC-275"; empty for an address that no model has
  int first_channel = 1;          // the memory channels: first_channel to channel_count
  int channel_count = 99;         // the highest channel number
  int frequency_bytes = 5;        // reply and set-frequency length
  bool mode_has_filter = true;    // mode replies carry a filter byte after the mode byte
  bool has_memory_clear = false;  // command 0B is known
  // The radio's quirks, as the simulated world knows them, so that the program's beliefs about
  // them are held against something written apart (tests/unit/sim/model_tables_test.cpp).
  bool fm_is_one_mode_byte = false;    // FM and narrow FM are the one mode byte 05
  bool one_duplex_shift_code = false;  // both duplex shifts are one sub-command (0F 01)
  bool has_duplex = false;      // a repeater shift is taken for the shown channel (0F 10/11/12)
  bool reports_duplex = false;  // 0F alone is answered with the shown shift (0F 10/11/12)
  ModeSet modes = 0x7F;         // the modes it can be set to; every mode byte 00 to 06
  Nanos turn_around = 5 * kMillisecond;
  Setting power_on;                // both VFOs at power on
  std::span<const Band> coverage;  // the bands it tunes; empty for an address no model has
};

// The traits of the model at this address; generic traits (5-byte frequency, 99 channels) for an
// address that no model has.
RadioTraits traits_for_address(std::uint8_t address);

// The address of every model the simulated world knows, in the order of its table.
std::vector<std::uint8_t> model_addresses();
// The address of the model with this name ("IC-275", "ic275", "275"), or nothing.
std::optional<std::uint8_t> model_address_by_name(std::string_view name);

// True when the radio has this mode.
bool has_mode(const RadioTraits& traits, std::uint8_t mode);
// True when the radio has a memory channel of this number.
bool has_channel(const RadioTraits& traits, int number);
// True when the radio tunes this frequency; a radio without bands (no model) tunes any.
bool covers(const RadioTraits& traits, std::int64_t hertz);

}  // namespace sim
