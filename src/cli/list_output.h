#pragma once
// A channel list's bytes written to the file named on the command line, or to standard output
// ("-"): the file is replaced whole or not at all.

#include <string>

#include "cli/devices.h"

namespace cli {

// kDone, or kFailed with the reason told on standard error.
int write_output(Devices& devices, const std::string& path, const std::string& content);

}  // namespace cli
