/*
 * Converts between integers and packed two-digit bytes, and on top of bcd_byte and bcd_value
 * builds or reads multi-byte frequencies and channel numbers. The readers give an empty optional
 * for a wrong length or for any nibble that is not a decimal digit.
 */
#include "sim/bcd.h"

namespace sim {

std::uint8_t bcd_byte(int value) {
  // Tens go to the high nibble: 45 gives 4*16 + 5 = 69, which is 45h.
  return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}

std::optional<int> bcd_value(std::uint8_t byte) {
  int high = byte >> 4;
  int low = byte & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

civ::Bytes frequency_least_significant_pair_first(std::int64_t hertz, int bytes) {
  civ::Bytes data;
  for (int i = 0; i < bytes; ++i) {
    // Each round takes the lowest two decimal digits: 14074000 in 4 bytes gives 00, 40, 07, 14.
    data += static_cast<char>(bcd_byte(static_cast<int>(hertz % 100)));
    hertz /= 100;
  }
  return data;
}

std::optional<std::int64_t> frequency_from_least_significant_pair_first(const civ::Bytes& data,
                                                                        int max_bytes) {
  if (data.empty() || static_cast<int>(data.size()) > max_bytes) return std::nullopt;
  std::int64_t hertz = 0;
  // Reading from the last byte back takes the most significant pair first: bytes 00 40 07 14 give
  // 14, 1407, 140740, then 14074000.
  for (auto pair = data.rbegin(); pair != data.rend(); ++pair) {
    std::optional<int> value = bcd_value(static_cast<std::uint8_t>(*pair));
    if (!value) return std::nullopt;
    hertz = hertz * 100 + *value;
  }
  return hertz;
}

std::optional<int> channel_from_hundreds_first(const civ::Bytes& data) {
  if (data.empty() || data.size() > 2) return std::nullopt;
  int channel = 0;
  for (char byte : data) {
    std::optional<int> value = bcd_value(static_cast<std::uint8_t>(byte));
    if (!value) return std::nullopt;
    // Here the first byte is the high pair: 01 23 gives 1*100 + 23 = 123.
    channel = channel * 100 + *value;
  }
  return channel;
}

}  // namespace sim
