/*
 * Checks that fill_every_channel gives each memory channel of every modelled radio, and of one
 * address with no model, a distinct setting inside its bands and modes. Each filled channel equals
 * filled_channel for its number, and read_back fetches it again through the radio's own select,
 * frequency and mode answers, so the frames must carry every digit. Across a model the fills must
 * cover every mode, FM narrow where the radio reports filters, and three duplex values.
 */
#include "sim/channel_fill.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "port/frame_bytes.h"
#include "sim/bcd.h"
#include "sim/civ_commands.h"
#include "sim/command_set.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::SimulatedBus;

// What a controller reads back from the channel through the radio's own commands: select, then
// the frequency and mode queries.
Setting read_back(Radio& radio, int number) {
  // The channel number goes as two BCD bytes hundreds first, so 123 becomes bytes 01 and 23.
  civ::Bytes channel{static_cast<char>(bcd_byte(number / 100)),
                     static_cast<char>(bcd_byte(number % 100))};
  Answer selected = answer_command(radio.state(), radio.traits(), kSelectMemory, channel);
  EXPECT_EQ(selected.body, civ::Bytes(1, static_cast<char>(civ::kAck)));
  Answer frequency = answer_command(radio.state(), radio.traits(), kReadFrequency, {});
  Answer mode = answer_command(radio.state(), radio.traits(), kReadMode, {});
  Setting setting;
  // The answer body's first byte is skipped before decoding; a refused decode gives -1, which
  // never equals a filled frequency.
  setting.frequency_hz = frequency_from_least_significant_pair_first(frequency.body.substr(1),
                                                                     radio.traits().frequency_bytes)
                             .value_or(-1);
  setting.mode = static_cast<std::uint8_t>(mode.body[1]);
  // A mode answer holding only the mode byte is read as the wide filter.
  setting.filter = mode.body.size() > 2 ? static_cast<std::uint8_t>(mode.body[2]) : kFilterWide;
  return setting;
}

TEST(ChannelFill, EveryChannelOfEveryModelGetsItsOwnFrequencyInItsBandsAndModes) {
  std::vector<std::uint8_t> addresses = model_addresses();
  // Address 0x5E gets no model, so its coverage may be empty and its frame may hold any frequency.
  addresses.push_back(0x5E);  // no model: any frequency its frame holds
  for (std::uint8_t address : addresses) {
    SimulatedBus line;
    Radio& radio = line.bus.add_radio(address);
    const RadioTraits& traits = radio.traits();
    SCOPED_TRACE(traits.model_name.empty() ? "no model" : traits.model_name);
    fill_every_channel(radio);

    // The count includes both ends; the IC-R9000's channels 0 to 999 give 1000.
    int channels = traits.channel_count - traits.first_channel + 1;
    ASSERT_EQ(radio.state().channels.size(), static_cast<std::size_t>(channels));
    std::set<std::int64_t> frequencies;
    std::set<std::pair<std::uint8_t, std::uint8_t>> modes;
    std::set<Duplex> duplexes;
    std::set<std::tuple<std::uint8_t, std::uint8_t, Duplex>> mode_duplexes;
    bool hertz_digits = false;
    bool ten_hertz_digits = false;
    bool above_a_gigahertz = false;
    for (int number = traits.first_channel; number <= traits.channel_count; ++number) {
      SCOPED_TRACE(number);
      std::optional<Setting> setting = radio.channel(number);
      ASSERT_TRUE(setting);
      EXPECT_EQ(*setting, filled_channel(traits, number));  // the same every time
      EXPECT_TRUE(covers(traits, setting->frequency_hz)) << setting->frequency_hz;
      EXPECT_TRUE(has_mode(traits, setting->mode));
      if (setting->mode != kModeFm || !traits.mode_has_filter) {
        EXPECT_EQ(setting->filter, kFilterWide);
      }
      frequencies.insert(setting->frequency_hz);
      modes.insert({setting->mode, setting->filter});
      duplexes.insert(setting->duplex);
      mode_duplexes.insert({setting->mode, setting->filter, setting->duplex});
      // Needing a nonzero units digit and a nonzero tens digit somewhere means a round trip that
      // dropped low digits would fail.
      hertz_digits = hertz_digits || setting->frequency_hz % 10 != 0;
      ten_hertz_digits = ten_hertz_digits || setting->frequency_hz / 10 % 10 != 0;
      above_a_gigahertz = above_a_gigahertz || setting->frequency_hz > 1'000'000'000;

      // The radio's frames carry every digit: what a controller reads is what was filled.
      Setting read = read_back(radio, number);
      EXPECT_EQ(read.frequency_hz, setting->frequency_hz);
      EXPECT_EQ(read.mode, setting->mode);
      EXPECT_EQ(read.filter, setting->filter);
    }
    EXPECT_EQ(frequencies.size(), static_cast<std::size_t>(channels));
    EXPECT_TRUE(hertz_digits);
    EXPECT_TRUE(ten_hertz_digits);
    bool tunes_a_gigahertz = false;
    for (const Band& band : traits.coverage) tunes_a_gigahertz |= band.high_hz > 1'100'000'000;
    // A model reaches above 1 GHz in its fills exactly when a band of it goes above 1.1 GHz, or
    // when it has no coverage at all.
    EXPECT_EQ(above_a_gigahertz, tunes_a_gigahertz || traits.coverage.empty());

    // Every mode of the radio, FM narrow too where it reports a filter; every duplex.
    for (std::uint8_t mode = 0; mode <= kHighestMode; ++mode) {
      // Each mode with the wide filter appears exactly when the radio has that mode.
      EXPECT_EQ(modes.count({mode, kFilterWide}) == 1, has_mode(traits, mode)) << mode_name(mode);
    }
    EXPECT_EQ(modes.count({kModeFm, kFilterNarrow}) == 1, traits.mode_has_filter);
    EXPECT_EQ(duplexes.size(), 3u);
    // With three rounds of the modes or more, each mode meets every duplex.
    if (static_cast<std::size_t>(channels) >= 3 * modes.size()) {
      EXPECT_EQ(mode_duplexes.size(), 3 * modes.size());
    }
  }
}

TEST(ChannelFill, FillsTheIcR9000FromChannel0AndKeepsTheDisplayInStep) {
  SimulatedBus line;
  Radio& radio = line.bus.add_radio(0x2A);
  // Channel 0 is selected while it is still empty, so there is no working setting until the fill.
  radio.state().select_channel(0);
  ASSERT_FALSE(radio.working());
  fill_every_channel(radio);
  EXPECT_EQ(radio.state().channels.size(), 1000u);
  ASSERT_TRUE(radio.working());
  // The fill puts channel 0's setting into the working setting, keeping the display in step with
  // the selected channel.
  EXPECT_EQ(*radio.working(), *radio.channel(0));
  EXPECT_FALSE(radio.channel(1000));
}

}  // namespace
}  // namespace sim
