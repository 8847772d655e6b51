#include "sim/radio_traits.h"

#include <array>
#include <string_view>

#include "port/radio_name_key.h"
#include "sim/civ_commands.h"

namespace sim {

namespace {

struct ModelTraits {
  std::uint8_t address;
  std::string_view model_name;
  int first_channel;
  int channel_count;
  int frequency_bytes;
  bool mode_has_filter;
  bool has_memory_clear;
  bool reports_duplex;
  Nanos turn_around;
  std::int64_t power_on_hz;
  std::uint8_t power_on_mode;
  ModeSet modes;
  std::span<const Band> coverage;
};

constexpr Nanos kPrompt = 5 * kMillisecond;
// The IC-R71A's interface takes its time before it answers.
constexpr Nanos kSlow = 25 * kMillisecond;

constexpr ModeSet kSsbCwFm =
    mode_bit(kModeLsb) | mode_bit(kModeUsb) | mode_bit(kModeCw) | mode_bit(kModeFm);
constexpr ModeSet kWithAm = kSsbCwFm | mode_bit(kModeAm);
constexpr ModeSet kWithRtty = kWithAm | mode_bit(kModeRtty);
constexpr ModeSet kEveryMode = kWithRtty | mode_bit(kModeWfm);
// The wide-band receiver: SSB, AM, FM and wide FM, no CW or RTTY.
constexpr ModeSet kReceiverModes = mode_bit(kModeLsb) | mode_bit(kModeUsb) | mode_bit(kModeAm) |
                                   mode_bit(kModeFm) | mode_bit(kModeWfm);

constexpr std::int64_t kMHz = 1'000'000;
// What each radio tunes: the HF sets' general coverage receivers, the VHF and UHF sets' bands.
constexpr std::array<Band, 1> kShortWave{{{100'000, 30 * kMHz}}};
constexpr std::array<Band, 1> kTwoMetres{{{144 * kMHz, 148 * kMHz}}};
constexpr std::array<Band, 1> kOneTwentyFive{{{220 * kMHz, 225 * kMHz}}};
constexpr std::array<Band, 1> kSeventyCentimetres{{{430 * kMHz, 450 * kMHz}}};
constexpr std::array<Band, 2> kTenAndSix{{{28 * kMHz, 30 * kMHz}, {50 * kMHz, 54 * kMHz}}};
constexpr std::array<Band, 3> kTriBander{
    {{144 * kMHz, 148 * kMHz}, {430 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}}};
constexpr std::array<Band, 1> kTwentyThree{{{1240 * kMHz, 1300 * kMHz}}};
constexpr std::array<Band, 2> kWideBand{{{25 * kMHz, 1000 * kMHz}, {1025 * kMHz, 2000 * kMHz}}};
constexpr std::array<Band, 1> kVeryWideBand{{{100'000, 1'999'800'000}}};
constexpr std::array<Band, 1> kHfToAirband{{{30'000, 200 * kMHz}}};

// The shift: the old sets' command tables and Hamlib (which reads it only from the IC-746 on, and
// marks the IC-706's "only set") give none of these a way to report it.
// clang-format off
constexpr auto kModelTraits = std::to_array<ModelTraits>({
    {0x1A, "IC-R71A", 1, 32, 5, true, false, false, kSlow,
     9'600'000, kModeAm, kWithRtty, kShortWave},
    {0x20, "IC-271", 1, 99, 5, true, false, false, kPrompt,
     144'300'000, kModeUsb, kSsbCwFm, kTwoMetres},
    {0x10, "IC-275", 1, 99, 5, true, false, false, kPrompt,
     145'000'000, kModeFm, kSsbCwFm, kTwoMetres},
    {0x12, "IC-375", 1, 99, 5, true, false, false, kPrompt,
     223'500'000, kModeFm, kSsbCwFm, kOneTwentyFive},
    {0x22, "IC-471", 1, 99, 5, true, false, false, kPrompt, 432'100'000, kModeUsb, kSsbCwFm,
     kSeventyCentimetres},
    {0x14, "IC-475", 1, 99, 5, true, false, false, kPrompt, 432'100'000, kModeUsb, kSsbCwFm,
     kSeventyCentimetres},
    {0x16, "IC-575", 1, 99, 5, true, false, false, kPrompt,
     50'125'000, kModeUsb, kWithAm, kTenAndSix},
    {0x04, "IC-735", 1, 12, 4, false, false, false, kPrompt,
     14'200'000, kModeUsb, kWithAm, kShortWave},
    {0x1C, "IC-751", 1, 99, 5, true, false, false, kPrompt,
     14'200'000, kModeUsb, kWithRtty, kShortWave},
    {0x1E, "IC-761", 1, 99, 5, true, false, false, kPrompt,
     14'200'000, kModeUsb, kWithRtty, kShortWave},
    {0x2C, "IC-765", 1, 99, 5, true, true, false, kPrompt,
     14'200'000, kModeUsb, kWithRtty, kShortWave},
    {0x2E, "IC-970", 1, 99, 5, true, false, false, kPrompt,
     145'000'000, kModeFm, kSsbCwFm, kTriBander},
    {0x24, "IC-1271", 1, 99, 5, true, false, false, kPrompt, 1'296'200'000, kModeUsb, kSsbCwFm,
     kTwentyThree},
    {0x08, "IC-R7000", 1, 99, 5, true, true, false, kPrompt, 145'000'000, kModeFm, kReceiverModes,
     kWideBand},
    {0x2A, "IC-R9000", 0, 999, 5, true, true, false, kPrompt, 145'000'000, kModeFm, kEveryMode,
     kVeryWideBand},
    {0x48, "IC-706", 1, 99, 5, true, true, false, kPrompt,
     14'200'000, kModeUsb, kEveryMode, kHfToAirband},
});
// clang-format on

}  // namespace

RadioTraits traits_for_address(std::uint8_t address) {
  RadioTraits traits;
  traits.power_on = {145'000'000, kModeFm, kFilterWide, Duplex::kSimplex};
  for (const ModelTraits& row : kModelTraits) {
    if (row.address != address) continue;
    traits.model_name = std::string(row.model_name);
    traits.first_channel = row.first_channel;
    traits.channel_count = row.channel_count;
    traits.frequency_bytes = row.frequency_bytes;
    traits.mode_has_filter = row.mode_has_filter;
    traits.has_memory_clear = row.has_memory_clear;
    traits.reports_duplex = row.reports_duplex;
    traits.modes = row.modes;
    traits.turn_around = row.turn_around;
    traits.power_on = {row.power_on_hz, row.power_on_mode, kFilterWide, Duplex::kSimplex};
    traits.coverage = row.coverage;
  }
  return traits;
}

std::vector<std::uint8_t> model_addresses() {
  std::vector<std::uint8_t> addresses;
  for (const ModelTraits& row : kModelTraits) addresses.push_back(row.address);
  return addresses;
}

std::optional<std::uint8_t> model_address_by_name(std::string_view name) {
  std::string wanted = civ::radio_name_key(name);
  for (const ModelTraits& row : kModelTraits) {
    if (civ::radio_name_key(row.model_name) == wanted) return row.address;
  }
  return std::nullopt;
}

bool has_mode(const RadioTraits& traits, std::uint8_t mode) {
  return mode <= kHighestMode && (traits.modes & mode_bit(mode)) != 0;
}

bool has_channel(const RadioTraits& traits, int number) {
  return number >= traits.first_channel && number <= traits.channel_count;
}

bool covers(const RadioTraits& traits, std::int64_t hertz) {
  if (traits.coverage.empty()) return true;
  for (const Band& band : traits.coverage) {
    if (hertz >= band.low_hz && hertz <= band.high_hz) return true;
  }
  return false;
}

}  // namespace sim
