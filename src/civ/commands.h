#pragma once
// The CI-V command bytes the program sends, and the command-name table that names a frame for
// the debug trace.
//
// Principle of operation: the trace names a frame by its command field and, for the duplex
// command, its sub-command field, compared as whole fields; a frame with no row keeps the name of
// the frame before it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "port/serial_port.h"

namespace civ {

// Command bytes.
inline constexpr std::uint8_t kSetFrequencyTransceive = 0x00;
inline constexpr std::uint8_t kSetModeTransceive = 0x01;
inline constexpr std::uint8_t kGetTuningRange = 0x02;
inline constexpr std::uint8_t kReadFrequency = 0x03;
inline constexpr std::uint8_t kReadMode = 0x04;
inline constexpr std::uint8_t kSetFrequency = 0x05;
inline constexpr std::uint8_t kSetMode = 0x06;
inline constexpr std::uint8_t kSetVfo = 0x07;
inline constexpr std::uint8_t kSelectMemory =
    0x08;                                           // with a channel: select it; alone: memory mode
inline constexpr std::uint8_t kMemoryWrite = 0x09;  // VFO to the selected memory channel
inline constexpr std::uint8_t kMemoryToVfo = 0x0A;
inline constexpr std::uint8_t kMemoryClear = 0x0B;
inline constexpr std::uint8_t kScan = 0x0E;
inline constexpr std::uint8_t kDuplex = 0x0F;

// Sub-command bytes of the duplex command.
inline constexpr std::uint8_t kDuplexOff = 0x10;
inline constexpr std::uint8_t kDuplexMinus = 0x11;
inline constexpr std::uint8_t kDuplexPlus = 0x12;
inline constexpr std::uint8_t kOneDuplexShiftCode =
    0x01;  // both shifts, on the radios that take one code for + and -

// The trace name of a frame's command, or nothing when the table has no row for it.
std::optional<std::string_view> command_name(const Bytes& command, const Bytes& sub_command);

}  // namespace civ
