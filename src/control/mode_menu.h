#pragma once
// Item 1 of menu 2, set mode: the mode sub-menu.
//
// Principle of operation: the radio's mode is read first; then every entry at the sub-menu sends
// one set-mode command: "1" to "8" choose a mode, any other entry re-sends the current mode.  "0"
// returns to menu 2 right after its command; an empty entry returns after the sub-menu has been
// shown once more.

#include "civ/paced_link/link.h"
#include "console/console.h"

namespace control {

void set_mode_item(console::Console& console, civ::Link& link);

}  // namespace control
