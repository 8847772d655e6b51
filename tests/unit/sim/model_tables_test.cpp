// The program's radio model table against the simulated world's own description of each radio:
// the two are written apart, so a wrong row in either shows here as a disagreement.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "civ/mode_codec.h"
#include "civ/radio_models.h"
#include "sim/radio_traits.h"

namespace sim {
namespace {

// The program waits twice as long for a radio it believes slow; the simulated radios that answer
// later than this are the slow ones.
constexpr Nanos kPromptTurnAround = 10 * kMillisecond;

TEST(ModelTables, EveryProgramRowAgreesWithTheSimulatedRadioAtItsAddress) {
  for (const civ::RadioModel& model : civ::radio_models()) {
    SCOPED_TRACE(std::string(model.model_name));
    RadioTraits traits = traits_for_address(model.address);
    EXPECT_EQ(traits.model_name, model.model_name);
    EXPECT_EQ(traits.first_channel, model.first_channel);
    EXPECT_EQ(traits.channel_count, model.last_channel);
    EXPECT_EQ(traits.frequency_bytes, model.frequency_bytes);
    EXPECT_EQ(traits.mode_has_filter, model.mode_has_filter);
    EXPECT_EQ(traits.has_memory_clear, model.has_memory_clear);
    EXPECT_EQ(traits.fm_is_one_mode_byte, model.fm_is_one_mode_byte);
    EXPECT_EQ(traits.one_duplex_shift_code, model.one_duplex_shift_code);
    EXPECT_EQ(traits.has_duplex, model.has_duplex);
    EXPECT_EQ(traits.reports_duplex, model.reports_duplex);
    EXPECT_EQ(traits.turn_around > kPromptTurnAround, model.answers_slowly);
    // The modes the program would set are the modes the radio takes, no more and no fewer.
    ModeSet believed = 0;
    for (std::string_view mode : model.modes) {
      std::optional<civ::Bytes> code = civ::encode_mode(mode, model.fm_is_one_mode_byte);
      ASSERT_TRUE(code.has_value()) << mode;
      believed |= mode_bit(static_cast<std::uint8_t>((*code)[0]));
    }
    EXPECT_EQ(believed, traits.modes);
    ASSERT_EQ(traits.coverage.size(), model.coverage.size());
    for (std::size_t i = 0; i < model.coverage.size(); ++i) {
      EXPECT_EQ(traits.coverage[i].low_hz, model.coverage[i].low_hz) << "band " << i;
      EXPECT_EQ(traits.coverage[i].high_hz, model.coverage[i].high_hz) << "band " << i;
    }
    // The radio comes up on a frequency it can tune.
    EXPECT_TRUE(civ::covers(model, traits.power_on.frequency_hz));
  }
}

TEST(ModelTables, EverySimulatedModelHasAProgramRow) {
  std::vector<std::uint8_t> addresses = model_addresses();
  EXPECT_EQ(addresses.size(), civ::radio_models().size());
  for (std::uint8_t address : addresses) {
    SCOPED_TRACE(static_cast<int>(address));
    const civ::RadioModel* model = civ::find_model_by_address(address);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model_address_by_name(model->model_name), address);
  }
}

}  // namespace
}  // namespace sim
