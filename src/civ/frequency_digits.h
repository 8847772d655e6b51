#pragma once
// Frequencies in whole hertz and the radio's BCD frequency bytes, every digit kept: five bytes
// hold ten digits (up to 9.999999999 GHz), the IC-735's four bytes eight (up to 99.999999 MHz).
// The bytes go least significant pair first.

#include <cstdint>
#include <optional>

#include "port/serial_port.h"

namespace civ {

// The frequency in `byte_count` bytes, low pair first; nothing when it does not fit or is negative.
std::optional<Bytes> frequency_bytes_low_pair_first(std::int64_t hz, int byte_count);
// The frequency the bytes hold, low pair first; nothing when a nibble is not a decimal digit.
std::optional<std::int64_t> frequency_hz_low_pair_first(const Bytes& data);

}  // namespace civ
