#pragma once
// Channel editing in memory: data update (retyping one channel after another), move of a range of
// channels, and memory clear.  None of them talks to the radio or writes the data file.
//
// Principle of operation: each entry function runs one main-menu item's screens and returns to the
// menu.  Comments and duplex marks stay with their channel numbers: move and clear change only mode
// and frequency texts.  Every channel touched lies inside the table and, for update and ranges,
// within the radio's channel count; a range outside them changes nothing.

#include <string>
#include <string_view>

#include "channels/channel_table.h"
#include "console/console.h"

namespace channels {

// The longest comment data update stores.
inline constexpr std::size_t kCommentLength = 69;

// Main-menu item 3: shows a channel's record, lets the user retype it, and goes on to the next
// channel until the answer is not Y or the radio's last channel is done.
void data_update(console::Console& console, ChannelTable& table, int channel_count);
// Main-menu item 4: moves the mode and frequency of channels L to H to start at channel T.
void move_channels(console::Console& console, ChannelTable& table, int channel_count);
// Main-menu item 5: blanks the mode and frequency of channels L to H.
void memory_clear(console::Console& console, ChannelTable& table, int channel_count);

// A typed frequency as data update stores it: nine characters with the point at position 4 or
// later ("14.2" gives "014.20000", "1296" gives "1296.0000"); extra decimals are cut.
std::string normalise_frequency(std::string_view typed);
// The move itself: every source is saved and blanked before any destination is written, so
// overlapping ranges move correctly.  False, with nothing changed, when a channel falls outside
// the table.
bool move_range(ChannelTable& table, int low, int high, int destination);

}  // namespace channels
