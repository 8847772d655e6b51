#pragma once
// Program: owns all program-wide state and runs the program from start-up to quit.
//
// Principle of operation: one object holds every record that lives for the whole run and hands
// them by reference to the code that needs them; the devices come from outside (real ones from
// main, simulated ones from the tests), so the same flow runs on a terminal and in virtual time.
// After start-up the program is one loop over what comes next: the data-file step, the radio poll,
// the status display with the main menu, or the end.
//
// Errors in this room: the main menu catches QueryAbandoned around the items that talk to the
// radio and goes on to the status display; a start-up that cannot go on gives exit status 1 and
// says why in exit_message.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/console_link_host.h"
#include "channels/channel_table.h"
#include "channels/file_choice_list.h"
#include "civ/paced_link/link.h"
#include "civ/radio_profile.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/terminal.h"
#include "control/control_state.h"
#include "port/serial_port.h"

namespace app {

// The machine's services the program runs on.
struct Devices {
  console::Terminal& terminal;
  console::Clock& clock;
  console::Files& files;
  console::Printer& printer;
  console::Joystick& joystick;
  civ::SerialPortOpener& ports;
};

class Program {
 public:
  explicit Program(Devices devices);

  // Runs from the banner to the end; gives the exit status.  On status 1, exit_message says why.
  int run();
  std::string exit_message;

  // Program-wide state.
  Devices devices;
  console::Console console;
  ConsoleLinkHost link_host{console};
  civ::RadioProfile radio;
  civ::LinkSettings link_settings;
  civ::Link link;
  channels::ChannelTable table;
  std::string data_file_name;  // the current data file name
  channels::FileChoiceList file_choices;
  std::unique_ptr<civ::SerialPort> port;
  control::ControlState control_state;  // menu 2's scan toggle

 private:
  enum class Next { kDataFileStep, kRadioPoll, kStatusDisplay, kQuit };

  // The loop over what comes next, from the first data-file step to the end.
  int run_steps();
  // Chooses and loads a data file and reopens the serial port; false when the port cannot open.
  // Past start-up (item 9) a port that cannot open is reported on the screen and the table and
  // data file from before the step come back, so no unsaved channel is lost.
  bool data_file_step(bool at_start);
  void choose_data_file();
  void close_port();
  // Asks the radio for its mode and frequency and keeps them as the saved texts.
  void radio_poll();
  void status_display();
  // A main menu line: its number, its text after the number, and what choosing it does.
  struct MenuItem {
    int number;
    std::string_view text;
    bool shows_pacing_delay;  // the text goes on with the pacing delay and ")"
    Next (*action)(Program&);
  };
  // The main menu's items, in the order they are shown.
  static std::span<const MenuItem> menu_items();

  // Shows the menu, runs the item chosen, and says what comes next.
  Next main_menu();
  Next run_item(int item);
  // Items 1 and 7: the transfer, then the restore of the mode and frequency the poll saved.
  Next transfer_item(bool send);
  // Items 3 to 6: an edit of the channel table alone.
  Next table_item(void (*edit)(console::Console&, channels::ChannelTable&, int));
  // Before quit and before another data file is loaded: a table with unsaved changes is saved, its
  // changes discarded, or kept by going back to the menu.  True when the table is kept.
  bool unsaved_table_kept();
  void other_menus();
  void pacing_delay_item();
  void quit();
  // On an error exit: removes the blank data file the program created, if it is still blank.
  void remove_created_blank_file();

  std::string created_blank_file_;  // the data file the last load created blank, or empty
  // A line the next status display shows in place of its empty line (a transfer that Escape
  // stopped names the channels it did), then forgets.
  std::string menu_note_;
};

}  // namespace app
