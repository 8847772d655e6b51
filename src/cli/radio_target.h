#pragma once
// The radio a read, write or probe talks to, from the radio options as Hamlib users type them:
// -m model (a name of the radio table or Hamlib's number), -r device, -s speed, -c CI-V address,
// or --simulate for the built-in simulated bus.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "civ/radio_models.h"

namespace cli {

struct RadioOptions {
  std::string model;
  std::string device;
  int speed = 0;
  std::string address;  // decimal or 0x10
  bool simulate = false;
};

struct RadioTarget {
  const civ::RadioModel* model = nullptr;
  std::string device;  // empty with simulate
  int speed = 0;
  std::uint8_t address = 0;
  bool simulate = false;
};

// Adds -m, -r, -s, -c and --simulate to a subcommand (-m only when `with_model`).
void add_radio_options(CLI::App& command, RadioOptions& options, bool with_model = true);
// The target the options name; nothing, with a one-line reason, when they name no usable radio.
std::optional<RadioTarget> resolve_target(const RadioOptions& options, std::string& error);
// A CI-V address given as decimal or 0x..; nothing outside 01 to DF.
std::optional<std::uint8_t> parse_civ_address(const std::string& text);
// "IC-275 at CI-V address 10h on /dev/ttyUSB0 at 9600 baud"
std::string describe(const RadioTarget& target);
// "10h"
std::string address_text(std::uint8_t address);

}  // namespace cli
