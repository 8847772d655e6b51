#pragma once
// Reading memories from the radio (main-menu item 1): a range of the radio's memory channels into
// the channel table.
//
// Principle of operation: for each channel of the range, the channel is selected on the radio and
// the mode and frequency queries read it back; both answers go into the record with the same
// channel number, comments and duplex marks untouched.  Escape while a query waits stops the
// transfer (civ::QueryAbandoned reaches the caller); the channels read so far stay in the table.

#include "channels/channel_table.h"
#include "civ/link.h"
#include "console/console.h"

namespace transfer {

void read_memories(console::Console& console, civ::Link& link, channels::ChannelTable& table,
                   int channel_count);

}  // namespace transfer
