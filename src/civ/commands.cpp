/*
 * Maps a frame's command and sub-command fields to a trace name by scanning a fixed table in order
 * and returning the first row that matches.
 */
#include "civ/commands.h"

#include <array>

namespace civ {
namespace {

struct NameRow {
  std::uint8_t command;
  std::optional<std::uint8_t> sub_command;  // nothing: any sub-command
  std::string_view name;
};

// Only the duplex rows name a sub-command; a command with no row here, such as memory clear or
// scan, or duplex with any other sub-command, gets no name.
constexpr std::array kNameRows = {
    NameRow{kSetFrequencyTransceive, std::nullopt, "SET FREQUENCY, TRANSCEIVE"},
    NameRow{kSetModeTransceive, std::nullopt, "SET MODE, TRANSCEIVE"},
    NameRow{kGetTuningRange, std::nullopt, "GET TUNING RANGE"},
    NameRow{kReadFrequency, std::nullopt, "GET FREQUENCY"},
    NameRow{kReadMode, std::nullopt, "REQUEST MODE"},
    NameRow{kSetFrequency, std::nullopt, "SET FREQUENCY"},
    NameRow{kSetMode, std::nullopt, "SET MODE"},
    NameRow{kSetVfo, std::nullopt, "SET VFO STATUS"},
    NameRow{kSelectMemory, std::nullopt, "SET MEMORY CHANNEL"},
    NameRow{kMemoryWrite, std::nullopt, "SET VFO -> MEMORY"},
    NameRow{kMemoryToVfo, std::nullopt, "SET MEMORY -> VFO"},
    NameRow{kDuplex, kDuplexOff, "SET DUPLEX OFF"},
    NameRow{kDuplex, kDuplexMinus, "SET DUPLEX -"},
    NameRow{kDuplex, kDuplexPlus, "SET DUPLEX +"},
};

// A field matches only when it is exactly one byte of that value, so an empty or longer field
// matches no row.
bool is_one_byte(const Bytes& field, std::uint8_t value) {
  return field.size() == 1 && static_cast<std::uint8_t>(field[0]) == value;
}

}  // namespace

std::optional<std::string_view> command_name(const Bytes& command, const Bytes& sub_command) {
  for (const NameRow& row : kNameRows) {
    if (!is_one_byte(command, row.command)) continue;
    // A row without a sub-command matches whatever sub-command field the frame has, an empty one
    // included.
    if (row.sub_command && !is_one_byte(sub_command, *row.sub_command)) continue;
    return row.name;
  }
  return std::nullopt;
}

}  // namespace civ
