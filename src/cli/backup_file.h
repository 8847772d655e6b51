#pragma once
// The copy of what the radio held that write keeps before it changes anything, in the backup
// directory ($XDG_STATE_HOME/tarnwell/backups), named by model and time:
// IC-275-20261213-061500.DAT.  It is a data file, unless that would round a frequency the radio
// holds to the hertz; then it is CHIRP CSV, which keeps every digit.  Either records the channels
// of the range that were empty, so that writing the backup back restores the range exactly.

#include <string>

#include "civ/radio_models.h"
#include "cli/subcommand_devices.h"
#include "exchange/channel_list.h"

namespace cli {

struct BackupWritten {
  std::string path;     // set when written
  std::string failure;  // else: why not, in one line
};

// Makes the backup directory and checks that it takes a file: the reason in one line when it
// does not, else empty.  Asked before the radio is.
std::string check_backup_place(SubcommandDevices& devices);

BackupWritten write_backup(SubcommandDevices& devices, const civ::RadioModel& model,
                           const exchange::ChannelList& channels);

}  // namespace cli
