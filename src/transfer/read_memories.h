#pragma once
// Reading memories from the radio (main-menu item 1): a range of the radio's memory channels into
// the channel table.
//
// Principle of operation: for each channel of the range, the channel is selected on the radio and
// the mode and frequency queries read it back; both answers go into the record with the same
// channel number, comments and duplex marks untouched.  Escape between two channels or while a
// query waits stops the read (transfer_channels); the channels read so far stay in the table.
// The table keeps each frequency to 10 Hz beside the four decimals the radio's text shows.

#include "channels/channel_table.h"
#include "civ/paced_link/link.h"
#include "console/console.h"
#include "transfer/transfer_range.h"

namespace transfer {

TransferOutcome read_memories(console::Console& console, civ::Link& link,
                              channels::ChannelTable& table, int channel_count);

}  // namespace transfer
