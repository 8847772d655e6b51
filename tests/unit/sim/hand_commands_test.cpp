/*
 * Tests the text commands typed at the simulator. parse_radio_name takes a hex address in several
 * spellings, or a model name in any case. parse_megahertz turns a decimal MHz string into whole
 * hertz. run_hand_command acts on a radio on the bus and returns a report or error line ending in
 * a newline. Its state command lists a radio's settings, then its filled channels, then an end
 * line.
 */
#include "sim/hand_commands.h"

#include <gtest/gtest.h>

#include "sim/civ_commands.h"
#include "sim/radio_report.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::SimulatedBus;

TEST(HandCommands, NameRadiosByAddressOrModel) {
  // Plain digits read as hex, so "10" is 0x10 and "4" is 0x04; "123" and unknown model names give
  // nullopt.
  EXPECT_EQ(parse_radio_name("10"), 0x10);
  EXPECT_EQ(parse_radio_name("0x2e"), 0x2E);
  EXPECT_EQ(parse_radio_name("48h"), 0x48);
  EXPECT_EQ(parse_radio_name("4"), 0x04);
  EXPECT_EQ(parse_radio_name("IC-735"), 0x04);
  EXPECT_EQ(parse_radio_name("ic-r9000"), 0x2A);
  EXPECT_EQ(parse_radio_name("IC-999"), std::nullopt);
  EXPECT_EQ(parse_radio_name("123"), std::nullopt);
}

TEST(HandCommands, ReadMegahertzExactly) {
  // Up to six decimal places give exact hertz, e.g. 14.250123 is 14,250,123. A seventh place, a
  // comma or no digits at all give nullopt, and a sign is taken for relative tuning.
  EXPECT_EQ(parse_megahertz("435.0"), 435'000'000);
  EXPECT_EQ(parse_megahertz("+0.01"), 10'000);
  EXPECT_EQ(parse_megahertz("-.0125"), -12'500);
  EXPECT_EQ(parse_megahertz("14.250123"), 14'250'123);
  EXPECT_EQ(parse_megahertz("1296"), 1'296'000'000);
  EXPECT_EQ(parse_megahertz("14.2501234"), std::nullopt);
  EXPECT_EQ(parse_megahertz("14,2"), std::nullopt);
  EXPECT_EQ(parse_megahertz("."), std::nullopt);
  EXPECT_EQ(parse_megahertz(""), std::nullopt);
}

TEST(HandCommands, WorkTheRadiosAndShowTheirState) {
  SimulatedBus line;
  // Only the IC-275 is kept by reference, to check its state after the table.
  Radio& radio = line.bus.add_radio(0x10);
  line.bus.add_radio(0x04);
  line.bus.add_radio(0x2A);
  struct Row {
    const char* name;
    const char* command;
    const char* reply_begins;
  };
  // The rows run in order on the same bus and build on each other. The IC-275 is tuned 10 kHz up
  // from 145 MHz, then set to USB, then put on empty channel 5, where tuning fails, then sent back
  // to the VFO.
  const Row rows[] = {
      {"tune up", "tune 10 +0.01", "radio 10 IC-275 frequency=145010000 mode=FM"},
      {"set the frequency", "freq IC-735 7.05",
       "radio 04 IC-735 frequency=7050000 mode=USB filter=none"},
      {"set the mode", "mode 10 usb 2", "radio 10 IC-275 frequency=145010000 mode=USB filter=02"},
      {"select a channel", "channel 10 5", "radio 10 IC-275 frequency=none mode=none"},
      {"tune an empty channel", "tune 10 1", "error: the radio shows an empty memory channel"},
      {"back to the VFO", "vfo 10", "radio 10 IC-275 frequency=145010000"},
      {"transceive", "transceive 10 on", "radio 10 IC-275 frequency=145010000"},
      {"channel out of range", "channel 04 13", "error: the radio has channels 1 to 12"},
      {"channel 0 where there is none", "channel 04 0", "error: the radio has channels 1 to 12"},
      {"channel 0 of the IC-R9000", "channel 2A 0", "radio 2A IC-R9000 frequency=none"},
      {"channel 1000 of the IC-R9000", "channel 2A 1000", "error: the radio has channels 0 to 999"},
      {"unknown mode", "mode 10 SSB", "error: unknown mode SSB"},
      {"no such radio", "freq 22 435", "error: no radio '22' on the bus"},
      {"not a frequency", "freq 10 abc", "error: not a frequency in MHz: abc"},
      {"unknown command", "jump 10", "error: unknown command 'jump'"},
      {"missing argument", "tune 10", "error: usage:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string reply = run_hand_command(line.bus, row.command);
    // Only the start of each reply is compared, since full lines carry more fields; every reply,
    // errors included, must end in a newline.
    EXPECT_EQ(reply.substr(0, std::string(row.reply_begins).size()), row.reply_begins);
    EXPECT_EQ(reply.back(), '\n');
  }
  EXPECT_TRUE(radio.transceive());
  EXPECT_EQ(radio.state().selected_channel, 5);
  // A blank command gives an empty reply, with no newline.
  EXPECT_EQ(run_hand_command(line.bus, "  "), "");
}

TEST(HandCommands, StateListsTheFilledChannels) {
  SimulatedBus line;
  Radio& radio = line.bus.add_radio(0x10);
  radio.set_channel(3, Setting{145'650'000, kModeFm, kFilterWide, Duplex::kMinus});
  radio.set_channel(4, Setting{144'050'000, kModeCw, kFilterNarrow});
  // The radio line shows the power-on VFO (145 MHz, FM, filter 01) with memory off, then one line
  // per filled channel in number order, tagged with the radio's address.
  EXPECT_EQ(run_hand_command(line.bus, "state 10"),
            "radio 10 IC-275 frequency=145000000 mode=FM filter=01 duplex=simplex vfo=A "
            "memory=off channel=1 scan=off split=off transceive=off\n"
            "channel 10:3 frequency=145650000 mode=FM filter=01 duplex=-\n"
            "channel 10:4 frequency=144050000 mode=CW filter=02 duplex=simplex\n"
            "end 10\n");
  line.bus.add_radio(0x04);
  // Without an address the reply covers the radios one after another, starting here with 04.
  std::string all = run_hand_command(line.bus, "state");
  EXPECT_EQ(all.find("radio 04"), 0u);
  EXPECT_NE(all.find("end 10\n"), std::string::npos);
}

}  // namespace
}  // namespace sim
