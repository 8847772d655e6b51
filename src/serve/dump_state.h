#pragma once
// The state dump a Hamlib network client reads when it opens (\dump_state): what the served
// radio can tune and do, written from the radio table in the layout Hamlib 4.5's network backend
// parses and later releases accept.
//
// Principle of operation: receive ranges are the radio's bands with its modes; a transceiver's
// transmit ranges are the same bands without wide FM; the filters list each mode's normal
// passband.  The key=value part says the client may set and read the VFO, that frequency and mode
// need no VFO switch (so a client opening never swaps the radio's VFO), and which model it is.

#include <string>

#include "civ/radio_models.h"

namespace serve {

// keys_transmitter: the server can key the transmitter (by the radio's command or a modem line).
std::string dump_state(const civ::RadioModel& model, bool keys_transmitter);

}  // namespace serve
