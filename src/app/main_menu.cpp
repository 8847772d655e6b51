// The main menu: the hub of the program, with its pacing-delay item and quit.

#include "app/program.h"
#include "app/startup_dialogues.h"
#include "channels/channel_editing.h"
#include "channels/channel_listing.h"
#include "channels/channel_sort.h"
#include "channels/data_file_load.h"
#include "channels/save_dialogue.h"
#include "civ/query_abandoned.h"
#include "control/menu_two.h"
#include "transfer/read_memories.h"
#include "transfer/send_memories.h"

namespace app {

Program::Next Program::main_menu() {
  console.write_line("<<<   ICOM MEMORY CHANNEL UTILITY   >>>");
  console.write_line();
  console.write_line("1.  *READ DATA FROM RADIO MEMORIES");
  console.write_line("2.   PRINT DATA TO CRT & PRINTER");
  console.write_line("3.   DATA UPDATE (OF THE COMPUTER DATA ONLY)");
  console.write_line("4.   MOVE MEMORY CHANNEL DATA");
  console.write_line("5.   MEMORY CLEAR");
  console.write_line("6.   DATA SORT");
  console.write_line("7.  *SEND DATA TO RADIO MEMORIES");
  console.write_line("8.   SAVE DATA TO DISK");
  console.write_line("9.   GET A NEW DATA FILE");
  console.write_line("10.  OTHER MENUS");
  console.write_run_on("11.  CHANGE DELAY TO THE COMMUNICATIONS LINE (IS NOW ");
  console.write_number(link_settings.pacing_delay, true);
  console.write_line(")");
  console.write_line("12.  QUIT, END THE PROGRAM");
  console.write_line();
  return run_item(console.input_number("WHAT NUMBER  "));
}

Program::Next Program::run_item(int item) {
  const int channels = radio.channel_count;
  switch (item) {
    case 0:
      return Next::kRadioPoll;
    case 1:
    case 7:
      try {
        if (item == 1) {
          transfer::read_memories(console, link, table, channels);
        } else {
          transfer::send_memories(console, link, table, channels);
        }
      } catch (const civ::QueryAbandoned&) {
        return Next::kStatusDisplay;  // Escape: no restore, no poll
      }
      try {
        link.restore();
      } catch (const civ::QueryAbandoned&) {
        return Next::kStatusDisplay;  // Escape in a long pacing wait of the restore
      }
      return Next::kRadioPoll;
    case 2:
      channels::channel_listing(console, devices.printer, table, channels);
      return Next::kRadioPoll;
    case 3:
      channels::data_update(console, table, channels);
      return Next::kRadioPoll;
    case 4:
      channels::move_channels(console, table, channels);
      return Next::kRadioPoll;
    case 5:
      channels::memory_clear(console, table, channels);
      return Next::kRadioPoll;
    case 6:
      channels::data_sort(console, table, channels);
      return Next::kRadioPoll;
    case 8:
      channels::save_dialogue(console, devices.files, table, channels, data_file_name);
      return Next::kRadioPoll;
    case 9:
      return Next::kDataFileStep;
    case 10:
      other_menus();
      return Next::kStatusDisplay;
    case 11:
      pacing_delay_item();
      return Next::kRadioPoll;
    case 12:
      return Next::kQuit;
    default:
      return Next::kStatusDisplay;  // 13 and above, and negative numbers
  }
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
