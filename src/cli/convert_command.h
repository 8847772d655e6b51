#pragma once
// tarnwell convert IN OUT: a channel list from one format to another.
//
// Principle of operation: the whole list is read and written in memory first; what the target
// cannot hold is reported on standard error, one line per row and field, naming IN's line; with
// --model, so is what that radio cannot hold.  With
// --strict any report fails the command before anything is written.  OUT is replaced whole and
// only when everything before succeeded.

#include <optional>
#include <string>

#include "civ/radio_models.h"
#include "cli/subcommand_devices.h"
#include "exchange/format.h"

namespace cli {

struct ConvertOptions {
  std::string input;
  std::string output;
  std::optional<exchange::Format> from;
  std::optional<exchange::Format> to;
  bool strict = false;
  const civ::RadioModel* model = nullptr;  // with --model: report what this radio cannot hold
};

int convert_command(SubcommandDevices& devices, const ConvertOptions& options);

}  // namespace cli
