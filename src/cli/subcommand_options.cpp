/*
 * Holds option builders and help texts that several subcommands share. add_format_option limits a
 * format option to the names in exchange::formats(), so a row added to that table becomes a legal
 * --from or --to value. The help texts for input and output formats take their defaults from the
 * same table. radio_footer wraps the radio options sentence together with the exit statuses.
 */
#include "cli/subcommand_options.h"

#include <vector>

#include "exchange/format.h"
#include "text/text.h"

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
  // IsMember checks the value during the parse. The name list is built once, when the option is
  // added.
  return command.add_option(name, value, what)
      ->option_text("FORMAT")
      ->check(CLI::IsMember(format_names()));
}

void add_verbosity_flags(CLI::App& command, bool& quiet, bool& verbose) {
  command.add_flag("-q,--quiet", quiet, "no progress line");
  command.add_flag("-v,--verbose", verbose, "every frame sent and heard, on standard error");
}

Verbosity verbosity(bool quiet, bool verbose) {
  // --verbose wins over --quiet: -q -v gives kVerbose. Neither flag gives kNormal.
  if (verbose) return Verbosity::kVerbose;
  return quiet ? Verbosity::kQuiet : Verbosity::kNormal;
}

std::string input_format_help(const std::string& whose) {
  return whose + "'s format (default: " + exchange::input_endings() +
         ", else the CSV's first line tells)";
}

std::string output_format_help(const std::string& whose) {
  return whose + "'s format (default: " + exchange::output_endings() + ")";
}

std::string radio_footer() {
  // The paragraph is wrapped at kHelpWidth (87 characters). The final newline is added after
  // wrapping, so wrap_words never folds it into a line.
  return text::wrap_words(std::string(kRadioOptionsHelp) +
                              "  Progress shows on standard error while it is a terminal.  Exit "
                              "status 0 done, 1 failed, 2 bad usage, 130 stopped by Ctrl-C (129 "
                              "by SIGHUP, 131 by SIGQUIT, 143 by SIGTERM).",
                          kHelpWidth) +
         "\n";
}

}  // namespace cli
