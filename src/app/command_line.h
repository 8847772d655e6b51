#pragma once
// The command line: options that map the program onto this machine.  Every setting of the program
// itself is still asked at each start.
//
// Principle of operation: one CLI11 parser holds the menu program's options; other ways in (the
// subcommands) are added to the same parser before it runs, so that one usage text lists them all.
// A refused command line gives a one-line reason and the usage of the command it was refused in.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_file.h"

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool simulate = false;  // COM1 and COM2 lead to the built-in simulated CI-V bus
  bool trace = false;     // the debug trace is on from the start
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string printer;  // a file (or device) that printer lines are appended to; empty: lpr
  std::optional<std::string> config_file;  // --config: the settings file to read instead
  bool no_config = false;                  // --no-config: read no settings file
  Settings given;  // the settings the command line names itself: they win over the file's
};

struct CommandLineParse {
  bool ok = false;
  CommandLine options;
  std::string error;      // why the command line was refused
  std::string usage;      // the usage of the command the refusal or the help belongs to
  std::string help_hint;  // with a refusal: "try 'tarnwell convert --help'"
};

class CommandLineParser {
 public:
  CommandLineParser();
  CommandLineParser(const CommandLineParser&) = delete;
  CommandLineParser& operator=(const CommandLineParser&) = delete;

  // The parser itself, for adding subcommands before parse.
  CLI::App& parser() { return parser_; }
  // Parses the arguments after the program name.
  CommandLineParse parse(const std::vector<std::string>& arguments);

 private:
  CommandLine options_;
  std::string config_file_;
  CLI::App parser_;
};

}  // namespace app
