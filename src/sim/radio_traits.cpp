/*
 * Describes each simulated model in one constant table keyed by CI-V address, and turns a row into
 * the RadioTraits a simulated radio runs with. traits_for_address starts from generic traits and
 * overwrites them from the matching row. model_addresses and model_address_by_name walk the same
 * table in its written order. has_mode, has_channel and covers answer questions against the
 * resulting traits. The table is the only shared state and is fixed at compile time.
 */
#include "sim/radio_traits.h"

#include <array>
#include <string_view>

#include "port/radio_name_key.h"
#include "sim/civ_commands.h"

namespace sim {

namespace {

// One row of the model table. Rows use designated initializers, which must name fields in this
// declaration order. A field a row leaves out takes its default here, or zero when it has none, so
// the quirk flags stay false unless a row sets them.
struct ModelTraits {
  std::uint8_t address;
  std::string_view model_name;
  int first_channel;
  int channel_count;
  int frequency_bytes;
  bool mode_has_filter = false;
  bool has_memory_clear = false;
  bool fm_is_one_mode_byte = false;
  bool one_duplex_shift_code = false;
  bool has_duplex = false;
  bool reports_duplex = false;
  Nanos turn_around;
  std::int64_t power_on_hz;
  std::uint8_t power_on_mode;
  ModeSet modes;
  std::span<const Band> coverage;
};

// Turn-around for the radios that answer promptly; kSlow, five times longer, is used only by the
// IC-R71A row.
constexpr Nanos kPrompt = 5 * kMillisecond;
// The IC-R71A's interface takes its time before it answers.
constexpr Nanos kSlow = 25 * kMillisecond;

// Mode sets built up by union, each one a superset of the one before: kWithAm adds AM, kWithRtty
// adds RTTY, and kEveryMode adds wide FM.
constexpr ModeSet kSsbCwFm =
    mode_bit(kModeLsb) | mode_bit(kModeUsb) | mode_bit(kModeCw) | mode_bit(kModeFm);
constexpr ModeSet kWithAm = kSsbCwFm | mode_bit(kModeAm);
constexpr ModeSet kWithRtty = kWithAm | mode_bit(kModeRtty);
constexpr ModeSet kEveryMode = kWithRtty | mode_bit(kModeWfm);
// The wide-band receiver: SSB, AM, FM and wide FM, no CW or RTTY.
constexpr ModeSet kReceiverModes = mode_bit(kModeLsb) | mode_bit(kModeUsb) | mode_bit(kModeAm) |
                                   mode_bit(kModeFm) | mode_bit(kModeWfm);

// Every band below is tunable at both ends, because covers() compares with >= and <=.
constexpr std::int64_t kMHz = 1'000'000;
// What each radio tunes: the HF sets' general coverage receivers, the VHF and UHF sets' bands.
constexpr std::array<Band, 1> kShortWave{{{100'000, 30 * kMHz}}};
// Several rows share one band array, e.g. the IC-271 and IC-275 both point at this one.
constexpr std::array<Band, 1> kTwoMetres{{{144 * kMHz, 148 * kMHz}}};
constexpr std::array<Band, 1> kOneTwentyFive{{{220 * kMHz, 225 * kMHz}}};
constexpr std::array<Band, 1> kSeventyCentimetres{{{430 * kMHz, 450 * kMHz}}};
// A radio may list several bands with gaps between them; a frequency in a gap, e.g. 40 MHz here,
// is refused.
constexpr std::array<Band, 2> kTenAndSix{{{28 * kMHz, 30 * kMHz}, {50 * kMHz, 54 * kMHz}}};
constexpr std::array<Band, 3> kTriBander{
    {{144 * kMHz, 148 * kMHz}, {430 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}}};
// The IC-1271's only band, which is also the third band of kTriBander.
constexpr std::array<Band, 1> kTwentyThree{{{1240 * kMHz, 1300 * kMHz}}};
// 1010 MHz falls in the gap between these two bands and is not covered.
constexpr std::array<Band, 2> kWideBand{{{25 * kMHz, 1000 * kMHz}, {1025 * kMHz, 2000 * kMHz}}};
constexpr std::array<Band, 1> kVeryWideBand{{{100'000, 1'999'800'000}}};
constexpr std::array<Band, 1> kHfToAirband{{{30'000, 200 * kMHz}}};

// The shift: the VHF and UHF sets and the IC-706 take one for the channel they show, the IC-706
// both directions as one code; the old sets' command tables and Hamlib (which reads it only from
// the IC-746 on, and marks the IC-706's "only set") give none of these a way to report it.  The
// IC-970 takes FM and narrow FM as the one mode byte 05.
// Adding a model is adding a row here, and the program's row in civ/radio_models.cpp.
constexpr auto kModelTraits = std::to_array<ModelTraits>({
    {.address = 0x1A,
     .model_name = "IC-R71A",
     .first_channel = 1,
     .channel_count = 32,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .turn_around = kSlow,
     .power_on_hz = 9'600'000,
     .power_on_mode = kModeAm,
     .modes = kWithRtty,
     .coverage = kShortWave},
    {.address = 0x20,
     .model_name = "IC-271",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 144'300'000,
     .power_on_mode = kModeUsb,
     .modes = kSsbCwFm,
     .coverage = kTwoMetres},
    {.address = 0x10,
     .model_name = "IC-275",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 145'000'000,
     .power_on_mode = kModeFm,
     .modes = kSsbCwFm,
     .coverage = kTwoMetres},
    {.address = 0x12,
     .model_name = "IC-375",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 223'500'000,
     .power_on_mode = kModeFm,
     .modes = kSsbCwFm,
     .coverage = kOneTwentyFive},
    {.address = 0x22,
     .model_name = "IC-471",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 432'100'000,
     .power_on_mode = kModeUsb,
     .modes = kSsbCwFm,
     .coverage = kSeventyCentimetres},
    {.address = 0x14,
     .model_name = "IC-475",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 432'100'000,
     .power_on_mode = kModeUsb,
     .modes = kSsbCwFm,
     .coverage = kSeventyCentimetres},
    {.address = 0x16,
     .model_name = "IC-575",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 50'125'000,
     .power_on_mode = kModeUsb,
     .modes = kWithAm,
     .coverage = kTenAndSix},
    {.address = 0x04,
     .model_name = "IC-735",
     .first_channel = 1,
     .channel_count = 12,
     .frequency_bytes = 4,
     .turn_around = kPrompt,
     .power_on_hz = 14'200'000,
     .power_on_mode = kModeUsb,
     .modes = kWithAm,
     .coverage = kShortWave},
    {.address = 0x1C,
     .model_name = "IC-751",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .turn_around = kPrompt,
     .power_on_hz = 14'200'000,
     .power_on_mode = kModeUsb,
     .modes = kWithRtty,
     .coverage = kShortWave},
    {.address = 0x1E,
     .model_name = "IC-761",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .turn_around = kPrompt,
     .power_on_hz = 14'200'000,
     .power_on_mode = kModeUsb,
     .modes = kWithRtty,
     .coverage = kShortWave},
    {.address = 0x2C,
     .model_name = "IC-765",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .turn_around = kPrompt,
     .power_on_hz = 14'200'000,
     .power_on_mode = kModeUsb,
     .modes = kWithRtty,
     .coverage = kShortWave},
    {.address = 0x2E,
     .model_name = "IC-970",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .fm_is_one_mode_byte = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 145'000'000,
     .power_on_mode = kModeFm,
     .modes = kSsbCwFm,
     .coverage = kTriBander},
    {.address = 0x24,
     .model_name = "IC-1271",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 1'296'200'000,
     .power_on_mode = kModeUsb,
     .modes = kSsbCwFm,
     .coverage = kTwentyThree},
    {.address = 0x08,
     .model_name = "IC-R7000",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .turn_around = kPrompt,
     .power_on_hz = 145'000'000,
     .power_on_mode = kModeFm,
     .modes = kReceiverModes,
     .coverage = kWideBand},
    {.address = 0x2A,
     .model_name = "IC-R9000",
     .first_channel = 0,
     .channel_count = 999,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .turn_around = kPrompt,
     .power_on_hz = 145'000'000,
     .power_on_mode = kModeFm,
     .modes = kEveryMode,
     .coverage = kVeryWideBand},
    {.address = 0x48,
     .model_name = "IC-706",
     .first_channel = 1,
     .channel_count = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .one_duplex_shift_code = true,
     .has_duplex = true,
     .turn_around = kPrompt,
     .power_on_hz = 14'200'000,
     .power_on_mode = kModeUsb,
     .modes = kEveryMode,
     .coverage = kHfToAirband},
});

}  // namespace

// The table's addresses are all distinct, so at most one row matches and overwrites the generic
// values.
RadioTraits traits_for_address(std::uint8_t address) {
  RadioTraits traits;
  // The generic power-on setting for an address that no row matches is 145 MHz FM, wide filter,
  // simplex. The other generic values come from RadioTraits' defaults, and coverage stays empty,
  // so covers() accepts any frequency.
  traits.power_on = {145'000'000, kModeFm, kFilterWide, Duplex::kSimplex};
  for (const ModelTraits& row : kModelTraits) {
    if (row.address != address) continue;
    traits.model_name = std::string(row.model_name);
    // Copied as written; the IC-R9000 is the only row that numbers its channels from 0.
    traits.first_channel = row.first_channel;
    traits.channel_count = row.channel_count;
    // Only the IC-735 row has 4 here; every other row has 5.
    traits.frequency_bytes = row.frequency_bytes;
    // ModelTraits defaults this to false while RadioTraits defaults it to true. So the IC-735,
    // whose row omits it, ends up without a filter byte, while a generic address keeps one.
    traits.mode_has_filter = row.mode_has_filter;
    traits.has_memory_clear = row.has_memory_clear;
    traits.fm_is_one_mode_byte = row.fm_is_one_mode_byte;
    traits.one_duplex_shift_code = row.one_duplex_shift_code;
    traits.has_duplex = row.has_duplex;
    // No row sets reports_duplex, so every model gets false here.
    traits.reports_duplex = row.reports_duplex;
    traits.modes = row.modes;
    traits.turn_around = row.turn_around;
    // Both VFOs start from this setting; only frequency and mode differ by model, while the filter
    // is always wide and the shift always simplex.
    traits.power_on = {row.power_on_hz, row.power_on_mode, kFilterWide, Duplex::kSimplex};
    // The span views the namespace-scope constexpr band arrays, which have static storage, so it
    // stays valid after the traits are copied.
    traits.coverage = row.coverage;
  }
  return traits;
}

std::vector<std::uint8_t> model_addresses() {
  std::vector<std::uint8_t> addresses;
  // Table order, so callers see the models in the order their rows are written.
  for (const ModelTraits& row : kModelTraits) addresses.push_back(row.address);
  return addresses;
}

std::optional<std::uint8_t> model_address_by_name(std::string_view name) {
  // The wanted name and each row's name pass through the same civ::radio_name_key, so keys are
  // compared rather than raw strings; the first row whose key matches is returned.
  std::string wanted = civ::radio_name_key(name);
  for (const ModelTraits& row : kModelTraits) {
    if (civ::radio_name_key(row.model_name) == wanted) return row.address;
  }
  return std::nullopt;
}

bool has_mode(const RadioTraits& traits, std::uint8_t mode) {
  // The bound check comes first, so mode_bit never shifts past the eight bits of a ModeSet; e.g.
  // mode 0x7F is refused without shifting.
  return mode <= kHighestMode && (traits.modes & mode_bit(mode)) != 0;
}

bool has_channel(const RadioTraits& traits, int number) {
  // Inclusive at both ends, with channel_count taken as the highest number rather than a count
  // from first_channel; the IC-R9000 row (0 and 999) accepts 0 through 999.
  return number >= traits.first_channel && number <= traits.channel_count;
}

bool covers(const RadioTraits& traits, std::int64_t hertz) {
  // Empty coverage is what an address with no model gets, and such a radio tunes anything.
  if (traits.coverage.empty()) return true;
  for (const Band& band : traits.coverage) {
    // Example: the IC-275's band is 144 to 148 MHz, so 148'000'000 is covered and 148'000'001 is
    // not.
    if (hertz >= band.low_hz && hertz <= band.high_hz) return true;
  }
  return false;
}

}  // namespace sim
