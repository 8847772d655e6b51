#pragma once
// tarnwell serve: holds one radio and shares it over Hamlib's network protocol until a signal
// ends it.

#include <chrono>
#include <string>

#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"
#include "serve/radio_request.h"

namespace cli {

struct ServeOptions {
  RadioOptions radio;
  int port = 4532;
  std::string address = "127.0.0.1";
  bool read_only = false;
  std::string ptt;  // "civ", "rts", "dtr" or "none"; empty: the radio's command where it has one
  int transmit_limit_seconds = 180;
  bool verbose = false;
};

int serve_command(SubcommandDevices& devices, const ServeOptions& options);

}  // namespace cli
