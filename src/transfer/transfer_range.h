#pragma once
// The range question of the two memory transfers: each keeps its own title, prompt and the place
// of its prompt; the hint, the rules for the answer and the cleared screen after it are shared.
//
// Errors in this room: none of its own.  QueryAbandoned from the link passes through to the main
// menu, and the channels transferred before it stay as they are.

#include <optional>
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

// Clears the screen, shows the title and the hint, asks the prompt, clears the screen again and
// gives the range, or nothing when the answer leads back to the menu.
std::optional<channels::ChannelRange> ask_transfer_range(console::Console& console,
                                                         const channels::ChannelTable& table,
                                                         int channel_count,
                                                         const RangeQuestion& question);

}  // namespace transfer
