#pragma once
// tarnwell write: a channel list file into a radio's memory channels: a backup of what the radio
// held first, then only the channels that differ, each read back and compared.

#include <optional>
#include <string>

#include "cli/progress_line.h"
#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"
#include "exchange/format.h"

namespace cli {

struct WriteOptions {
  RadioOptions radio;
  std::string file;
  std::string channels;  // "A-B"; empty: the filled channels of the file
  std::optional<exchange::Format> from;
  bool dry_run = false;
  bool all = false;
  bool no_verify = false;
  bool no_backup = false;
  Verbosity verbosity = Verbosity::kNormal;
};

int write_command(SubcommandDevices& devices, const WriteOptions& options);

}  // namespace cli
