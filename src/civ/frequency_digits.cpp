/*
 * Converts whole hertz to and from the radio's packed-decimal frequency bytes, two decimal digits
 * to a byte, with the lowest pair first.
 */
#include "civ/frequency_digits.h"

namespace civ {

std::optional<Bytes> frequency_bytes_low_pair_first(std::int64_t hz, int byte_count) {
  if (hz < 0) return std::nullopt;
  Bytes data;
  for (int i = 0; i < byte_count; ++i) {
    int pair = static_cast<int>(hz % 100);
    hz /= 100;
    data += static_cast<char>(pair / 10 * 16 + pair % 10);
  }
  // Whatever remains after byte_count pairs did not fit: 14250000 Hz takes four bytes, 00 00 25
  // 14, with nothing left over.
  if (hz != 0) return std::nullopt;
  return data;
}

std::optional<std::int64_t> frequency_hz_low_pair_first(const Bytes& data) {
  std::int64_t hz = 0;
  // Reading from the last byte builds the number high pair first; empty data gives 0.
  for (auto place = data.rbegin(); place != data.rend(); ++place) {
    auto byte = static_cast<std::uint8_t>(*place);
    if (byte >> 4 > 9 || (byte & 0x0F) > 9) return std::nullopt;
    hz = hz * 100 + (byte >> 4) * 10 + (byte & 0x0F);
  }
  return hz;
}

}  // namespace civ
