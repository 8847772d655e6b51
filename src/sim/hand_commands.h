#pragma once
// The commands a user types to civsim to work the radios by hand and see their state:
//   tune 10 +0.01      turn the knob of the radio at 10h up by 10 kHz
//   freq 20 435.0      set its frequency (MHz)
//   mode 10 USB [2]    set its mode (and filter 1 to 3)
//   channel 10 5       select memory channel 5
//   vfo 10 [A|B]       back to VFO mode
//   transceive 10 on   broadcast hand changes
//   state [10]         show the state (every radio when no address is given)
//   help
// A radio is named by its hex address (10, 0x10, 10h) or its model name (IC-275).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/bus.h"

namespace sim {

// Runs one command line on the bus and gives the text to show (lines ending in "\n"); refused
// commands give a line beginning "error: ".
std::string run_hand_command(Bus& bus, std::string_view line);

// The address that names a radio: one or two hex digits (with 0x or h), or a model name.
std::optional<std::uint8_t> parse_radio_name(std::string_view text);
// A frequency in MHz ("435.0", "+0.01", "-.0125") as whole hertz; nothing for anything else or
// for more than six decimals.
std::optional<std::int64_t> parse_megahertz(std::string_view text);

}  // namespace sim
