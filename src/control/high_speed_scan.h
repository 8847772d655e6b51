#pragma once
// The high-speed scan (menu 2 item 14): a software sweep of the radio addressed, from a left edge
// upwards by a step, back to the left edge at the right edge, until ESC.
//
// Principle of operation: the edges (MHz) and the step (kHz) are turned into hertz by the scan's
// text rules; each pass packs the scan digit string into a frame of command 00h and writes it
// straight to the serial port, with no pacing delay, no trace, no receive flush and no reply
// awaited; each write returns once the frame before has left, so the line's own speed sets the
// pace.  Row 2 shows the frequency being sent and the
// joystick's position.  A key pauses the sweep with a question on row 3: ESC returns to menu 2,
// any other key goes on; keys typed together count as one pause.

#include "civ/paced_link/link.h"
#include "civ/radio_profile.h"
#include "console/console.h"
#include "console/devices.h"

namespace control {

void run_high_speed_scan(console::Console& console, civ::Link& link, const civ::RadioProfile& radio,
                         console::Joystick& joystick);

}  // namespace control
