#include "app/program.h"

#include "app/startup_dialogues.h"

namespace app {

Program::Program(Devices devices_in)
    : devices(devices_in), console(devices_in.terminal, devices_in.clock) {}

int Program::run() {
  link = civ::LinkSettings{};
  show_banner(console);
  if (!radio_model_menu(console, radio)) return 0;
  data_file_name = radio.default_data_file_name;
  serial_port_menu(console, link);
  pacing_delay_dialogue(console, link);
  choose_data_file();
  return 0;
}

void Program::choose_data_file() {
  for (;;) {
    console.clear_screen_guarded();
    std::string answer = ask_data_file_name(console, data_file_name);
    DataFileName resolved = resolve_data_file_name(answer, data_file_name, file_choices);
    data_file_name = resolved.name;
    if (!resolved.too_long) return;
  }
}

}  // namespace app
