#pragma once
// The single-purpose items of menu 2: read mode and frequency, set frequency, start/stop scan,
// select memory, the memory/VFO commands and the placeholders.
//
// Principle of operation: each item talks to the radio addressed through the link's queries and
// send-only exchanges (pacing delay, receive flush, no reply read), after its trace line when the
// trace is on.  The dialogues (set frequency, select memory) repeat until an empty entry.

#include <cstdint>
#include <string_view>

#include "civ/commands.h"
#include "civ/paced_link/link.h"
#include "civ/radio_profile.h"
#include "console/console.h"
#include "control/control_state.h"

namespace control {

// A menu 2 item that sends one command without data.
struct CommandItem {
  std::uint8_t command;
  std::string_view trace;
};
inline constexpr CommandItem kWriteVfoToMemory{civ::kMemoryWrite, "MENU 2, WRITING VFO TO MEMORY"};
inline constexpr CommandItem kWriteMemoryToVfo{civ::kMemoryToVfo, "MENU 2, WRITING MEMORY TO VFO"};
inline constexpr CommandItem kClearMemory{civ::kMemoryClear, "MENU 2, CLEARING MEMORY CHANNEL"};
inline constexpr CommandItem kToggleMemoryVfo{civ::kSelectMemory, "MENU 2, TOGGLE MEMORY/VFO"};

// The scan toggle's two data bytes.
inline constexpr std::uint8_t kScanStop = 0x00;
inline constexpr std::uint8_t kScanStart = 0x01;
// Highest channel item 5 sends: two BCD digits, or three (two bytes) to a radio with more
// channels than two digits hold.
inline constexpr int kHighestBcdChannel = 99;
inline constexpr int kHighestThreeDigitChannel = 999;

// Item 2: the mode query, then the frequency query.
void read_mode_and_frequency_item(console::Console& console, civ::Link& link);
// Item 3: each typed frequency becomes the current frequency text, as typed, and is sent.
void set_frequency_item(console::Console& console, civ::Link& link);
// Item 4: flips the scan toggle (01h when empty or 00h, else 00h) and sends it with command 0Eh.
void start_stop_scan_item(console::Console& console, civ::Link& link, ControlState& state);
// Item 5: each typed channel is sent with command 08h in BCD, as the memory transfers send it
// (hundreds first in a second byte); a channel the radio's BCD form cannot carry is asked for
// again.
void select_memory_item(console::Console& console, civ::Link& link, const civ::RadioProfile& radio);
// Items 6, 7, 8 and 12: the command alone.
void send_command_item(console::Console& console, civ::Link& link, const CommandItem& item);
// Items 9, 10 and 11: "UN-IMPLEMENTED, HIT A KEY" and one key.
void unimplemented_item(console::Console& console);

}  // namespace control
