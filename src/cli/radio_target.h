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

// Which radio values came from the settings file rather than the command line, and its path:
// a failure names them as the file's, so that the user mends the file, not an option.
struct SettingsOrigin {
  std::string path;
  bool model = false;
  bool device = false;
  bool speed = false;
  bool address = false;
};

struct RadioOptions {
  std::string model;
  std::string device;
  int speed = 0;
  std::string address;  // decimal or 0x10
  bool simulate = false;
  SettingsOrigin origin;
};

struct RadioTarget {
  const civ::RadioModel* model = nullptr;
  std::string device;  // empty with simulate
  int speed = 0;
  std::uint8_t address = 0;
  bool simulate = false;
  SettingsOrigin origin;
};

// Adds -m, -r, -s, -c and --simulate to a subcommand (-m only when `with_model`).
void add_radio_options(CLI::App& command, RadioOptions& options, bool with_model = true);
// The target the options name; nothing, with a one-line reason, when they name no usable radio.
std::optional<RadioTarget> resolve_target(const RadioOptions& options, std::string& error);
// A CI-V address given as decimal or 0x..; nothing outside 01 to DF.
std::optional<std::uint8_t> parse_civ_address(const std::string& text);
// The settings file's values (from_file, whose origin.path names the file) where the command line
// names none; the origin notes which.
void fill_from_settings(RadioOptions& options, const RadioOptions& from_file);
// "IC-275 at CI-V address 10h on /dev/ttyUSB0 at 9600 baud", and where the settings file gave a
// value: "... (the device from /home/op/.config/tarnwell/config.toml)".
std::string describe(const RadioTarget& target);
// " (the device and the rate from PATH)" for the values the settings file gave; empty for none.
// With simulate the file's device is not used, and not named.
std::string origin_note(const SettingsOrigin& origin, bool simulate);
// What to check when the device cannot be opened: the -r option, or the settings file's device.
std::string open_advice(const SettingsOrigin& origin);
// "10h"
std::string address_text(std::uint8_t address);

}  // namespace cli
