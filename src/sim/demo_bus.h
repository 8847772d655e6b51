#pragma once
// The demonstration bus of `--simulate` and `civsim`: one radio at every address of the radio
// model table, with some memory channels filled so that a first read shows something.  All of
// its content is in demo_bus.cpp.

#include <cstdint>

#include "sim/bus.h"
#include "sim/radio.h"

namespace sim {

// Adds a radio at every address of the radio model table, each with its demonstration channels.
void fill_demo_bus(Bus& bus);
// Fills the demonstration channels of the radio's address (none for an address without any).
void load_demo_channels(Radio& radio);

}  // namespace sim
