#pragma once
// The subcommands on the command line: convert, show, diff, read, write, probe and serve, each with
// its own --help.
//
// Principle of operation: they join the program's one CLI11 parser, so the program's usage lists
// them and a refusal inside one shows that subcommand's usage.  After the parse, run carries out
// the one chosen on the devices main.cpp hands over, and gives the exit status.
//
// Errors in this room: every failure is a message naming the file and the reason, and an exit
// status (exit_status.h) a script can test; nothing is thrown to main.

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "cli/radio_target.h"
#include "cli/subcommand.h"
#include "cli/subcommand_devices.h"

namespace cli {

class Subcommands {
 public:
  explicit Subcommands(CLI::App& parser);
  Subcommands(const Subcommands&) = delete;
  Subcommands& operator=(const Subcommands&) = delete;

  // True when the command line named a subcommand.
  bool chosen() const;
  // What the settings file gives (the radio, with origin.path the file; where serve listens):
  // used where the command line gives nothing.
  void set_defaults(const SubcommandDefaults& defaults) { defaults_ = defaults; }
  int run(SubcommandDevices& devices);

 private:
  std::vector<std::unique_ptr<Subcommand>> subcommands_;
  SubcommandDefaults defaults_;
};

}  // namespace cli
