// The data-file step: choose a data file, load it, and open the serial port again.

#include "app/program.h"
#include "app/startup_dialogues.h"
#include "channels/data_file_chooser.h"
#include "channels/data_file_load.h"

namespace app {

bool Program::data_file_step() {
  choose_data_file();
  channels::load_data_file(console, devices.files, table, data_file_name, radio.channel_count);
  close_port();
  std::string error;
  port = devices.ports.open(link_settings, error);
  if (!port) {
    exit_message = error;
    return false;
  }
  link.set_port(port.get());
  if (console.trace()) console.write_line("COMPORT IS ON 1");
  link.arm();
  link.check_point();
  return true;
}

void Program::choose_data_file() {
  for (;;) {
    console.clear_screen_guarded();
    channels::data_file_chooser(console, devices.files, file_choices);
    std::string answer = ask_data_file_name(console, data_file_name);
    DataFileName resolved = resolve_data_file_name(answer, data_file_name, file_choices);
    data_file_name = resolved.name;
    if (!resolved.too_long) return;
  }
}

void Program::close_port() {
  link.set_port(nullptr);
  port.reset();
}

}  // namespace app
