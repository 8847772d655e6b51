#pragma once
// RadioControl: the program-wide records and devices that menu 2 and its items work on.
//
// Principle of operation: the program hands these by reference; nothing here owns them.  The
// radio model menu comes in as a function so that tracking can let the user pick two radios the
// way start-up picks one, without this module knowing the start-up dialogues.
//
// Errors in this room: QueryAbandoned from the link passes through to the main menu, except in
// tracking, which ends its own loop on it; typed entries a radio cannot take are asked again.

#include <functional>

#include "civ/paced_link/link.h"
#include "civ/radio_profile.h"
#include "console/console.h"
#include "console/devices.h"
#include "control/control_state.h"

namespace control {

// Shows the radio model menu and fills the profile; false when the user declined (empty answer),
// which leaves the profile as it was.
using RadioModelMenu = std::function<bool(civ::RadioProfile&)>;

struct RadioControl {
  console::Console& console;
  civ::Link& link;
  civ::RadioProfile& radio;  // its address is the destination of every frame the items send
  ControlState& state;
  console::Joystick& joystick;
  RadioModelMenu radio_model_menu;
};

}  // namespace control
