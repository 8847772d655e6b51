#pragma once
// Two-radio tracking (menu 2 item 13): the PC does the job of a satellite tracking interface.
//
// Principle of operation: after the set-up, the loop polls radio 1 and then radio 2 with the
// frequency query, switching the radio profile's address before each exchange.  When a radio's
// reading differs from its last known value, the other radio is set to its own last known value
// plus or minus the change (forward or reverse) and read back, and one line shows both readings.
// Radio 1 is looked at first; a pass that follows it does not look at radio 2.  Any key ends the
// loop at the next pass, and so does Escape while a query waits.  A reading without a frequency
// (an empty memory channel) is no change, and a follower value at or below zero is not sent.
// Afterwards the profile holds the second radio's model and the address used last.

#include "control/radio_control.h"

namespace control {

void run_tracking(RadioControl& control);

}  // namespace control
