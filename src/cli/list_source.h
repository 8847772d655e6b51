#pragma once
// A channel list read from a file named on the command line, or from standard input ("-").
//
// Principle of operation: the file is read whole, at most 16 MB (as the menus read), and a stop
// signal ends the read; its format is taken from the option or told from its name and first line,
// and the reader's reports are printed on standard error, each with the file's name and the
// source line ("repeaters.csv:12: Tone: ...").

#include <optional>
#include <string>
#include <vector>

#include "cli/subcommand_devices.h"
#include "exchange/channel_list.h"
#include "exchange/format.h"

namespace cli {

inline constexpr std::string_view kStandardStream = "-";

struct LoadedList {
  std::optional<exchange::Reading> reading;  // nothing when the file gave no list
  std::string failure;                       // then: one line saying why, path first
  int stopped_by = 0;                        // the stop signal that ended the read
};

LoadedList load_list(SubcommandDevices& devices, const std::string& path,
                     std::optional<exchange::Format> format);

// The exit status of a list that could not be loaded: the stop signal's, else `failed`.
int failed_status(const LoadedList& loaded, int failed);

// Prints reports as "NAME:LINE: text", in source-line order.
void print_reports(SubcommandDevices& devices, const std::string& path,
                   std::vector<exchange::Report> reports);

// "tarnwell: " + message, on standard error.
void print_failure(SubcommandDevices& devices, const std::string& message);

}  // namespace cli
