// The main menu: the hub of the program, with its pacing-delay item and quit.

#include <array>
#include <string>

#include "app/program.h"
#include "app/startup_dialogues.h"
#include "channels/channel_editing.h"
#include "channels/channel_listing.h"
#include "channels/channel_sort.h"
#include "channels/data_file_load.h"
#include "channels/save_dialogue.h"
#include "civ/paced_link/query_abandoned.h"
#include "control/menu_two.h"
#include "text/text.h"
#include "transfer/read_memories.h"
#include "transfer/send_memories.h"

namespace app {

std::span<const Program::MenuItem> Program::menu_items() {
  // clang-format off
  static constexpr std::array<MenuItem, 12> kItems{{
      {1, "*READ DATA FROM RADIO MEMORIES", false,
       [](Program& p) { return p.transfer_item(false); }},
      {2, " PRINT DATA TO CRT & PRINTER", false, [](Program& p) {
         channels::channel_listing(p.console, p.devices.printer, p.table, p.radio.channel_count);
         return Next::kRadioPoll;
       }},
      {3, " DATA UPDATE (OF THE COMPUTER DATA ONLY)", false, [](Program& p) { return p.table_item(channels::data_update); }},
      {4, " MOVE MEMORY CHANNEL DATA", false, [](Program& p) { return p.table_item(channels::move_channels); }},
      {5, " MEMORY CLEAR", false, [](Program& p) { return p.table_item(channels::memory_clear); }},
      {6, " DATA SORT", false, [](Program& p) { return p.table_item(channels::data_sort); }},
      {7, "*SEND DATA TO RADIO MEMORIES", false,
       [](Program& p) { return p.transfer_item(true); }},
      {8, " SAVE DATA TO DISK", false, [](Program& p) {
         channels::save_dialogue(p.console, p.devices.files, p.table, p.radio.channel_count,
                                 p.data_file_name);
         return Next::kRadioPoll;
       }},
      {9, " GET A NEW DATA FILE", false, [](Program& p) {
         return p.unsaved_table_kept() ? Next::kStatusDisplay : Next::kDataFileStep;
       }},
      {10, "OTHER MENUS", false, [](Program& p) {
         p.other_menus();
         return Next::kStatusDisplay;
       }},
      {11, "CHANGE DELAY TO THE COMMUNICATIONS LINE (IS NOW ", true, [](Program& p) {
         p.pacing_delay_item();
         return Next::kRadioPoll;
       }},
      {12, "QUIT, END THE PROGRAM", false, [](Program& p) {
         return p.unsaved_table_kept() ? Next::kStatusDisplay : Next::kQuit;
       }},
  }};
  // clang-format on
  return kItems;
}

Program::Next Program::main_menu() {
  console.write_line("<<<   ICOM MEMORY CHANNEL UTILITY   >>>");
  console.write_line();
  for (const MenuItem& item : menu_items()) {
    // "1.  *READ ...", "10.  OTHER MENUS": the number, its point, two spaces and the text.
    std::string line = std::to_string(item.number) + ".  " + std::string(item.text);
    if (!item.shows_pacing_delay) {
      console.write_line(line);
      continue;
    }
    console.write_run_on(line);
    console.write_number(link_settings.pacing_delay, true);
    console.write_line(")");
  }
  console.write_line();
  return run_item(console.input_number("WHAT NUMBER  "));
}

Program::Next Program::run_item(int item) {
  if (item == 0) return Next::kRadioPoll;
  for (const MenuItem& row : menu_items()) {
    if (row.number == item) return row.action(*this);
  }
  return Next::kStatusDisplay;  // 13 and above, and negative numbers
}

Program::Next Program::table_item(void (*edit)(console::Console&, channels::ChannelTable&, int)) {
  edit(console, table, radio.channel_count);
  return Next::kRadioPoll;
}

Program::Next Program::transfer_item(bool send) {
  transfer::TransferOutcome outcome =
      send ? transfer::send_memories(console, link, table, radio.channel_count)
           : transfer::read_memories(console, link, table, radio.channel_count);
  if (outcome.stopped) {
    // Escape: back to the menu at once, no restore, no poll; the menu names the channels done.
    menu_note_ = outcome.stop_note;
    return Next::kStatusDisplay;
  }
  try {
    link.restore();
  } catch (const civ::QueryAbandoned&) {
    return Next::kStatusDisplay;  // Escape in a long pacing wait of the restore
  }
  return Next::kRadioPoll;
}

bool Program::unsaved_table_kept() {
  while (channels::has_unsaved_changes(table)) {
    console.write_line("THE TABLE HAS CHANGED SINCE IT WAS SAVED.");
    console.write_line("SAVE IT (S), DISCARD THE CHANGES (D), OR 'RETURN' TO GO BACK?");
    std::string answer = text::capitals(console.input_text(""));
    if (answer.empty()) return true;
    if (answer == "D") return false;
    if (answer != "S") continue;
    channels::save_dialogue(console, devices.files, table, radio.channel_count, data_file_name);
    // A save that was declined or failed leaves the changes, and the user back at the menu.
    return channels::has_unsaved_changes(table);
  }
  return false;
}

void Program::other_menus() {
  control::RadioControl radio_control{
      console, link, radio, control_state, devices.joystick, [this](civ::RadioProfile& profile) {
        return radio_model_menu(console, profile);
      }};
  try {
    control::run_menu_two(radio_control);
  } catch (const civ::QueryAbandoned&) {
    // Escape while a menu 2 query waited: on to the status display.
  }
}

void Program::pacing_delay_item() {
  console.write_line("NOTE: THIS DELAY IS TO SLOW DOWN THE PACKET RATE TO THE RADIO.");
  console.write_line("MAKE SURE THE 'TRANSCEIVE' DIP SWITCH IN YOUR RADIO IS SET 'OFF'");
  console.write_line();
  console.write_line("DEFAULT AT POWER UP IS 3.  THIS WORKS BEST FOR MY SYSTEM.");
  console.write_line("TRY 4 OR 5 IF YOUR MEMORIES ARE NOT LOADING RELIABLY.");
  console.write_line();
  console.write_run_on("DELAY WAS ");
  console.write_number(link_settings.pacing_delay);
  console.write_line("ENTER A NUMBER FOR THE PROGRAM TO USE FOR DELAY TIME.");
  int delay = console.input_number("");
  // The tick wait takes no negative count: a negative delay is taken as 0.
  link_settings.pacing_delay = delay < 0 ? 0 : delay;
  console.write_run_on("DELAY IS NOW ");
  console.write_number(link_settings.pacing_delay);
}

void Program::quit() {
  close_port();
  // A data file that never held a channel with a mode is removed; a file with data never is, not
  // even one that another program filled meanwhile.
  if (table.blank_file) channels::remove_blank_data_file(devices.files, data_file_name);
}

}  // namespace app
