/*
 * Implements menu 2's simple items as free functions over the console and link. Each item writes
 * its trace line only when tracing is on, then hands the link one query or send-only exchange. Set
 * frequency and select memory loop, clearing the screen for each entry until an empty one. The
 * scan toggle lives in ControlState, so its flip carries over from one call of item 4 to the next.
 */
#include "control/menu_two_items.h"

#include <optional>
#include <string>

#include "civ/bcd_table.h"
#include "civ/civ_frame.h"
#include "text/numbers.h"

namespace control {
namespace {

void trace_line(console::Console& console, std::string_view text) {
  if (console.trace()) console.write_line(text);
}

// The data bytes of a typed channel, or nothing when the radio cannot be given it: a radio whose
// channels fit two digits takes channels 0 to 99, a larger one up to 999.
std::optional<civ::Bytes> channel_bytes(double channel, const civ::RadioProfile& radio) {
  // The limit follows the BCD form, not the radio's exact channel count. A 50-channel radio still
  // takes 0 to 99, and a 150-channel radio takes 0 to 999.
  int highest =
      radio.channel_count > kHighestBcdChannel ? kHighestThreeDigitChannel : kHighestBcdChannel;
  if (channel < 0 || channel > highest) return std::nullopt;
  // The cast is exact because the caller has already rounded the channel to a whole number.
  return civ::encode_channel_high_pair_first(static_cast<int>(channel));
}

}  // namespace

void read_mode_and_frequency_item(console::Console& console, civ::Link& link) {
  trace_line(console, "MENU 2, READING MODE");
  link.mode_query();
  trace_line(console, "MENU 2, READING FREQUENCY");
  link.frequency_query();
}

void set_frequency_item(console::Console& console, civ::Link& link) {
  for (;;) {
    console.clear_screen();
    console.write_line("INPUT A FREQUENCY IN Mhz.  HIT 'RETURN' WHEN DONE");
    std::string entry = console.input_text("");
    if (entry.empty()) return;
    trace_line(console, "MENU 2, SETTING FREQUENCY");
    link.set_frequency(entry);
  }
}

void start_stop_scan_item(console::Console& console, civ::Link& link, ControlState& state) {
  // An empty toggle counts as stopped, so the first press sends 01h; after that, 00h and 01h
  // alternate.
  bool stopped = state.scan_toggle.empty() || state.scan_toggle == civ::one_byte(kScanStop);
  state.scan_toggle = civ::one_byte(stopped ? kScanStart : kScanStop);
  trace_line(console, "MENU 2, TOGGLING SCAN MODE");
  link.send_only_exchange(civ::kScan, {}, state.scan_toggle);
}

void select_memory_item(console::Console& console, civ::Link& link,
                        const civ::RadioProfile& radio) {
  for (;;) {
    console.clear_screen();
    console.write_line("PLEASE INPUT A MEMORY CHANNEL TO SELECT.");
    console.write_line("HIT 'RETURN' TO GO BACK TO MENU 2.");
    std::string entry = console.input_text("");
    if (entry.empty()) return;
    // Halves round to even, so "12.5" selects channel 12 and "13.5" selects 14.
    double channel = text::round_half_even(text::text_to_number(entry));
    std::optional<civ::Bytes> data = channel_bytes(channel, radio);
    // A channel out of range sends nothing, and the prompt is drawn again.
    if (!data) continue;
    trace_line(console, "MENU 2, SETTING MEMORY CHANNEL");
    link.send_only_exchange(civ::kSelectMemory, {}, *data);
  }
}

void send_command_item(console::Console& console, civ::Link& link, const CommandItem& item) {
  trace_line(console, item.trace);
  link.send_only_exchange(item.command);
}

void unimplemented_item(console::Console& console) {
  console.write_line("UN-IMPLEMENTED, HIT A KEY");
  // The key only lets the user go on; its value is not used.
  console.wait_key();
}

}  // namespace control
