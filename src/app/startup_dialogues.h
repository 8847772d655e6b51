#pragma once
// The start-up dialogues: banner, radio model menu, serial port menu, pacing delay, and the rules
// that turn a typed answer into the current data file name.

#include <string>
#include <string_view>

#include "channels/file_choice_list.h"
#include "civ/radio_profile.h"
#include "console/console.h"

namespace app {

inline constexpr std::string_view kRevision = "Tarnwell Revision 2.5";

// The five centred banner lines.
void show_banner(console::Console& console);

// Shows the radio model menu and fills the whole profile.  False (declined) on an empty answer,
// which leaves the profile as it was.
bool radio_model_menu(console::Console& console, civ::RadioProfile& radio);

// Asks for COM1/COM2 at 1200/9600 and fills port number and speed.
void serial_port_menu(console::Console& console, civ::LinkSettings& link);

// Asks for the pacing delay at start-up and sets the receive settle wait to it.
void pacing_delay_dialogue(console::Console& console, civ::LinkSettings& link);

// The data file prompt (the lines below the chooser's list): the answer as typed.
std::string ask_data_file_name(console::Console& console, const std::string& current_name);

struct DataFileName {
  std::string name;       // the new current data file name
  bool too_long = false;  // longer than 12 characters: the prompt is asked again
};
// Resolves an answer: a number picks a listed file, a name is taken in capitals; then the name is
// cut before its first "." and ".DAT" is appended.
DataFileName resolve_data_file_name(std::string_view answer, const std::string& current_name,
                                    const channels::FileChoiceList& choices);

}  // namespace app
