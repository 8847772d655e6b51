#pragma once
// The options several subcommands share: a format choice, the verbosity flags, and the radio
// subcommands' common help text.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/progress_line.h"

namespace cli {

// --from or --to: one of the format table's names.
CLI::Option* add_format_option(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& what);
// -q/--quiet and -v/--verbose.
void add_verbosity_flags(CLI::App& command, bool& quiet, bool& verbose);
Verbosity verbosity(bool quiet, bool verbose);

// The help of an input's format option, for whose input ("IN", "FILE"): its default from the
// format table.
std::string input_format_help(const std::string& whose);
// The same for an output ("OUT", "the output").
std::string output_format_help(const std::string& whose);

// The help's paragraphs are broken into lines of at most this many characters.
inline constexpr std::size_t kHelpWidth = 87;
// The sentences every radio subcommand's help begins its footer with: the radio options.
inline constexpr std::string_view kRadioOptionsHelp =
    "Radio options as Hamlib's rigctl takes them: -m IC-275 (or -m 3004), -r /dev/ttyUSB0, -s "
    "9600, -c 0x10.  A device may also be tcp:HOST:PORT or rfc2217://HOST:PORT.";
// The paragraph read and write end with: the radio options, progress and exit statuses.
std::string radio_footer();

}  // namespace cli
