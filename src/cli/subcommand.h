#pragma once
// Subcommand: one way in on the command line, in a file of its own (convert_subcommand.cpp ...).
//
// Principle of operation: each subcommand adds itself, its options and its help to the program's
// one parser, tells whether the command line named it, and runs with what the parse filled in.
// The list in subcommands.cpp makes one of each; adding a subcommand is its file, which defines
// its maker (convert_subcommand() ...), and its one line in that list.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"

namespace cli {

// Where tarnwell serve listens, from the settings file's [serve] table.
struct ServeDefaults {
  std::optional<int> port;
  std::optional<std::string> address;
};

// What the settings file gives the subcommands, each value's origin noted for the messages.
struct SubcommandDefaults {
  RadioOptions radio;  // the radio the settings file names (its origin.path the file)
  ServeDefaults serve;
};

class Subcommand {
 public:
  virtual ~Subcommand() = default;
  // Adds the subcommand, its options and its help to the parser.
  virtual void add_to(CLI::App& parser) = 0;
  // True when the command line named it.
  bool chosen() const { return command_ != nullptr && command_->parsed(); }
  // Carries it out with what the settings file gives.  Gives the exit status.
  virtual int run(SubcommandDevices& devices, const SubcommandDefaults& defaults) = 0;

 protected:
  CLI::App* command_ = nullptr;  // the subcommand in the parser, set by add_to
};

}  // namespace cli
