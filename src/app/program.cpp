#include "app/program.h"

#include "app/startup_dialogues.h"
#include "channels/data_file_load.h"
#include "civ/paced_link/query_abandoned.h"

namespace app {

Program::Program(Devices devices_in)
    : devices(devices_in),
      console(devices_in.terminal, devices_in.clock),
      link(link_host, radio, link_settings) {}

int Program::run() {
  show_banner(console);
  if (!radio_model_menu(console, radio)) return 0;
  data_file_name = radio.default_data_file_name;
  // The device is opened as soon as its port is chosen, so that a wrong one is found before the
  // other questions; the data-file step opens it again.
  for (;;) {
    serial_port_menu(console, link_settings);
    std::string error;
    port = devices.ports.open(link_settings, error);
    if (port) break;
    console.write_line("SERIAL PORT NOT OPENED: " + error);
  }
  pacing_delay_dialogue(console, link_settings);

  try {
    return run_steps();
  } catch (...) {
    remove_created_blank_file();
    throw;
  }
}

int Program::run_steps() {
  Next next = Next::kDataFileStep;
  bool at_start = true;
  for (;;) {
    switch (next) {
      case Next::kDataFileStep:
        if (data_file_step(at_start)) {
          next = Next::kRadioPoll;
        } else if (at_start) {
          remove_created_blank_file();
          return 1;
        } else {
          next = Next::kStatusDisplay;  // no port to poll: back to the menu
        }
        at_start = false;
        break;
      case Next::kRadioPoll:
        try {
          // Without a port (item 9 could not open it again) there is no radio to ask.
          if (port) radio_poll();
        } catch (const civ::QueryAbandoned&) {
          // Escape: on to the status display with the values known so far.
        }
        next = Next::kStatusDisplay;
        break;
      case Next::kStatusDisplay:
        status_display();
        next = main_menu();
        break;
      case Next::kQuit:
        quit();
        return 0;
    }
  }
}

void Program::remove_created_blank_file() {
  if (created_blank_file_.empty()) return;
  channels::remove_blank_data_file(devices.files, created_blank_file_);
  devices.files.remove_at_signal_if_unchanged("", "");
  created_blank_file_.clear();
}

}  // namespace app
