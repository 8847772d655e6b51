/*
 * Drives answer_command directly with command bodies written as hex, one fresh RadioUnderTest per
 * case, and checks the reply text and the RadioState left behind. Table tests pin the IC-275's
 * answer to each command and its edge cases. Scenario tests chain commands on one radio: frequency
 * and mode go to the selected VFO, and memory mode shows a channel without storing any tuning
 * until a write. They also show that bands, modes, channel ranges and frequency widths follow each
 * model's RadioTraits from traits_for_address.
 */
#include "sim/command_set.h"

#include <gtest/gtest.h>

#include "sim/bcd.h"
#include "sim/civ_commands.h"
#include "sim/line_log.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::hex_bytes;

// One radio's state and traits; `send` gives the reply body as hex, "none" for no reply and
// "unknown" for a command the radio does not know.
struct RadioUnderTest {
  // Both VFOs start on the model's power-on setting, so reads before any set return it; vfos[0] is
  // VFO A and vfos[1] VFO B, as the VFO tests below use them.
  explicit RadioUnderTest(std::uint8_t address) : traits(traits_for_address(address)) {
    state.vfos = {traits.power_on, traits.power_on};
  }
  // Callers pass at least one byte: body[0] is the command code and the rest goes to
  // answer_command as the data.
  std::string send(std::string_view frame_body) {
    civ::Bytes body = hex_bytes(frame_body);
    Answer answer =
        answer_command(state, traits, static_cast<std::uint8_t>(body[0]), body.substr(1));
    if (answer.kind == Answer::Kind::kNone) return "none";
    if (answer.kind == Answer::Kind::kUnknownCommand) return "unknown";
    // Every other kind of answer comes back as spaced hex: FB, FA, or the command byte followed by
    // its data, as in "03 00 00 00 45 01".
    return hex_text(answer.body);
  }
  RadioTraits traits;
  RadioState state;
};

// CI-V addresses from which traits_for_address picks each model; the RadioTraits test below checks
// the name behind one of them.
constexpr std::uint8_t kIc275 = 0x10;
constexpr std::uint8_t kIc735 = 0x04;
constexpr std::uint8_t kIc706 = 0x48;

