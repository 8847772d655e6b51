#pragma once
// tarnwell show FILE: the channels as the listing screen shows them, one per line on standard
// output; what the list cannot hold is reported on standard error.

#include <optional>
#include <string>

#include "cli/subcommand_devices.h"
#include "exchange/format.h"

namespace cli {

struct ShowOptions {
  std::string file;
  std::optional<exchange::Format> from;
};

int show_command(SubcommandDevices& devices, const ShowOptions& options);

}  // namespace cli
