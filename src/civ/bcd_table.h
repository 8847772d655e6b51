#pragma once
// The BCD table and the numbers the radio takes from it.
//
// Principle of operation: the radio speaks packed decimal, two digits to a byte.  Entry n of the
// table is the byte (n div 10) * 16 + (n mod 10) for n from 0 to 99; a value outside that range
// has no entry, and a frame that would need one is not sent.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "port/serial_port.h"

namespace civ {

inline constexpr int kBcdTableSize = 100;
using BcdTable = std::array<std::uint8_t, kBcdTableSize>;

constexpr BcdTable build_bcd_table() {
  BcdTable table{};
  for (int n = 0; n < kBcdTableSize; ++n)
    table[n] = static_cast<std::uint8_t>(n / 10 * 16 + n % 10);
  return table;
}

// The BCD table, built once and never changed.
inline constexpr BcdTable kBcdTable = build_bcd_table();

// The entry for a value, or nothing outside 0 to 99.
std::optional<std::uint8_t> bcd_entry(long value);
// The entry for the number a text begins with (nearest whole number, halves to even): "45" gives
// 45h, "--" gives 00, "-1" gives nothing.
std::optional<std::uint8_t> bcd_entry_of_text(std::string_view digits);

// A memory channel in BCD, high pair first: 7 gives 07, 123 gives 01 23, 999 gives 09 99.  Nothing
// for a negative channel, which has no entry.
std::optional<Bytes> encode_channel_high_pair_first(int channel);

}  // namespace civ
