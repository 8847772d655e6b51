#include "cli/subcommand_options.h"

#include <vector>

#include "exchange/format.h"

namespace cli {

namespace {

// The formats' names, from the format table.
std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (const exchange::FormatRow& row : exchange::formats()) names.emplace_back(row.name);
  return names;
}

}  // namespace

CLI::Option* add_format_option(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& what) {
  return command.add_option(name, value, what)
      ->option_text("FORMAT")
      ->check(CLI::IsMember(format_names()));
}

void add_verbosity_flags(CLI::App& command, bool& quiet, bool& verbose) {
  command.add_flag("-q,--quiet", quiet, "no progress line");
  command.add_flag("-v,--verbose", verbose, "every frame sent and heard, on standard error");
}

Verbosity verbosity(bool quiet, bool verbose) {
  if (verbose) return Verbosity::kVerbose;
  return quiet ? Verbosity::kQuiet : Verbosity::kNormal;
}

const char* const kRadioFooter =
    "Radio options as Hamlib's rigctl takes them: -m IC-275 (or -m 3004), -r /dev/ttyUSB0,\n"
    "-s 9600, -c 0x10.  A device may also be tcp:HOST:PORT or rfc2217://HOST:PORT.  Progress\n"
    "shows on standard error while it is a terminal.  Exit status 0 done, 1 failed, 2 bad\n"
    "usage, 130 stopped by Ctrl-C (129 by SIGHUP, 131 by SIGQUIT, 143 by SIGTERM).\n";

}  // namespace cli
