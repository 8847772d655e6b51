/*
 * Shows the mode sub-menu and turns each typed entry into one set-mode request on the link. The
 * radio's mode is queried before the first draw. chosen_mode maps an entry to its mode text or to
 * nothing, and both cases go to the link.
 */
#include "control/mode_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace control {
namespace {

// The mode texts of the entries "1" to "8".
constexpr std::array<std::string_view, 8> kModeTexts = {"AM",   "LSB", "USB", "CW",
                                                        "RTTY", "FM",  "FMn", "SSB"};
constexpr std::string_view kBackToMenu = "0";

void show_sub_menu(console::Console& console) {
  console.clear_screen();
  console.write_line("0. EXIT TO MAIN MENU");
  console.write_line("1. AM");
  console.write_line("2. LSB");
  console.write_line("3. USB");
  console.write_line("4. CW");
  console.write_line("5. RTTY");
  console.write_line("6. FM");
  console.write_line("7. FMn");
  console.write_line("8. SSB");
  console.write_line();
  console.write_line("INPUT A NUMBER, OR 'RETURN' TO GO BACK TO MENU 2.");
}

// The mode text of the exact entries "1" to "8"; others choose none.
std::optional<std::string_view> chosen_mode(const std::string& entry) {
  // Only a single character counts, so "01", " 1" or "9" choose no mode.
  if (entry.size() != 1 || entry[0] < '1' || entry[0] > '8') return std::nullopt;
  return kModeTexts[static_cast<std::size_t>(entry[0] - '1')];
}

}  // namespace

void set_mode_item(console::Console& console, civ::Link& link) {
  if (console.trace()) {
    console.write_line("FROM MENU 2, SET MODE");
  } else {
    console.clear_screen();
  }
  link.mode_query();
  bool empty_entry_made = false;
  for (;;) {
    show_sub_menu(console);
    // Checked after the redraw, so an empty entry sends its command, shows the sub-menu once more
    // and only then returns.
    if (empty_entry_made) return;
    std::string entry = console.input_text("");
    empty_entry_made = entry.empty();
    if (console.trace()) console.write_line("MENU 2, SETTING MODE");
    link.send_chosen_mode(chosen_mode(entry));
    // "0" returns straight after its command, with no redraw. It picks no mode, so it too sends
    // the nothing-chosen form.
    if (entry == kBackToMenu) return;
  }
}

}  // namespace control
