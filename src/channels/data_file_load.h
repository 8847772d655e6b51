#pragma once
// The load of a data file into the channel table, with the test read that creates a blank data
// file when none can be read.
//
// Principle of operation: the file is read whole and handed to the pure reader of the data file
// format.  A missing or empty file is first created blank, one empty-channel line per channel.  A
// file that is there but cannot be read is never replaced: that is reported, and the table is left
// blank.  A file that holds anything but blank channel lines is never taken for a blank file (the
// quit deletes blank files).  Every channel of the table is set blank and every duplex mark cleared
// before the file's lines are applied, so nothing of the previous file survives.

#include <string>

#include "channels/channel_table.h"
#include "console/console.h"
#include "console/devices.h"

namespace channels {

inline constexpr long kTooManyRecordsPauseTicks = 36;

// Loads the named data file for a radio with this many channels: fills the table, the record count
// and the blank-file flag.  Writes to the screen only the too-many-records warning and failures.
// True when the load created the file blank.
bool load_data_file(console::Console& console, console::Files& files, ChannelTable& table,
                    const std::string& file_name, int channel_count);

// Why a name cannot be a data file: what the directory holds under it is not a regular file (a
// FIFO or a device would block or never end) or is too large for any channel table.  Empty when it
// can be one, absent names included.  Looked up in the directory listing, without opening it.
std::string unusable_data_file(console::Files& files, const std::string& file_name);

// Quit's removal of a blank data file: removes it only while what is on disk is still blank, so a
// file that another program filled or replaced meanwhile is kept.  A file that is gone or cannot
// be read is left as it is, without a message.
void remove_blank_data_file(console::Files& files, const std::string& file_name);

}  // namespace channels
