#pragma once
// tarnwell read: a radio's memory channels to a channel list file (standard output by default).

#include <optional>
#include <string>

#include "cli/progress_line.h"
#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"
#include "exchange/format.h"

namespace cli {

struct ReadOptions {
  RadioOptions radio;
  std::string channels;      // "A-B"; empty: every channel of the model
  std::string output = "-";  // "-": standard output
  std::optional<exchange::Format> to;
  Verbosity verbosity = Verbosity::kNormal;
};

int read_command(SubcommandDevices& devices, const ReadOptions& options);

}  // namespace cli
