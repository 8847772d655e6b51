#include "control/menu_two.h"

#include <array>
#include <string_view>

#include "console/numbers.h"
#include "control/high_speed_scan.h"
#include "control/menu_two_items.h"
#include "control/mode_menu.h"
#include "control/tracking.h"

namespace control {
namespace {

// The bandwidth code that menu 2 shows as narrow.
constexpr char kNarrowBandwidth = '\x00';

constexpr int kFirstItem = 1;
constexpr int kLastItem = 14;

constexpr std::array<std::string_view, kLastItem> kItemLines = {
    "1.  SET MODE",
    "2.  READ MODE/FREQUENCY",
    "3.  SET FREQUENCY IN VFO OR MEMORY",
    "4.  START/STOP SCAN",
    "5.  SELECT MEMORY",
    "6.  WRITE VFO TO MEMORY",
    "7.  WRITE MEMORY TO VF0",
    "8.  CLEAR CURRENT MEMORY",
    "9.  READ CURRENT OFFSET",
    "10. SET CURRENT OFFSET",
    "11. READ FREQUENCY RANGE (SCAN EDGES)",
    "12. TOGGLE MEMORY/VFO",
    "13. EMULATE CT-16, RADIO TRACKING",
    "14. HIGH SPEED SCAN",
};

// Draws the menu and reads the entry.
std::string draw_menu(console::Console& console, const civ::Link& link) {
  console.clear_screen_guarded();
  console.write_line(menu_two_header(link.current));
  console.write_line();
  console.write_line("MENU NUMBER 2");
  console.write_line();
  for (std::string_view line : kItemLines) console.write_line(line);
  console.write_line();
  console.write_line("PLEASE INPUT A NUMBER, OR HIT 'RETURN' TO GO TO THE MAIN MENU");
  return console.input_text("");
}

void run_item(RadioControl& control, int item) {
  console::Console& console = control.console;
  civ::Link& link = control.link;
  switch (item) {
    case 1:
      set_mode_item(console, link);
      break;
    case 2:
      read_mode_and_frequency_item(console, link);
      break;
    case 3:
      set_frequency_item(console, link);
      break;
    case 4:
      start_stop_scan_item(console, link, control.state);
      break;
    case 5:
      select_memory_item(console, link, control.radio);
      break;
    case 6:
      send_command_item(console, link, kWriteVfoToMemory);
      break;
    case 7:
      send_command_item(console, link, kWriteMemoryToVfo);
      break;
    case 8:
      send_command_item(console, link, kClearMemory);
      break;
    case 9:
    case 10:
    case 11:
      unimplemented_item(console);
      break;
    case 12:
      send_command_item(console, link, kToggleMemoryVfo);
      break;
    case 13:
      run_tracking(control);
      break;
    case 14:
      run_high_speed_scan(console, link, control.radio, control.joystick);
      break;
  }
}

}  // namespace

std::string menu_two_header(const civ::RadioReading& current) {
  std::string frequency =
      console::number_to_plain_text(console::text_to_number(current.frequency_text));
  std::string_view bandwidth =
      current.bandwidth_code == civ::Bytes(1, kNarrowBandwidth) ? "NARROW" : "WIDE";
  return "PRESENT FREQUENCY = " + frequency + " Mhz, MODE = " + current.mode_text +
         ", BANDWIDTH = " + std::string(bandwidth);
}

void run_menu_two(RadioControl& control) {
  for (;;) {
    std::string entry = draw_menu(control.console, control.link);
    if (entry.empty()) return;
    double item = console::round_half_even(console::text_to_number(entry));
    if (item >= kFirstItem && item <= kLastItem) run_item(control, static_cast<int>(item));
  }
}

}  // namespace control
