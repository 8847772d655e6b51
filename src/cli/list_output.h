#pragma once
// A channel list's bytes written to the file named on the command line, or to standard output
// ("-"): the file is replaced whole or not at all.

#include <optional>
#include <string>

#include "cli/subcommand_devices.h"
#include "exchange/format.h"

namespace cli {

// The format the output is written in: the one given (--to), else the one its name tells;
// nothing, with the reason told on standard error, when neither does.
std::optional<exchange::Format> output_format_for(SubcommandDevices& devices,
                                                  const std::string& path,
                                                  std::optional<exchange::Format> given);

// Flushes standard output: kDone, or kFailed with what failed and why told on standard error.
int finish_standard_output(SubcommandDevices& devices);

// kDone, or kFailed with the reason told on standard error.
int write_output(SubcommandDevices& devices, const std::string& path, const std::string& content);

}  // namespace cli
