/*
 * Holds the built-in radio model table as one constant array in menu order, and the lookups that
 * search it. The rows share constant arrays of speeds, bands and modes, which they reach through
 * spans, so every span and every pointer a lookup returns refers to storage that lives as long as
 * the program. Each find function walks the rows front to back through find_first and gives the
 * first row its test accepts, or nullptr; has_channel and covers test a row's ranges with both
 * ends included.
 */
#include "civ/radio_models.h"

#include <array>
#include <string>

#include "port/radio_name_key.h"

namespace civ {

namespace {

// Bands are written in whole megahertz times this; being long long, the products keep the type of
// FrequencyBand's fields, so 144 * kMHz is 144,000,000 Hz.
constexpr long long kMHz = 1'000'000;

// The line speeds of the start-up menu each interface can be set to.
constexpr std::array<int, 1> kSlowOnly{1200};
// A row names one of these speed lists, and its usual_baud_rate is one of that list's entries:
// 9600 for menu number 17, the one row whose usual speed is not 1200.
constexpr std::array<int, 2> kSlowAndFast{1200, 9600};

// Receivers: their whole tuning range.  HF transceivers: their general coverage receiver, which
// their memories hold too.  VHF and UHF transceivers: the amateur bands they tune.
constexpr std::array<FrequencyBand, 1> kHfReceive{{{100'000, 30 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kTwoMetres{{{144 * kMHz, 148 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kOneTwentyFive{{{220 * kMHz, 225 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kSeventyCentimetres{{{430 * kMHz, 450 * kMHz}}};
// Two separate bands: 40 MHz lies between them and covers rejects it, while 28 MHz and 54 MHz, the
// outer ends, are accepted.
constexpr std::array<FrequencyBand, 2> kTenAndSixMetres{
    {{28 * kMHz, 30 * kMHz}, {50 * kMHz, 54 * kMHz}}};
constexpr std::array<FrequencyBand, 3> kIc970Bands{
    {{144 * kMHz, 148 * kMHz}, {430 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kTwentyThreeCentimetres{{{1240 * kMHz, 1300 * kMHz}}};
// A gap runs from 1000 to 1025 MHz: 1010 MHz is in neither band, so covers gives false for it.
constexpr std::array<FrequencyBand, 2> kR7000Bands{
    {{25 * kMHz, 1000 * kMHz}, {1025 * kMHz, 2000 * kMHz}}};
// The ends are given in hertz, not whole megahertz; covers accepts the upper end itself and
// nothing above it.
constexpr std::array<FrequencyBand, 1> kR9000Bands{{{100'000, 1'999'800'000}}};
// Starts at 30 kHz, lower than the 100 kHz of kHfReceive.
constexpr std::array<FrequencyBand, 1> kIc706Bands{{{30'000, 200 * kMHz}}};

// The modes each set can be set to, as the mode texts name them.
constexpr std::array<std::string_view, 4> kSsbCwFm{"LSB", "USB", "CW", "FM"};
constexpr std::array<std::string_view, 5> kWithAm{"LSB", "USB", "AM", "CW", "FM"};
constexpr std::array<std::string_view, 6> kWithRtty{"LSB", "USB", "AM", "CW", "RTTY", "FM"};
// The longest list: the rows that name it, menu numbers 15 and 17, offer all seven modes.
constexpr std::array<std::string_view, 7> kEveryMode{"LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM"};
// No CW or RTTY: the receiver row that names it, menu number 14, offers neither.
constexpr std::array<std::string_view, 5> kWideBandReceiver{"LSB", "USB", "AM", "FM", "WFM"};

// The repeater shift: the VHF and UHF sets and the IC-706 take 0F 10/11/12 for the channel they
// show (Hamlib sets the IC-706's that way; its lists leave out the older sets' duplex, which
// their own command tables have); the HF sets and the receivers have no shift.  None of these
// models answers 0F alone with the shift it shows: Hamlib reads it only from the IC-746 on, and
// marks the IC-706's "only set".
// Adding a model is adding a row here, and the simulator's row in sim/radio_traits.cpp.
constexpr auto kModels = std::to_array<RadioModel>({
    {.number = 1,
     .label = "IC-R71A",
     .model_name = "IC-R71A",
     .address = 0x1A,
     .first_channel = 1,
     .last_channel = 32,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .answers_slowly = true,
     .transmits = false,
     .modes = kWithRtty,
     .baud_rates = kSlowOnly,
     .usual_baud_rate = 1200,
     .coverage = kHfReceive,
     .default_data_file_name = "IC-R71A.DAT",
     .hamlib_model = 3037},
    {.number = 2,
     .label = "IC-271 A/H",
     .model_name = "IC-271",
     .address = 0x20,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kTwoMetres,
     .default_data_file_name = "IC-271.DAT",
     .hamlib_model = 3003},
    {.number = 3,
     .label = "IC-275 A/H",
     .model_name = "IC-275",
     .address = 0x10,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kTwoMetres,
     .default_data_file_name = "IC-275.DAT",
     .hamlib_model = 3004},
    {.number = 4,
     .label = "IC-375 A",
     .model_name = "IC-375",
     .address = 0x12,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kOneTwentyFive,
     .default_data_file_name = "IC-375.DAT",
     .hamlib_model = 3005},
    {.number = 5,
     .label = "IC-471 A/H",
     .model_name = "IC-471",
     .address = 0x22,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kSeventyCentimetres,
     .default_data_file_name = "IC-471.DAT",
     .hamlib_model = 3006},
    {.number = 6,
     .label = "IC-475 A/H",
     .model_name = "IC-475",
     .address = 0x14,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kSeventyCentimetres,
     .default_data_file_name = "IC-475.DAT",
     .hamlib_model = 3007},
    {.number = 7,
     .label = "IC-575 A/H",
     .model_name = "IC-575",
     .address = 0x16,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kWithAm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kTenAndSixMetres,
     .default_data_file_name = "IC-575.DAT",
     .hamlib_model = 3008},
    {.number = 8,
     .label = "IC-735",
     .model_name = "IC-735",
     .address = 0x04,
     .first_channel = 1,
     .last_channel = 12,
     .frequency_bytes = 4,
     .modes = kWithAm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kHfReceive,
     .default_data_file_name = "IC-735.DAT",
     .hamlib_model = 3019},
    {.number = 9,
     .label = "IC-751",
     .model_name = "IC-751",
     .address = 0x1C,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .modes = kWithRtty,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kHfReceive,
     .default_data_file_name = "IC-751.DAT",
     .hamlib_model = 3024},
    {.number = 10,
     .label = "IC-761",
     .model_name = "IC-761",
     .address = 0x1E,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .modes = kWithRtty,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kHfReceive,
     .default_data_file_name = "IC-761.DAT",
     .hamlib_model = 3028},
    {.number = 11,
     .label = "IC-765",
     .model_name = "IC-765",
     .address = 0x2C,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .modes = kWithRtty,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kHfReceive,
     .default_data_file_name = "IC-765.DAT",
     .hamlib_model = 3029},
    {.number = 12,
     .label = "IC-970",
     .model_name = "IC-970",
     .address = 0x2E,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .fm_is_one_mode_byte = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kIc970Bands,
     .default_data_file_name = "IC-970.DAT",
     .hamlib_model = 3035},
    {.number = 13,
     .label = "1271 A/H",
     .model_name = "IC-1271",
     .address = 0x24,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_duplex = true,
     .modes = kSsbCwFm,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 1200,
     .coverage = kTwentyThreeCentimetres,
     .default_data_file_name = "IC-1271.DAT",
     .hamlib_model = 0},
    {.number = 14,
     .label = "IC-R7000",
     .model_name = "IC-R7000",
     .address = 0x08,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .transmits = false,
     .modes = kWideBandReceiver,
     .baud_rates = kSlowOnly,
     .usual_baud_rate = 1200,
     .coverage = kR7000Bands,
     .default_data_file_name = "IC-R7000.DAT",
     .hamlib_model = 3040},
    {.number = 15,
     .label = "IC-R9000",
     .model_name = "IC-R9000",
     .address = 0x2A,
     .first_channel = 0,
     .last_channel = 999,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .transmits = false,
     .modes = kEveryMode,
     .baud_rates = kSlowOnly,
     .usual_baud_rate = 1200,
     .coverage = kR9000Bands,
     .default_data_file_name = "IC-R9000.DAT",
     .hamlib_model = 3043},
    {.number = 17,
     .label = "IC-706",
     .model_name = "IC-706",
     .address = 0x48,
     .first_channel = 1,
     .last_channel = 99,
     .frequency_bytes = 5,
     .mode_has_filter = true,
     .has_memory_clear = true,
     .one_duplex_shift_code = true,
     .has_duplex = true,
     .has_split = true,
     .modes = kEveryMode,
     .baud_rates = kSlowAndFast,
     .usual_baud_rate = 9600,
     .coverage = kIc706Bands,
     .default_data_file_name = "IC-706.DAT",
     .hamlib_model = 3009},
});

// Walks the rows in menu order and stops at the first that matches, so if two rows passed the same
// test the earlier one would be given; with no match it gives nullptr. Matches is any callable
// that takes a row and gives a bool.
template <typename Matches>
const RadioModel* find_first(Matches matches) {
  // The row is bound by reference, so the address returned points into kModels itself and not at a
  // loop copy that would end with the loop.
  for (const RadioModel& model : kModels) {
    if (matches(model)) return &model;
  }
  return nullptr;
}

}  // namespace

// A view of the whole table; since no row carries menu number 16, the special entry is never in
// it.
std::span<const RadioModel> radio_models() {
  return kModels;
}

// Gives nullptr for 16, the special entry's number, and for any number outside 1 to 17, since the
// rows run 1 to 15 and then 17.
const RadioModel* find_model(int number) {
  return find_first([&](const RadioModel& model) { return model.number == number; });
}

// The sixteen rows' addresses are all different, so at most one row answers any address.
const RadioModel* find_model_by_address(std::uint8_t address) {
  return find_first([&](const RadioModel& model) { return model.address == address; });
}

const RadioModel* find_model_by_name(std::string_view name) {
  // The wanted name goes through radio_name_key once, before the walk; each row's model_name goes
  // through the same function, so the two are compared only as keys.
  std::string wanted = radio_name_key(name);
  return find_first(
      [&](const RadioModel& model) { return radio_name_key(model.model_name) == wanted; });
}

const RadioModel* find_model_by_hamlib(int hamlib_model) {
  // 0 marks a row Hamlib has no number for (menu number 13 carries it); without this test, asking
  // for 0 would give that row instead of nullptr.
  if (hamlib_model == 0) return nullptr;
  return find_first([&](const RadioModel& model) { return model.hamlib_model == hamlib_model; });
}

const RadioModel* find_model_by_data_file(std::string_view data_file_name) {
  // An exact comparison of the whole text, so a name that differs from a row's only in letter case
  // or by a leading directory finds nothing.
  return find_first(
      [&](const RadioModel& model) { return model.default_data_file_name == data_file_name; });
}

bool has_channel(const RadioModel& model, int number) {
  // Both ends are included: menu number 15 runs 0 to 999, so channel 0 is valid there but fails on
  // every row starting at 1.
  return number >= model.first_channel && number <= model.last_channel;
}

bool covers(const RadioModel& model, long long hz) {
  // Each band is tried in turn and the first that holds the frequency ends the search; 146 MHz on
  // a two-metre row passes as 144,000,000 <= 146,000,000 <= 148,000,000. A row with no bands
  // covers nothing.
  for (const FrequencyBand& band : model.coverage) {
    if (hz >= band.low_hz && hz <= band.high_hz) return true;
  }
  return false;
}

}  // namespace civ
