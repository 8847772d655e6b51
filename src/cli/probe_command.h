#pragma once
// tarnwell probe: which radios answer on a bus, at which CI-V address and line rate.
//
// Principle of operation: at each rate (those of the radio table, or the one given) every address
// of the radio table, and the one given with -c, is asked for its frequency once, with no second
// try; a radio that answers is asked its mode too.  Every answer is one line on standard output.

#include <string>

#include "cli/progress_line.h"
#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"

namespace cli {

struct ProbeOptions {
  RadioOptions radio;  // -r, -s, -c, --simulate
  Verbosity verbosity = Verbosity::kNormal;
};

int probe_command(SubcommandDevices& devices, const ProbeOptions& options);

}  // namespace cli
