#pragma once
// The save dialogue: asks for the file, copies the old file to its backup, and writes the table.
//
// Principle of operation: the answer picks the current data file or a new name (".DAT" is added to
// a name without a point).  The old file is copied to the backup name first; the new content is
// then written as a whole to a temporary file that replaces the old one only once it is complete,
// so any failure leaves the old file and its backup whole.  No command interpreter is involved and
// no typed text reaches one.  Each line written is echoed on the screen.

#include <string>

#include "channels/channel_table.h"
#include "console/console.h"
#include "console/devices.h"

namespace channels {

// Main-menu item 8.  A new name typed by the user becomes the current data file name once the file
// has been written under it.
void save_dialogue(console::Console& console, console::Files& files, ChannelTable& table,
                   int channel_count, std::string& data_file_name);

}  // namespace channels
