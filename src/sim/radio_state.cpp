/*
 * Gives RadioState its behaviour. working() picks the selected VFO in VFO mode, or the shown
 * memory copy in memory mode, and select_channel loads that copy from the stored channels. The
 * file also maps mode bytes and duplex shifts to and from their display names, using one table
 * indexed by mode byte.
 */
#include "sim/radio_state.h"

#include <array>
#include <cstdio>

#include "sim/civ_commands.h"

namespace sim {

namespace {

// Index n is the name of mode byte n, and the size kHighestMode + 1 ties the table to the highest
// known mode.
constexpr std::array<const char*, kHighestMode + 1> kModeNames{"LSB",  "USB", "AM", "CW",
                                                               "RTTY", "FM",  "WFM"};

}  // namespace

Setting* RadioState::working() {
  if (!memory_mode) return &vfo_setting();
  // nullptr while an empty channel is shown and nothing has been set on it.
  return memory_shown ? &*memory_shown : nullptr;
}

const Setting* RadioState::working() const {
  if (!memory_mode) return &vfo_setting();
  return memory_shown ? &*memory_shown : nullptr;
}

std::optional<Setting> RadioState::channel(int number) const {
  auto found = channels.find(number);
  if (found == channels.end()) return std::nullopt;
  // Returns a copy, so changing the result leaves the stored channel as it is.
  return found->second;
}

void RadioState::select_channel(int number) {
  memory_mode = true;
  selected_channel = number;
  // memory_shown gets a copy of the channel, or nothing when the channel is empty, so later tuning
  // changes only the display until a memory write stores it.
  memory_shown = channel(number);
}

std::string mode_name(std::uint8_t mode) {
  if (mode < kModeNames.size()) return kModeNames[mode];
  char text[16];
  // A byte past the table, e.g. 0x7F, prints as "MODE 7Fh".
  std::snprintf(text, sizeof text, "MODE %02Xh", mode);
  return text;
}

std::optional<std::uint8_t> mode_from_name(const std::string& name) {
  std::string upper;
  // Only ASCII a to z are raised, so "fm" and "Fm" both match "FM" and give its index.
  for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  for (std::size_t mode = 0; mode < kModeNames.size(); ++mode) {
    if (upper == kModeNames[mode]) return static_cast<std::uint8_t>(mode);
  }
  return std::nullopt;
}

std::string duplex_name(Duplex duplex) {
  switch (duplex) {
    case Duplex::kMinus:
      return "-";
    case Duplex::kPlus:
      return "+";
    case Duplex::kSimplex:
      // Simplex, and any value outside the three enumerators, fall through to "simplex".
      break;
  }
  return "simplex";
}

}  // namespace sim
