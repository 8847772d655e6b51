#include "sim/channel_fill.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "sim/civ_commands.h"

namespace sim {

namespace {

// Where a radio that no model describes (and so tunes anything) gets its channels.
constexpr std::array<Band, 1> kAnyRadio{{{1'000'000, 1'300'000'000}}};
constexpr std::int64_t kKilohertz = 1000;
// Added hertz grow by this from channel to channel (modulo 1 kHz), so that the 1 Hz and 10 Hz
// digits change too.
constexpr std::int64_t kHertzStride = 137;
constexpr std::array kDuplexCycle{Duplex::kSimplex, Duplex::kMinus, Duplex::kPlus};

struct ModeChoice {
  std::uint8_t mode;
  std::uint8_t filter;
};

// The highest frequency a frame of `bytes` packed bytes holds: 99'999'999 Hz in four.
std::int64_t highest_frequency(int bytes) {
  std::int64_t limit = 1;
  for (int digit = 0; digit < 2 * bytes; ++digit) limit *= 10;
  return limit - 1;
}

// The radio's bands, cut to what its frequency frame holds.
std::vector<Band> usable_bands(const RadioTraits& traits) {
  std::span<const Band> bands = traits.coverage;
  if (bands.empty()) bands = kAnyRadio;
  std::int64_t highest = highest_frequency(traits.frequency_bytes);
  std::vector<Band> usable;
  for (const Band& band : bands) {
    if (band.low_hz <= highest) usable.push_back({band.low_hz, std::min(band.high_hz, highest)});
  }
  return usable;
}

// The radio's modes in mode-byte order, FM narrow after FM where the radio reports a filter.
std::vector<ModeChoice> mode_cycle(const RadioTraits& traits) {
  std::vector<ModeChoice> cycle;
  for (std::uint8_t mode = 0; mode <= kHighestMode; ++mode) {
    if (!has_mode(traits, mode)) continue;
    cycle.push_back({mode, kFilterWide});
    if (mode == kModeFm && traits.mode_has_filter) cycle.push_back({mode, kFilterNarrow});
  }
  return cycle;
}

}  // namespace

Setting filled_channel(const RadioTraits& traits, int number) {
  std::vector<Band> bands = usable_bands(traits);
  std::vector<ModeChoice> modes = mode_cycle(traits);
  if (bands.empty()) bands.assign(kAnyRadio.begin(), kAnyRadio.end());
  if (modes.empty()) modes.push_back({kModeFm, kFilterWide});

  // Channel i of the radio goes to band i mod B, as the k-th of that band's share.
  std::int64_t index = number - traits.first_channel;
  std::int64_t channels = traits.channel_count - traits.first_channel + 1;
  std::int64_t band_count = static_cast<std::int64_t>(bands.size());
  std::int64_t band_index = index % band_count;
  const Band& band = bands[static_cast<std::size_t>(band_index)];
  std::int64_t share = (channels - band_index + band_count - 1) / band_count;
  std::int64_t k = index / band_count;
  // Whole kilohertz apart, and clear of both band edges by a step: the added hertz (under 1 kHz)
  // keep every channel apart and inside the band.
  std::int64_t step = (band.high_hz - band.low_hz) / (share + 1) / kKilohertz * kKilohertz;
  std::int64_t hertz = band.low_hz + (k + 1) * step + index * kHertzStride % kKilohertz;

  std::int64_t mode_count = static_cast<std::int64_t>(modes.size());
  const ModeChoice& mode = modes[static_cast<std::size_t>(index % mode_count)];
  // The duplex moves on by one more every round of the modes, so each mode meets every duplex.
  Duplex duplex =
      kDuplexCycle[static_cast<std::size_t>((index % mode_count + index / mode_count) % 3)];
  std::uint8_t filter = traits.mode_has_filter ? mode.filter : kFilterWide;
  return Setting{hertz, mode.mode, filter, duplex};
}

void fill_every_channel(Radio& radio) {
  const RadioTraits& traits = radio.traits();
  for (int number = traits.first_channel; number <= traits.channel_count; ++number) {
    radio.set_channel(number, filled_channel(traits, number));
  }
}

}  // namespace sim
