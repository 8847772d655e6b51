#include "sim/radio_traits.h"

#include <array>
#include <string_view>

#include "app/radio_models.h"
#include "sim/civ_commands.h"

namespace sim {

namespace {

struct ModelTraits {
  std::string_view model_name;
  int frequency_bytes;
  bool mode_has_filter;
  bool has_memory_clear;
  Nanos turn_around;
  std::int64_t power_on_hz;
  std::uint8_t power_on_mode;
  ModeSet modes;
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

// Where the models differ in how they speak; the channel count comes from the radio model table.
constexpr std::array<ModelTraits, 16> kModelTraits{{
    {"IC-R71A", 5, true, false, kSlow, 9'600'000, kModeAm, kWithRtty},
    {"IC-271", 5, true, false, kPrompt, 144'300'000, kModeUsb, kSsbCwFm},
    {"IC-275", 5, true, false, kPrompt, 145'000'000, kModeFm, kSsbCwFm},
    {"IC-375", 5, true, false, kPrompt, 223'500'000, kModeFm, kSsbCwFm},
    {"IC-471", 5, true, false, kPrompt, 432'100'000, kModeUsb, kSsbCwFm},
    {"IC-475", 5, true, false, kPrompt, 432'100'000, kModeUsb, kSsbCwFm},
    {"IC-575", 5, true, false, kPrompt, 50'125'000, kModeUsb, kWithAm},
    {"IC-735", 4, false, false, kPrompt, 14'200'000, kModeUsb, kWithAm},
    {"IC-751", 5, true, false, kPrompt, 14'200'000, kModeUsb, kWithRtty},
    {"IC-761", 5, true, false, kPrompt, 14'200'000, kModeUsb, kWithRtty},
    {"IC-765", 5, true, true, kPrompt, 14'200'000, kModeUsb, kWithRtty},
    {"IC-970", 5, true, false, kPrompt, 145'000'000, kModeFm, kSsbCwFm},
    {"IC-1271", 5, true, false, kPrompt, 1'296'200'000, kModeUsb, kSsbCwFm},
    {"IC-R7000", 5, true, true, kPrompt, 145'000'000, kModeFm, kReceiverModes},
    {"IC-R9000", 5, true, true, kPrompt, 145'000'000, kModeFm, kEveryMode},
    {"IC-706", 5, true, true, kPrompt, 14'200'000, kModeUsb, kEveryMode},
}};

}  // namespace

RadioTraits traits_for_address(std::uint8_t address) {
  RadioTraits traits;
  traits.power_on = {145'000'000, kModeFm, kFilterWide, Duplex::kSimplex};
  const app::RadioModel* model = app::find_model_by_address(address);
  if (model == nullptr) return traits;
  traits.model_name = std::string(model->model_name);
  traits.channel_count = model->channel_count;
  for (const ModelTraits& row : kModelTraits) {
    if (row.model_name != model->model_name) continue;
    traits.frequency_bytes = row.frequency_bytes;
    traits.mode_has_filter = row.mode_has_filter;
    traits.has_memory_clear = row.has_memory_clear;
    traits.modes = row.modes;
    traits.turn_around = row.turn_around;
    traits.power_on = {row.power_on_hz, row.power_on_mode, kFilterWide, Duplex::kSimplex};
  }
  return traits;
}

bool has_mode(const RadioTraits& traits, std::uint8_t mode) {
  return mode <= kHighestMode && (traits.modes & mode_bit(mode)) != 0;
}

}  // namespace sim
