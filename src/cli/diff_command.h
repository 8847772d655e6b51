#pragma once
// tarnwell diff A B: two channel lists compared channel by channel, one line per channel that
// differs; status 0 when they hold the same channels, 1 when they differ, 2 when a file cannot be
// read as a channel list (2 wins over 1), as diff(1) has it.  With a model only what that radio
// holds is compared: mode and frequency, and the shift where the model has one.

#include <string>

#include "civ/radio_models.h"
#include "cli/subcommand_devices.h"

namespace cli {

struct DiffOptions {
  std::string first;
  std::string second;
  const civ::RadioModel* model = nullptr;  // compare as this radio holds the channels
};

int diff_command(SubcommandDevices& devices, const DiffOptions& options);

}  // namespace cli
