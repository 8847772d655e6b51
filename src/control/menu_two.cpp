/*
 * Drives menu 2 from a fixed table of fourteen items, each pairing its number and label with a
 * function that unpacks the RadioControl references that item needs. draw_menu redraws the whole
 * menu with a fresh header from the link's current reading and returns the typed entry.
 * run_menu_two rounds that entry, runs the first item whose number matches, then loops back to
 * draw again.
 */
#include "control/menu_two.h"

#include <array>
#include <string>
#include <string_view>

#include "control/high_speed_scan.h"
#include "control/menu_two_items.h"
#include "control/mode_menu.h"
#include "control/tracking.h"
#include "text/numbers.h"

namespace control {
namespace {

// The bandwidth code that menu 2 shows as narrow.
constexpr char kNarrowBandwidth = '\x00';

// A menu 2 line: its number, its text after the number, and what choosing it does.
struct MenuItem {
  int number;
  std::string_view text;
  // A plain function pointer: the captureless lambdas in kItems convert to it, which lets the
  // table stay constexpr.
  void (*action)(RadioControl&);
};

// Items 9, 10 and 11 all point here.
void unimplemented(RadioControl& control) {
  unimplemented_item(control.console);
}

// clang-format off
constexpr std::array<MenuItem, 14> kItems{{
    {1, "SET MODE", [](RadioControl& c) { set_mode_item(c.console, c.link); }},
    {2, "READ MODE/FREQUENCY",
     [](RadioControl& c) { read_mode_and_frequency_item(c.console, c.link); }},
    {3, "SET FREQUENCY IN VFO OR MEMORY",
     [](RadioControl& c) { set_frequency_item(c.console, c.link); }},
    {4, "START/STOP SCAN",
     [](RadioControl& c) { start_stop_scan_item(c.console, c.link, c.state); }},
    {5, "SELECT MEMORY", [](RadioControl& c) { select_memory_item(c.console, c.link, c.radio); }},
    {6, "WRITE VFO TO MEMORY",
     [](RadioControl& c) { send_command_item(c.console, c.link, kWriteVfoToMemory); }},
    {7, "WRITE MEMORY TO VF0",
     [](RadioControl& c) { send_command_item(c.console, c.link, kWriteMemoryToVfo); }},
    {8, "CLEAR CURRENT MEMORY",
     [](RadioControl& c) { send_command_item(c.console, c.link, kClearMemory); }},
    {9, "READ CURRENT OFFSET", unimplemented},
    {10, "SET CURRENT OFFSET", unimplemented},
    {11, "READ FREQUENCY RANGE (SCAN EDGES)", unimplemented},
    {12, "TOGGLE MEMORY/VFO",
     [](RadioControl& c) { send_command_item(c.console, c.link, kToggleMemoryVfo); }},
    {13, "EMULATE CT-16, RADIO TRACKING", [](RadioControl& c) { run_tracking(c); }},
    {14, "HIGH SPEED SCAN",
     [](RadioControl& c) { run_high_speed_scan(c.console, c.link, c.radio, c.joystick); }},
}};
// clang-format on

// "1.  SET MODE", "10. SET CURRENT OFFSET": the number and its point take four columns.
std::string item_line(const MenuItem& item) {
  // Item 1 turns "1." into "1.  " and item 10 turns "10." into "10. ", so every label starts in
  // column 5.
  std::string line = std::to_string(item.number) + ".";
  line.resize(4, ' ');
  return line + std::string(item.text);
}

// Draws the menu and reads the entry.
std::string draw_menu(console::Console& console, const civ::Link& link) {
  console.clear_screen_guarded();
  // Recomputed on every draw, so a frequency or mode changed by the item just run shows at once.
  console.write_line(menu_two_header(link.reading()));
  console.write_line();
  console.write_line("MENU NUMBER 2");
  console.write_line();
  for (const MenuItem& item : kItems) console.write_line(item_line(item));
  console.write_line();
  console.write_line("PLEASE INPUT A NUMBER, OR HIT 'RETURN' TO GO TO THE MAIN MENU");
  return console.input_text("");
}

}  // namespace

std::string menu_two_header(const civ::RadioReading& current) {
  // The frequency text goes through its numeric value and back, so the shown form depends on the
  // value, not on how it was typed.
  std::string frequency = text::number_to_plain_text(text::text_to_number(current.frequency_text));
  // Only the single byte 00h counts as narrow; any other code, an empty one included, shows WIDE.
  std::string_view bandwidth =
      current.bandwidth_code == civ::Bytes(1, kNarrowBandwidth) ? "NARROW" : "WIDE";
  return "PRESENT FREQUENCY = " + frequency + " Mhz, MODE = " + current.mode_text +
         ", BANDWIDTH = " + std::string(bandwidth);
}

void run_menu_two(RadioControl& control) {
  for (;;) {
    std::string entry = draw_menu(control.console, control.link);
    if (entry.empty()) return;
    // Halves round to even, so "2.5" picks item 2 and "3.5" picks item 4. A number that matches no
    // item runs nothing and the menu is drawn again.
    double number = text::round_half_even(text::text_to_number(entry));
    for (const MenuItem& item : kItems) {
      // Comparing the double with the int is exact here, because both hold whole numbers after the
      // rounding.
      if (number == item.number) {
        item.action(control);
        break;
      }
    }
  }
}

}  // namespace control
