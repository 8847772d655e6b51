#pragma once
// Every memory channel of a radio filled with its own values, for benchmarks and transfer tests.
//
// Principle of operation: the channels are dealt in turn to the radio's bands (to the frequencies
// its frequency frame can hold), and each band's share is spread evenly over it in whole
// kilohertz, plus a few hundred hertz that differ from channel to channel, so that every channel
// has a frequency of its own, with 1 Hz and 10 Hz digits that a reader must not drop.  Modes go
// round the radio's own modes (FM with the narrow filter as one more where the radio reports a
// filter) and the duplex goes round simplex, - and +.  The same radio always gets the same values.

#include "sim/radio.h"
#include "sim/radio_state.h"
#include "sim/radio_traits.h"

namespace sim {

// What channel `number` holds after fill_every_channel on a radio of these traits.
Setting filled_channel(const RadioTraits& traits, int number);
// Fills every channel the radio has, first to last, replacing what they held.
void fill_every_channel(Radio& radio);

}  // namespace sim
