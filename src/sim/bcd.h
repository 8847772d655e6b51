#pragma once
// Packed decimal as the radios read and write it: two digits a byte, high digit in the high
// nibble.  Frequencies travel least significant pair first; memory channel numbers most
// significant pair first (hundreds first).

#include <cstdint>
#include <optional>

#include "port/serial_port.h"

namespace sim {

// The byte holding 0 to 99 as two digits: 45 gives 45h.
std::uint8_t bcd_byte(int value);
// The value of a packed byte, or nothing when a nibble is not a decimal digit.
std::optional<int> bcd_value(std::uint8_t byte);

// A frequency in hertz as `bytes` bytes, least significant pair first; digits above them are cut.
civ::Bytes frequency_least_significant_pair_first(std::int64_t hertz, int bytes);
// The frequency in 1 to `max_bytes` bytes, least significant pair first (missing high pairs are
// zero); nothing when the length is wrong or a byte is not decimal.
std::optional<std::int64_t> frequency_from_least_significant_pair_first(const civ::Bytes& data,
                                                                        int max_bytes);

// A channel number in one or two bytes, hundreds first: 05 is 5, 01 23 is 123; nothing when the
// length is wrong or a byte is not decimal.
std::optional<int> channel_from_hundreds_first(const civ::Bytes& data);

}  // namespace sim
