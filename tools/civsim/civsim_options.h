#pragma once
// civsim's command line: the line rate, the radios on the bus and what their memories hold.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/radio_state.h"

namespace civsim {

struct ChannelLoad {
  std::uint8_t address = 0;
  int channel = 0;
  sim::Setting setting;
};

struct Options {
  int baud = 9600;
  std::vector<std::uint8_t> radios;  // empty: one radio at every address of the model table
  bool blank = false;                // no demonstration channels
  std::vector<ChannelLoad> channels;
  std::vector<std::uint8_t> fill;  // radios whose every channel gets values of its own
  // Radios whose interface is set to a rate of their own (address, baud); the others use baud.
  std::vector<std::pair<std::uint8_t, int>> radio_bauds;
  bool transceive = false;
  bool silent_unknown = false;
  bool trace = false;
  bool help = false;
};

// Reads the arguments (without the program name); on a refusal gives false and says why.
bool parse_options(const std::vector<std::string>& arguments, Options& options, std::string& error);
std::string usage_text();

}  // namespace civsim
