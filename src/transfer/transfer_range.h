#pragma once
// The range question of the two memory transfers: each keeps its own title, prompt and the place
// of its prompt; the hint, the rules for the answer and the cleared screen after it are shared.
//
// Escape ends a transfer between two channels, and while the link waits for the radio (the link's
// QueryAbandoned, caught by the transfer): the channels transferred before it stay as they are,
// and the transfer says which they were.
//
// Errors in this room: none of its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "channels/channel_range.h"
#include "channels/channel_table.h"
#include "console/console.h"

namespace transfer {

// Where a transfer asks for its range and with which words.
struct RangeQuestion {
  std::string_view title;  // at the range screens' title row and column
  int prompt_row;
  int prompt_column;
  std::string_view prompt;
};

// How a transfer ended: stopped says that Escape ended it before its range was done, and
// stop_note names the channels it did ("READ STOPPED BY ESCAPE: CHANNELS 1 TO 4 WERE READ").
struct TransferOutcome {
  bool stopped = false;
  std::string stop_note;
};

// Walks the radio channels low to high, running transfer_channel for each, until Escape: looked
// at between two channels, and thrown by the link as QueryAbandoned while it waits for the radio.
// what is "READ" or "SEND", done_word "READ" or "SENT", for the stop note.
TransferOutcome transfer_channels(console::Console& console, channels::ChannelRange range,
                                  std::string_view what, std::string_view done_word,
                                  const std::function<void(int)>& transfer_channel);

// The progress line of both transfers: "MEMORY CHANNEL n" on row 4 from column 4, shown as the
// transfer selects the channel.
void show_memory_channel(console::Console& console, int channel);

// Clears the screen, shows the title and the hint, asks the prompt, clears the screen again and
// gives the range, or nothing when the answer leads back to the menu.
std::optional<channels::ChannelRange> ask_transfer_range(console::Console& console,
                                                         const channels::ChannelTable& table,
                                                         int channel_count,
                                                         const RangeQuestion& question);

}  // namespace transfer
