#pragma once
// ControlState: what the radio control menu keeps for the whole run of the program.

#include "port/serial_port.h"

namespace control {

struct ControlState {
  // The scan toggle: empty at program start, then 01h or 00h, the data byte the last start/stop
  // scan item sent.  Leaving menu 2 keeps it; it is never compared with the radio's real state.
  civ::Bytes scan_toggle;
};

}  // namespace control
