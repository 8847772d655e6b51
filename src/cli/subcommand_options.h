#pragma once
// The options several subcommands share: a format choice, the verbosity flags, and the radio
// subcommands' common help text.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/progress_line.h"

namespace cli {

// --from or --to: one of the format table's names.
CLI::Option* add_format_option(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& what);
// -q/--quiet and -v/--verbose.
void add_verbosity_flags(CLI::App& command, bool& quiet, bool& verbose);
Verbosity verbosity(bool quiet, bool verbose);

// The help every radio subcommand ends with: its radio options and exit statuses.
extern const char* const kRadioFooter;

}  // namespace cli
