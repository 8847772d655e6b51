// The data-file step: choose a data file, load it, and open the serial port again.  The chosen
// file is marked as in use (an advisory lock) so that a second instance does not take it.

#include "app/program.h"
#include "app/startup_dialogues.h"
#include "channels/data_file_chooser.h"
#include "channels/data_file_format.h"
#include "channels/data_file_load.h"
#include "channels/failure_report.h"

namespace app {

bool Program::data_file_step(bool at_start) {
  channels::ChannelTable table_before = table;
  std::string name_before = data_file_name;
  choose_data_file();
  bool created =
      channels::load_data_file(console, devices.files, table, data_file_name, radio.channel_count);
  // A file the load has just created is marked as in use now that it is there.
  devices.files.lock_file(data_file_name);
  // A blank file this load made goes again when a signal or an error ends the program.
  created_blank_file_ = created ? data_file_name : "";
  devices.files.remove_at_signal_if_unchanged(
      created_blank_file_, created ? channels::blank_data_file(radio.channel_count) : "");
  close_port();
  std::string error;
  port = devices.ports.open(link_settings, error);
  if (!port) {
    if (at_start) {
      exit_message = error;
      return false;
    }
    // An unplugged adapter must not cost the channels not yet saved.
    table = std::move(table_before);
    data_file_name = name_before;
    devices.files.lock_file(data_file_name);
    channels::report_failure(console, "SERIAL PORT NOT OPENED: " + error);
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
    // A FIFO, a device or a huge file under the name would block or swamp the load: ask again.
    std::string unusable = channels::unusable_data_file(devices.files, resolved.name);
    if (!unusable.empty()) {
      channels::report_failure(console, "DATA FILE NOT USED: " + unusable);
      continue;
    }
    if (!resolved.too_long) {
      // A file another instance holds would lose one side's edits: ask for another.
      console::DeviceStatus locked = devices.files.lock_file(resolved.name);
      if (!locked.ok) {
        channels::report_failure(console, "DATA FILE NOT LOADED: " + locked.message);
        continue;
      }
    }
    data_file_name = resolved.name;
    if (!resolved.too_long) return;
  }
}

void Program::close_port() {
  link.set_port(nullptr);
  port.reset();
}

}  // namespace app
