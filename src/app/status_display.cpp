// The radio poll and the status display that precede the main menu.

#include <string>

#include "app/program.h"
#include "console/numbers.h"

namespace app {

void Program::radio_poll() {
  console.clear_screen_guarded();
  console.write_line("LOOKING FOR YOUR RADIO...");
  link.mode_query();
  link.saved.mode_text = link.current.mode_text;
  link.frequency_query();
  link.saved.frequency_text = link.current.frequency_text;
}

void Program::status_display() {
  console.clear_screen_guarded();
  std::string frequency =
      console::number_to_plain_text(console::text_to_number(link.current.frequency_text));
  std::string bandwidth = link.current.bandwidth_code == civ::Bytes(1, '\x02') ? "NARROW" : "WIDE";
  console.write_run_on("PRESENT FREQUENCY = ");
  console.write_line(frequency + " Mhz, MODE = " + link.current.mode_text +
                     ", BANDWIDTH = " + bandwidth);
  console.write_line("THERE ARE " + std::to_string(table.record_count) + " RECORDS IN THE FILE " +
                     data_file_name);
  console.write_line();
}

}  // namespace app
