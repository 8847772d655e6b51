#pragma once
// Program: owns all program-wide state and runs the program from start-up to quit.
//
// Principle of operation: one object holds every record that lives for the whole run and hands
// them by reference to the code that needs them; the devices come from outside (real ones from
// main, simulated ones from the tests), so the same flow runs on a terminal and in virtual time.

#include <string>

#include "channels/file_choice_list.h"
#include "civ/radio_profile.h"
#include "civ/serial_port.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/terminal.h"

namespace app {

// The machine's services the program runs on.
struct Devices {
  console::Terminal& terminal;
  console::Clock& clock;
  console::Files& files;
  console::Printer& printer;
  console::Joystick& joystick;
  civ::SerialPortOpener& ports;
};

class Program {
 public:
  explicit Program(Devices devices);

  // Runs from the banner to the end; gives the exit status.
  int run();

  // Program-wide state.
  Devices devices;
  console::Console console;
  civ::RadioProfile radio;
  civ::LinkSettings link;
  std::string data_file_name;  // the current data file name
  channels::FileChoiceList file_choices;

 private:
  // The data-file step's prompt and name rules, until the name fits.
  void choose_data_file();
};

}  // namespace app
