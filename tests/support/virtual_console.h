#pragma once
// A console in virtual time for tests: the scripted terminal on a virtual clock.

#include <string>

#include "console/console.h"
#include "sim/scripted_terminal.h"
#include "sim/virtual_clock.h"

namespace testing_support {

struct VirtualConsole {
  sim::VirtualClock clock;
  sim::ScriptedTerminal terminal{clock};
  console::Console console{terminal, clock};

  console::ScreenModel& screen() { return terminal.screen(); }
  std::string row(int r) { return screen().row_trimmed(r); }
};

}  // namespace testing_support