// Each row gets a fresh IC-275, so no row sees another's changes. Data on a command that takes
// none, non-decimal BCD, a wrong length or an out-of-band frequency gives FA. The transceive forms
// 00 and 01 never answer, even on bad data. Commands this model lacks give "unknown".
TEST(CommandSet, EveryCommandAnswersAsTheCommandSetSays) {
  struct Row {
    const char* name;
    const char* body;
    const char* answer;
  };
  const Row rows[] = {
      {"read frequency", "03", "03 00 00 00 45 01"},
      {"read mode: mode and filter", "04", "04 05 01"},
      {"read frequency with data", "03 00", "FA"},
      {"set frequency", "05 00 00 50 45 01", "FB"},
      {"set frequency outside 2 m", "05 00 00 20 14", "FA"},
      {"set frequency, not decimal", "05 00 00 5A 45 01", "FA"},
      {"set frequency, six bytes", "05 00 00 50 45 01 00", "FA"},
      {"set mode", "06 01", "FB"},
      {"set mode and filter", "06 05 02", "FB"},
      {"set mode, unknown mode", "06 07", "FA"},
      {"set mode, filter 00", "06 05 00", "FA"},
      {"set mode without data", "06", "FA"},
      {"set frequency, transceive form", "00 00 00 50 45 01", "none"},
      {"transceive form, bad data", "00 00 0A", "none"},
      {"set mode, transceive form", "01 01", "none"},
      {"VFO mode", "07", "FB"},
      {"VFO A", "07 00", "FB"},
      {"VFO B", "07 01", "FB"},
      {"A=B", "07 A0", "FB"},
      {"exchange", "07 B0", "FB"},
      {"unknown VFO operation", "07 D2", "FA"},
      {"memory mode", "08", "FB"},
      {"select channel", "08 05", "FB"},
      {"channel 0", "08 00", "FA"},
      {"channel above the count", "08 01 00", "FA"},
      {"channel not in BCD", "08 0C", "FA"},
      {"channel in three bytes", "08 00 01 02", "FA"},
      {"memory write from the VFO", "09", "FB"},
      {"memory write with data", "09 00", "FA"},
      {"memory to VFO from an empty channel", "0A", "FA"},
      {"memory clear, which the IC-275 does not know", "0B", "unknown"},
      {"scan stop", "0E 00", "FB"},
      {"scan start", "0E 01", "FB"},
      {"scan, unknown kind", "0E 22", "FA"},
      {"split off", "0F 00", "FB"},
      {"split on", "0F 01", "FB"},
      {"simplex", "0F 10", "FB"},
      {"duplex -", "0F 11", "FB"},
      {"duplex +", "0F 12", "FB"},
      {"duplex, unknown kind", "0F 13", "FA"},
      {"filter width probe", "1A 03", "unknown"},
      {"selected VFO frequency probe", "25 00", "unknown"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new radio per row resets both VFOs to 145,000,000 Hz in mode 05 with filter 01, which the
    // first two rows read back.
    RadioUnderTest radio(kIc275);
    EXPECT_EQ(radio.send(row.body), row.answer);
  }
}

TEST(CommandSet, FrequencyAndModeCommandsWorkTheSelectedVfo) {
  RadioUnderTest radio(kIc275);
  // Frequency digits run least significant pair first, so 00 00 50 45 01 reads as 0145500000,
  // which is 145,500,000 Hz on VFO A.
  EXPECT_EQ(radio.send("05 00 00 50 45 01"), "FB");
  // Mode 01 with filter 02, which the state check below sees as USB with the narrow filter.
  EXPECT_EQ(radio.send("06 01 02"), "FB");
  EXPECT_EQ(radio.send("03"), "03 00 00 50 45 01");
  EXPECT_EQ(radio.send("04"), "04 01 02");
  EXPECT_EQ(radio.state.vfos[0], (Setting{145'500'000, kModeUsb, kFilterNarrow}));

  EXPECT_EQ(radio.send("07 01"), "FB");  // VFO B still holds the power-on setting
  EXPECT_EQ(radio.send("03"), "03 00 00 00 45 01");
  // The transceive form 00 changes the selected VFO, now B, with no reply at all.
  EXPECT_EQ(radio.send("00 00 00 20 44 01"), "none");
  EXPECT_EQ(radio.send("01 03"), "none");  // mode alone: the filter goes back to wide
  EXPECT_EQ(radio.state.vfos[1], (Setting{144'200'000, kModeCw, kFilterWide}));
  EXPECT_EQ(radio.state.vfos[0].frequency_hz, 145'500'000);

  // 07 B0 swaps the VFOs: A now holds B's 144,200,000 Hz.
  EXPECT_EQ(radio.send("07 B0"), "FB");
  EXPECT_EQ(radio.state.vfos[0].frequency_hz, 144'200'000);
  EXPECT_EQ(radio.send("07 A0"), "FB");  // the other VFO takes the selected one (B)
  EXPECT_EQ(radio.state.vfos[0].frequency_hz, 145'500'000);
}

TEST(CommandSet, SelectingAChannelShowsItAndTuningDoesNotStoreIt) {
  RadioUnderTest radio(kIc275);
  // The channel is stored straight into state, without any command.
  radio.state.channels[12] = {146'520'000, kModeFm, kFilterWide, Duplex::kPlus};
  // The data byte is BCD, so 12 means channel twelve, not 0x12.
  EXPECT_EQ(radio.send("08 12"), "FB");
  EXPECT_TRUE(radio.state.memory_mode);
  EXPECT_EQ(radio.state.selected_channel, 12);
  EXPECT_EQ(radio.send("03"), "03 00 00 52 46 01");

  // In memory mode a set frequency changes only what is shown; the stored channel stays as it was
  // until 09 writes it.
  EXPECT_EQ(radio.send("05 00 00 00 47 01"), "FB");
  EXPECT_EQ(radio.send("03"), "03 00 00 00 47 01");
  EXPECT_EQ(radio.state.channels[12].frequency_hz, 146'520'000);  // shown, not stored
  EXPECT_EQ(radio.send("09"), "FB");
  EXPECT_EQ(radio.state.channels[12].frequency_hz, 147'000'000);
  // The write replaces the frequency but keeps the channel's duplex, which the set did not touch.
  EXPECT_EQ(radio.state.channels[12].duplex, Duplex::kPlus);

  EXPECT_EQ(radio.send("07"), "FB");  // back to the VFO; the channel stays selected
  EXPECT_FALSE(radio.state.memory_mode);
  // VFO A is still on its power-on frequency; tuning the channel never reached it.
  EXPECT_EQ(radio.send("03"), "03 00 00 00 45 01");
  EXPECT_EQ(radio.send("08"), "FB");
  // Going back to memory mode shows the channel as written.
  EXPECT_EQ(radio.send("03"), "03 00 00 00 47 01");
}

TEST(CommandSet, AnEmptyChannelReadsFfAndTakesWhatIsSetOnIt) {
  RadioUnderTest radio(kIc275);
  EXPECT_EQ(radio.send("08 07"), "FB");
  // An empty channel answers FF in place of the frequency digits.
  EXPECT_EQ(radio.send("03"), "03 FF");
  EXPECT_EQ(radio.send("04"), "04 FF");
  EXPECT_EQ(radio.send("09"), "FA");  // nothing shown, nothing to write
  EXPECT_EQ(radio.send("0A"), "FA");

  // The memory write of a channel: mode, frequency, duplex, write.
  EXPECT_EQ(radio.send("01 01"), "none");
  // On the empty channel the silent transceive forms still fill what is shown, mode first and then
  // frequency.
  EXPECT_EQ(radio.send("00 00 00 20 44 01"), "none");
  EXPECT_EQ(radio.send("0F 11"), "FB");
  EXPECT_EQ(radio.send("09"), "FB");
  // Stops here if the channel is still empty, before the dereference below.
  ASSERT_TRUE(radio.state.channel(7));
  EXPECT_EQ(*radio.state.channel(7), (Setting{144'200'000, kModeUsb, kFilterWide, Duplex::kMinus}));
}

TEST(CommandSet, MemoryToVfoAndVfoToMemory) {
  RadioUnderTest radio(kIc275);
  radio.state.channels[3] = {145'650'000, kModeFm, kFilterWide, Duplex::kMinus};
  radio.state.selected_channel = 3;
  EXPECT_EQ(radio.send("0A"), "FB");  // in VFO mode: the stored channel
  EXPECT_EQ(radio.state.vfos[0], *radio.state.channel(3));
  EXPECT_FALSE(radio.state.memory_mode);

  EXPECT_EQ(radio.send("05 00 00 00 44 01"), "FB");
  EXPECT_EQ(radio.send("09"), "FB");  // in VFO mode: the VFO into the selected channel
  // The write went into channel 3, which selected_channel names, even though memory mode is off.
  EXPECT_EQ(radio.state.channel(3)->frequency_hz, 144'000'000);
}

TEST(CommandSet, MemoryClearOnModelsThatHaveIt) {
  RadioUnderTest radio(kIc706);
  radio.state.channels[4] = {14'200'000, kModeUsb};
  EXPECT_EQ(radio.send("08 04"), "FB");
  // 0B clears the selected channel in memory mode, leaving it empty and the display reading FF.
  EXPECT_EQ(radio.send("0B"), "FB");
  EXPECT_FALSE(radio.state.channel(4));
  EXPECT_EQ(radio.send("03"), "03 FF");
  // Memory clear takes no data, so a data byte is refused.
  EXPECT_EQ(radio.send("0B 00"), "FA");
}

// Each model tunes its own bands: a frequency outside them is refused with FA by the set command,
// ignored by the transceive form, and leaves the radio where it was.  An address that no model
// has takes anything its frame can hold.
TEST(CommandSet, FrequenciesOutsideTheRadiosBandsAreRefused) {
  // Further models; 0x5E matches none, so it gets the generic traits checked at the end of this
  // file.
  constexpr std::uint8_t kIc575 = 0x16;
  constexpr std::uint8_t kIc970 = 0x2E;
  constexpr std::uint8_t kIcR7000 = 0x08;
  constexpr std::uint8_t kIcR9000 = 0x2A;
  constexpr std::uint8_t kNoModel = 0x5E;
  struct Row {
    const char* name;
    std::uint8_t address;
    std::int64_t hertz;
    bool tuned;
  };
  // Edges are inclusive at both ends on the IC-275: 144,000,000 and 148,000,000 tune, one hertz
  // past either does not. Other rows probe the gaps of models with more than one band.
  const Row rows[] = {
      {"IC-275 at its lowest", kIc275, 144'000'000, true},
      {"IC-275 at its highest", kIc275, 148'000'000, true},
      {"IC-275 a hertz below its band", kIc275, 143'999'999, false},
      {"IC-275 a hertz above its band", kIc275, 148'000'001, false},
      {"IC-275 on HF", kIc275, 14'200'000, false},
      {"IC-706 takes 14.2 MHz in four bytes", kIc706, 14'200'000, true},
      {"IC-706 below 30 kHz", kIc706, 29'999, false},
      {"IC-735 at 100 kHz", kIc735, 100'000, true},
      {"IC-735 below 100 kHz", kIc735, 99'999, false},
      {"IC-735 above 30 MHz", kIc735, 30'000'010, false},
      {"IC-575 between its 10 m and 6 m bands", kIc575, 40'000'000, false},
      {"IC-575 on 6 m", kIc575, 50'000'000, true},
      {"IC-970 between 70 cm and 23 cm", kIc970, 1'000'000'000, false},
      {"IC-970 on 23 cm", kIc970, 1'296'000'001, true},
      {"IC-R7000 in its gap", kIcR7000, 1'010'000'000, false},
      {"IC-R7000 above the gap", kIcR7000, 1'025'000'000, true},
      {"IC-R9000 at its highest", kIcR9000, 1'999'800'000, true},
      {"IC-R9000 above its highest", kIcR9000, 1'999'800'001, false},
      {"no model: anything", kNoModel, 9'999'999'999, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadioUnderTest radio(row.address);
    // Four bytes where they hold the frequency: radios of five take fewer, as the IC-735 needs.
    int bytes = row.hertz < 100'000'000 ? 4 : radio.traits.frequency_bytes;
    // Under 100 MHz this gives four bytes, e.g. 14,200,000 Hz as "00 00 20 14"; the generic
    // radio's five bytes carry all ten digits of 9,999,999,999.
    std::string digits = hex_text(frequency_least_significant_pair_first(row.hertz, bytes));
    // A refused frequency leaves VFO A on the model's power-on frequency, since each row starts
    // from a new radio.
    std::int64_t expected = row.tuned ? row.hertz : radio.traits.power_on.frequency_hz;
    EXPECT_EQ(radio.send("05 " + digits), row.tuned ? "FB" : "FA");
    EXPECT_EQ(radio.state.vfos[0].frequency_hz, expected);

    // A second new radio starts the transceive form from the same setting. It must take or ignore
    // the frequency just as 05 did, but never answer.
    RadioUnderTest transceive(row.address);
    EXPECT_EQ(transceive.send("00 " + digits), "none");
    EXPECT_EQ(transceive.state.vfos[0].frequency_hz, expected);
  }
}

TEST(CommandSet, ARefusedFrequencyLeavesAnEmptyChannelEmpty) {
  RadioUnderTest radio(kIc275);
  EXPECT_EQ(radio.send("08 07"), "FB");
  // Five data bytes reading 0014200000, i.e. 14.2 MHz, outside 2 m; the refusal must not fill the
  // empty channel 7.
  EXPECT_EQ(radio.send("05 00 00 20 14 00"), "FA");
  EXPECT_EQ(radio.send("00 00 00 20 14 00"), "none");
  EXPECT_EQ(radio.send("03"), "03 FF");
  EXPECT_EQ(radio.send("09"), "FA");  // nothing to store
  EXPECT_FALSE(radio.state.channel(7));
}

TEST(CommandSet, TheIc735SendsFourFrequencyBytesAndNoFilterByte) {
  RadioUnderTest radio(kIc735);
  // The power-on 14,200,000 Hz comes back in four BCD bytes, and 04 returns the mode byte alone.
  EXPECT_EQ(radio.send("03"), "03 00 00 20 14");
  EXPECT_EQ(radio.send("04"), "04 01");
  EXPECT_EQ(radio.send("05 00 00 25 14"), "FB");
  // Five frequency bytes are refused on a four-byte model.
  EXPECT_EQ(radio.send("05 00 00 50 45 01"), "FA");
  // A filter byte is still taken when setting the mode, though the read-back leaves it out.
  EXPECT_EQ(radio.send("06 05 02"), "FB");
  EXPECT_EQ(radio.send("04"), "04 05");
  EXPECT_EQ(radio.send("03"), "03 00 00 25 14");
  EXPECT_EQ(radio.send("08 12"), "FB");
  EXPECT_EQ(radio.send("08 13"), "FA");  // 12 channels
  // Channel 12 starts empty, so the display reads FF.
  EXPECT_EQ(radio.send("03"), "03 FF");
}

TEST(CommandSet, ThreeDigitChannelsOnTheIcR9000FromChannel0) {
  RadioUnderTest radio(0x2A);
  radio.state.channels[999] = {118'100'000, kModeAm};
  radio.state.channels[0] = {146'520'000, kModeFm};
  // Channel numbers run most significant pair first, unlike frequencies: 09 99 is channel 999.
  EXPECT_EQ(radio.send("08 09 99"), "FB");
  EXPECT_EQ(radio.state.selected_channel, 999);
  EXPECT_EQ(radio.send("03"), "03 00 00 10 18 01");
  // 1000 is past the last channel, 999.
  EXPECT_EQ(radio.send("08 10 00"), "FA");
  // One byte is taken too, and 00 is valid here because this model's first channel is 0, where the
  // IC-275 refuses 08 00.
  EXPECT_EQ(radio.send("08 00"), "FB");
  EXPECT_EQ(radio.state.selected_channel, 0);
  EXPECT_EQ(radio.send("03"), "03 00 00 52 46 01");
  EXPECT_EQ(radio.send("08 00 00"), "FB");  // the same channel in two bytes
  EXPECT_EQ(radio.state.selected_channel, 0);
}

TEST(CommandSet, ModesAsEachModelHasThem) {
  constexpr std::uint8_t kIcR9000 = 0x2A;
  struct Row {
    const char* name;
    std::uint8_t address;
    const char* set;        // set-mode command and data
    const char* answer;     // FB or FA
    const char* read_back;  // the mode reply afterwards
  };
  // After a refused set the read-back is still the power-on mode: 05 01 on the IC-275 and 01 on
  // the IC-735.
  const Row rows[] = {
      {"FM as 05 01", kIc275, "06 05 01", "FB", "04 05 01"},
      {"narrow FM as 05 02", kIc275, "06 05 02", "FB", "04 05 02"},
      {"the IC-275 has no wide FM", kIc275, "06 06", "FA", "04 05 01"},
      {"the IC-275 has no AM", kIc275, "06 02", "FA", "04 05 01"},
      {"the IC-275 has no RTTY", kIc275, "06 04", "FA", "04 05 01"},
      {"the IC-R9000 has wide FM", kIcR9000, "06 06", "FB", "04 06 01"},
      {"the IC-R9000 has AM", kIcR9000, "06 02", "FB", "04 02 01"},
      {"the IC-735 has AM, without a filter byte", kIc735, "06 02", "FB", "04 02"},
      {"the IC-735 has no wide FM", kIc735, "06 06", "FA", "04 01"},
      {"the IC-970 takes FM as the one byte 05", 0x2E, "06 05", "FB", "04 05 01"},
      {"the IC-970 refuses FM with a filter byte", 0x2E, "06 05 01", "FA", "04 05 01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadioUnderTest radio(row.address);
    EXPECT_EQ(radio.send(row.set), row.answer);
    EXPECT_EQ(radio.send("04"), row.read_back);
  }
  // The transceive form of a mode the radio lacks changes nothing either.
  RadioUnderTest ic275(kIc275);
  // Mode 06 is one the IC-275 lacks; the silent form sends no FA, so only the read-back shows it
  // was ignored.
  EXPECT_EQ(ic275.send("01 06"), "none");
  EXPECT_EQ(ic275.send("04"), "04 05 01");
}

TEST(CommandSet, ScanAndSplitAreRemembered) {
  RadioUnderTest radio(kIc275);
  radio.send("0E 01");
  radio.send("0F 01");
  EXPECT_TRUE(radio.state.scanning);
  EXPECT_TRUE(radio.state.split);
  radio.send("0E 00");
  radio.send("0F 00");
  EXPECT_FALSE(radio.state.scanning);
  EXPECT_FALSE(radio.state.split);
}

TEST(RadioTraits, ComeFromTheSimulatorsModelRows) {
  RadioTraits ic735 = traits_for_address(kIc735);
  EXPECT_EQ(ic735.model_name, "IC-735");
  EXPECT_EQ(ic735.channel_count, 12);
  EXPECT_EQ(ic735.frequency_bytes, 4);
  EXPECT_FALSE(ic735.mode_has_filter);
  EXPECT_EQ(ic735.first_channel, 1);
  RadioTraits r9000 = traits_for_address(0x2A);
  EXPECT_EQ(r9000.first_channel, 0);
  EXPECT_EQ(r9000.channel_count, 999);
  EXPECT_TRUE(r9000.has_memory_clear);
  // 0x5E matches no model, so the traits have an empty name, 99 channels, five frequency bytes and
  // a filter byte.
  RadioTraits generic = traits_for_address(0x5E);
  EXPECT_EQ(generic.model_name, "");
  EXPECT_EQ(generic.channel_count, 99);
  EXPECT_EQ(generic.frequency_bytes, 5);
  EXPECT_TRUE(generic.mode_has_filter);
}

}  // namespace
}  // namespace sim
