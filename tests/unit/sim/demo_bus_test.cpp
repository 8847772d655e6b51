/*
 * Checks fill_demo_bus. Every address in civ::radio_models() gets a radio named as its model row,
 * holding channels within the row's range, each in a mode the radio has and on a frequency it
 * covers. The bus holds as many radios as there are rows. A second test pins the IC-275's five
 * channels and reads channel 1 over the simulated line.
 */
#include "sim/demo_bus.h"

#include <gtest/gtest.h>

#include "civ/radio_models.h"
#include "sim/civ_commands.h"
#include "sim/radio_traits.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::SimulatedBus;

TEST(DemoBus, HasARadioAtEveryAddressOfTheModelTableWithChannelsToRead) {
  SimulatedBus line;
  fill_demo_bus(line.bus);
  for (const civ::RadioModel& model : civ::radio_models()) {
    SCOPED_TRACE(std::string(model.model_name));
    Radio* radio = line.bus.radio(model.address);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->traits().model_name, model.model_name);
    EXPECT_FALSE(radio->state().channels.empty());
    for (const auto& [number, setting] : radio->state().channels) {
      EXPECT_GE(number, model.first_channel);
      EXPECT_LE(number, model.last_channel);
      EXPECT_TRUE(has_mode(radio->traits(), setting.mode)) << "channel " << number;
      EXPECT_TRUE(covers(radio->traits(), setting.frequency_hz)) << "channel " << number;
    }
  }
  EXPECT_EQ(line.bus.radios().size(), civ::radio_models().size());
}

TEST(DemoBus, TheIc275HoldsFiveVariedChannels) {
  SimulatedBus line;
  fill_demo_bus(line.bus);
  // 0x10 is the IC-275.
  Radio& ic275 = *line.bus.radio(0x10);
  ASSERT_EQ(ic275.state().channels.size(), 5u);
  EXPECT_EQ(*ic275.channel(1), (Setting{145'500'000, kModeFm}));
  EXPECT_EQ(*ic275.channel(2), (Setting{144'200'000, kModeUsb}));
  EXPECT_EQ(ic275.channel(3)->duplex, Duplex::kMinus);
  // Both frames in one write: the radio waits for the line to be quiet before each reply.
  EXPECT_EQ(line.exchange("FE FE 10 E0 08 01 FD 0D FE FE 10 E0 03 FD 0D"),
            "FE FE 10 E0 08 01 FD 0D FE FE 10 E0 03 FD 0D FE FE E0 10 FB FD "
            "FE FE E0 10 03 00 00 50 45 01 FD");
}

}  // namespace
}  // namespace sim
