#pragma once
// Menu 2, the radio control menu (main-menu item 10): direct operations on the radio addressed.
//
// Principle of operation: the menu is drawn from the top with the present-frequency header
// recomputed from the program's current texts, the entry is rounded to a whole number (halves to
// even), items 1 to 14 run and return here, anything else draws the menu again, and an empty
// entry returns to the main menu.  The items that change the radio only send frames; none reads a
// reply.  Escape while a query of items 1 or 2 waits leaves as civ::QueryAbandoned.

#include <string>

#include "civ/paced_link/link.h"
#include "control/radio_control.h"

namespace control {

// Runs menu 2 until an empty entry at its prompt.
void run_menu_two(RadioControl& control);

// "PRESENT FREQUENCY = 145.5 Mhz, MODE = FM, BANDWIDTH = WIDE": NARROW for the bandwidth code 00h.
std::string menu_two_header(const civ::RadioReading& current);

}  // namespace control
