/*
 * Looks rows up in one constant table, by Hamlib name or by the program's mode text, and ORs
 * together the bits of a radio's modes.
 */
#include "serve/hamlib_modes.h"

#include <array>

namespace serve {

namespace {

// Hamlib's rmode_t bits and the passbands its ICOM backend calls normal.
constexpr auto kModes = std::to_array<HamlibMode>({
    {"AM", "AM", 0x1, 6000},
    {"CW", "CW", 0x2, 500},
    {"USB", "USB", 0x4, 2400},
    {"LSB", "LSB", 0x8, 2400},
    {"RTTY", "RTTY", 0x10, 2400},
    {"FM", "FM", 0x20, 15000},
    {"WFM", "WFM", 0x40, 230000},
    {"FM", "FMn", 0x20, 6000},
});

}  // namespace

const HamlibMode* hamlib_mode_named(std::string_view hamlib_name) {
  for (const HamlibMode& mode : kModes) {
    // Hamlib's "FM" matches the first FM row, so a client's FM maps to the normal "FM" text, never
    // "FMn".
    if (mode.hamlib_name == hamlib_name) return &mode;
  }
  return nullptr;
}

const HamlibMode* hamlib_mode_for_text(std::string_view mode_text) {
  for (const HamlibMode& mode : kModes) {
    if (mode.mode_text == mode_text) return &mode;
  }
  return nullptr;
}

// "FM" and "FMn" share one bit, so the mask holds it once; mode texts without a row add nothing.
std::uint64_t hamlib_mode_bits(const civ::RadioModel& model) {
  std::uint64_t bits = 0;
  for (std::string_view text : model.modes) {
    if (const HamlibMode* mode = hamlib_mode_for_text(text)) bits |= mode->bit;
  }
  return bits;
}

}  // namespace serve
