/*
 * Looks a frequency up in a fixed table of bands, each with its usual repeater offset, and returns
 * the offset of the first band that holds it.
 */
#include "exchange/repeater_offsets.h"

#include <array>

namespace exchange {

namespace {

constexpr std::int64_t kKHz = 1'000;
constexpr std::int64_t kMHz = 1'000'000;

struct BandOffset {
  std::int64_t low_hz;
  std::int64_t high_hz;
  std::int64_t offset_hz;
};

// Both ends of each range count. For example, 146520000 Hz lies in 144-148 MHz and gives 600000
// Hz, while 160 MHz lies in no band and gives nothing.
constexpr std::array<BandOffset, 6> kUsualOffsets{{
    {29'500 * kKHz, 29'700 * kKHz, 100 * kKHz},
    {50 * kMHz, 54 * kMHz, 1 * kMHz},
    {144 * kMHz, 148 * kMHz, 600 * kKHz},
    {222 * kMHz, 225 * kMHz, 1'600 * kKHz},
    {420 * kMHz, 450 * kMHz, 5 * kMHz},
    {1240 * kMHz, 1300 * kMHz, 12 * kMHz},
}};

}  // namespace

std::optional<std::int64_t> usual_repeater_offset(std::int64_t hz) {
  for (const BandOffset& band : kUsualOffsets) {
    if (hz >= band.low_hz && hz <= band.high_hz) return band.offset_hz;
  }
  return std::nullopt;
}

}  // namespace exchange
