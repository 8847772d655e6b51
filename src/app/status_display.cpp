// The radio poll and the status display that precede the main menu.

#include <string>

#include "app/program.h"
#include "text/numbers.h"

namespace app {

namespace {

// The bandwidth code of a mode reply that the status display shows as narrow.
constexpr char kNarrowBandwidthCode = '\x02';

}  // namespace

void Program::radio_poll() {
  console.clear_screen_guarded();
  console.write_line("LOOKING FOR YOUR RADIO...");
  link.mode_query();
  link.keep_mode_for_restore();
  link.frequency_query();
  link.keep_frequency_for_restore();
}

void Program::status_display() {
  console.clear_screen_guarded();
  const civ::RadioReading& reading = link.reading();
  std::string frequency = text::number_to_plain_text(text::text_to_number(reading.frequency_text));
  std::string bandwidth =
      reading.bandwidth_code == civ::Bytes(1, kNarrowBandwidthCode) ? "NARROW" : "WIDE";
  console.write_run_on("PRESENT FREQUENCY = ");
  console.write_line(frequency + " Mhz, MODE = " + reading.mode_text +
                     ", BANDWIDTH = " + bandwidth);
  console.write_line("THERE ARE " + std::to_string(table.record_count) + " RECORDS IN THE FILE " +
                     data_file_name);
  console.write_line(menu_note_);
  menu_note_.clear();
}

}  // namespace app
