#include "civ/radio_models.h"

#include <array>
#include <string>

#include "port/radio_name_key.h"

namespace civ {

namespace {

constexpr long long kMHz = 1'000'000;

// The line speeds of the start-up menu each interface can be set to.
constexpr std::array<int, 1> kSlowOnly{1200};
constexpr std::array<int, 2> kSlowAndFast{1200, 9600};

// Receivers: their whole tuning range.  HF transceivers: their general coverage receiver, which
// their memories hold too.  VHF and UHF transceivers: the amateur bands they tune.
constexpr std::array<FrequencyBand, 1> kHfReceive{{{100'000, 30 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kTwoMetres{{{144 * kMHz, 148 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kOneTwentyFive{{{220 * kMHz, 225 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kSeventyCentimetres{{{430 * kMHz, 450 * kMHz}}};
constexpr std::array<FrequencyBand, 2> kTenAndSixMetres{
    {{28 * kMHz, 30 * kMHz}, {50 * kMHz, 54 * kMHz}}};
constexpr std::array<FrequencyBand, 3> kIc970Bands{
    {{144 * kMHz, 148 * kMHz}, {430 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kTwentyThreeCentimetres{{{1240 * kMHz, 1300 * kMHz}}};
constexpr std::array<FrequencyBand, 2> kR7000Bands{
    {{25 * kMHz, 1000 * kMHz}, {1025 * kMHz, 2000 * kMHz}}};
constexpr std::array<FrequencyBand, 1> kR9000Bands{{{100'000, 1'999'800'000}}};
constexpr std::array<FrequencyBand, 1> kIc706Bands{{{30'000, 200 * kMHz}}};

// The repeater shift: the VHF and UHF sets and the IC-706 take 0F 10/11/12 for the channel they
// show (Hamlib sets the IC-706's that way; its lists leave out the older sets' duplex, which
// their own command tables have); the HF sets and the receivers have no shift.  None of these
// models answers 0F alone with the shift it shows: Hamlib reads it only from the IC-746 on, and
// marks the IC-706's "only set".
// clang-format off
// Adding a model is adding a row here, and the simulator's row in sim/radio_traits.cpp.
constexpr auto kModels = std::to_array<RadioModel>({
    // number, label, name, address, channels, frequency bytes, filter byte, memory clear,
    // slow, one FM byte, one shift code, duplex, reports duplex, baud rates, usual, coverage,
    // data file, Hamlib
    {1, "IC-R71A", "IC-R71A", 0x1A, 1, 32, 5, true, false, true, false, false, false, false,
     kSlowOnly, 1200, kHfReceive, "IC-R71A.DAT", 3037},
    {2, "IC-271 A/H", "IC-271", 0x20, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kTwoMetres, "IC-271.DAT", 3003},
    {3, "IC-275 A/H", "IC-275", 0x10, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kTwoMetres, "IC-275.DAT", 3004},
    {4, "IC-375 A", "IC-375", 0x12, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kOneTwentyFive, "IC-375.DAT", 3005},
    {5, "IC-471 A/H", "IC-471", 0x22, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kSeventyCentimetres, "IC-471.DAT", 3006},
    {6, "IC-475 A/H", "IC-475", 0x14, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kSeventyCentimetres, "IC-475.DAT", 3007},
    {7, "IC-575 A/H", "IC-575", 0x16, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kTenAndSixMetres, "IC-575.DAT", 3008},
    {8, "IC-735", "IC-735", 0x04, 1, 12, 4, false, false, false, false, false, false, false,
     kSlowAndFast, 1200, kHfReceive, "IC-735.DAT", 3019},
    {9, "IC-751", "IC-751", 0x1C, 1, 99, 5, true, false, false, false, false, false, false,
     kSlowAndFast, 1200, kHfReceive, "IC-751.DAT", 3024},
    {10, "IC-761", "IC-761", 0x1E, 1, 99, 5, true, false, false, false, false, false, false,
     kSlowAndFast, 1200, kHfReceive, "IC-761.DAT", 3028},
    {11, "IC-765", "IC-765", 0x2C, 1, 99, 5, true, true, false, false, false, false, false,
     kSlowAndFast, 1200, kHfReceive, "IC-765.DAT", 3029},
    {12, "IC-970", "IC-970", 0x2E, 1, 99, 5, true, false, false, true, false, true, false,
     kSlowAndFast, 1200, kIc970Bands, "IC-970.DAT", 3035},
    {13, "1271 A/H", "IC-1271", 0x24, 1, 99, 5, true, false, false, false, false, true, false,
     kSlowAndFast, 1200, kTwentyThreeCentimetres, "IC-1271.DAT", 0},
    {14, "IC-R7000", "IC-R7000", 0x08, 1, 99, 5, true, true, false, false, false, false, false,
     kSlowOnly, 1200, kR7000Bands, "IC-R7000.DAT", 3040},
    {15, "IC-R9000", "IC-R9000", 0x2A, 0, 999, 5, true, true, false, false, false, false, false,
     kSlowOnly, 1200, kR9000Bands, "IC-R9000.DAT", 3043},
    {17, "IC-706", "IC-706", 0x48, 1, 99, 5, true, true, false, false, true, true, false,
     kSlowAndFast, 9600, kIc706Bands, "IC-706.DAT", 3009},
});
// clang-format on

template <typename Matches>
const RadioModel* find_first(Matches matches) {
  for (const RadioModel& model : kModels) {
    if (matches(model)) return &model;
  }
  return nullptr;
}

}  // namespace

std::span<const RadioModel> radio_models() {
  return kModels;
}

const RadioModel* find_model(int number) {
  return find_first([&](const RadioModel& model) { return model.number == number; });
}

const RadioModel* find_model_by_address(std::uint8_t address) {
  return find_first([&](const RadioModel& model) { return model.address == address; });
}

const RadioModel* find_model_by_name(std::string_view name) {
  std::string wanted = radio_name_key(name);
  return find_first(
      [&](const RadioModel& model) { return radio_name_key(model.model_name) == wanted; });
}

const RadioModel* find_model_by_hamlib(int hamlib_model) {
  if (hamlib_model == 0) return nullptr;
  return find_first([&](const RadioModel& model) { return model.hamlib_model == hamlib_model; });
}

const RadioModel* find_model_by_data_file(std::string_view data_file_name) {
  return find_first(
      [&](const RadioModel& model) { return model.default_data_file_name == data_file_name; });
}

int frequency_bytes_at(std::uint8_t address) {
  const RadioModel* model = find_model_by_address(address);
  return model != nullptr ? model->frequency_bytes : kUsualFrequencyBytes;
}

bool covers(const RadioModel& model, long long hz) {
  for (const FrequencyBand& band : model.coverage) {
    if (hz >= band.low_hz && hz <= band.high_hz) return true;
  }
  return false;
}

}  // namespace civ
