#pragma once
// The subcommands on the command line: convert, show, diff, read, write and probe, each with its
// own --help.
//
// Principle of operation: they join the program's one CLI11 parser, so the program's usage lists
// them and a refusal inside one shows that subcommand's usage.  After the parse, run carries out
// the one chosen on the devices main.cpp hands over, and gives the exit status.
//
// Errors in this room: every failure is a message naming the file and the reason, and an exit
// status (exit_status.h) a script can test; nothing is thrown to main.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/convert_command.h"
#include "cli/diff_command.h"
#include "cli/probe_command.h"
#include "cli/read_command.h"
#include "cli/show_command.h"
#include "cli/subcommand_devices.h"
#include "cli/write_command.h"

namespace cli {

class Subcommands {
 public:
  explicit Subcommands(CLI::App& parser);
  Subcommands(const Subcommands&) = delete;
  Subcommands& operator=(const Subcommands&) = delete;

  // True when the command line named a subcommand.
  bool chosen() const;
  // The radio the settings file names (its origin.path the file): used where the command line
  // names none.
  void set_radio_defaults(const RadioOptions& defaults) { radio_defaults_ = defaults; }
  int run(SubcommandDevices& devices);

 private:
  CLI::App* convert_ = nullptr;
  CLI::App* show_ = nullptr;
  CLI::App* diff_ = nullptr;
  std::string from_;
  std::string to_;
  std::string model_;
  std::string show_from_;
  ConvertOptions convert_options_;
  ShowOptions show_options_;
  DiffOptions diff_options_;
  std::string diff_model_;

  CLI::App* read_ = nullptr;
  CLI::App* write_ = nullptr;
  CLI::App* probe_ = nullptr;
  ReadOptions read_options_;
  WriteOptions write_options_;
  ProbeOptions probe_options_;
  std::string read_to_;
  std::string write_from_;
  bool quiet_ = false;
  bool verbose_ = false;
  RadioOptions radio_defaults_;
};

}  // namespace cli
