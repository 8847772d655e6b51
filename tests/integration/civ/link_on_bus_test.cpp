// The CI-V link against the simulated bus in virtual time: queries and commands byte for byte,
// with the echo, turn-around and faults of a real line.

#include <gtest/gtest.h>

#include <vector>

#include "app/console_link_host.h"
#include "civ/paced_link/link.h"
#include "civ/paced_link/query_abandoned.h"
#include "console/console.h"
#include "sim/civ_commands.h"
#include "sim/scripted_terminal.h"
#include "support/link_access.h"
#include "support/simulated_bus.h"

namespace civ {
namespace {

using sim::kMillisecond;
using sim::kTickNanos;

const char* const kFrequencyQuery = "FE FE 10 E0 03 FD 0D";
const char* const kModeQuery = "FE FE 10 E0 04 FD 0D";

// The link of the model chosen at this address (an IC-275 at 10 unless told) on a simulated line
// at 9600 baud, with the start-up's pacing delay and settle wait of 4 ticks.
struct LinkOnBus {
  explicit LinkOnBus(std::uint8_t address = 0x10, std::string data_file = "IC-275.DAT")
      : radio_profile{find_model_by_address(address)->number, "", address, 99,
                      std::move(data_file)},
        rig(line.bus.add_radio(address)) {
    link.set_port(&line.port);
  }

  // The frames the program wrote, as hex.
  std::vector<std::string> frames() const {
    std::vector<std::string> hex;
    for (const auto& frame : line.bus.log().frames_sent_by("controller")) {
      hex.push_back(sim::hex_text(frame.bytes));
    }
    return hex;
  }
  // When each frame began on the line, in ticks.
  std::vector<double> frame_ticks() const {
    std::vector<double> ticks;
    for (const auto& frame : line.bus.log().frames_sent_by("controller")) {
      ticks.push_back(static_cast<double>(frame.start) / kTickNanos);
    }
    return ticks;
  }

  testing_support::SimulatedBus line;
  sim::ScriptedTerminal terminal{line.clock};
  console::Console console{terminal, line.clock};
  RadioProfile radio_profile;
  LinkSettings settings{2, 9600};
  app::ConsoleLinkHost host{console};
  Link link{host, radio_profile, settings};
  sim::Radio& rig;
};

TEST(LinkOnBus, PromptRadioIsAskedOnce) {
  LinkOnBus world;
  world.rig.state().vfo_setting() = {145'500'000, sim::kModeUsb, sim::kFilterNarrow};
  world.link.mode_query();
  world.link.frequency_query();
  EXPECT_EQ(world.frames(), std::vector<std::string>({kModeQuery, kFrequencyQuery}));
  // Each query: one pacing delay, then the pass's settle wait; the next frame waits its own delay.
  EXPECT_EQ(world.frame_ticks(), std::vector<double>({4, 12}));
  EXPECT_EQ(inside(world.link).current.mode_text, "USB");
  EXPECT_EQ(inside(world.link).current.bandwidth_code, Bytes(1, '\x02'));
  EXPECT_EQ(inside(world.link).current.frequency_text, "145.5000");
  EXPECT_FALSE(inside(world.link).receive.armed);
  EXPECT_FALSE(inside(world.link).receive.reply_expected);
}

TEST(LinkOnBus, ModelFormsOfTheReplies) {
  struct Row {
    const char* name;
    std::uint8_t address;
    sim::Setting setting;
    const char* mode;
    const char* frequency;
  } rows[] = {
      {"IC-275 narrow FM",
       0x10,
       {145'000'000, sim::kModeFm, sim::kFilterNarrow},
       "FMn",
       "145.0000"},
      {"IC-735 four frequency bytes",
       0x04,
       {14'250'120, sim::kModeCw, sim::kFilterWide},
       "CW",
       "14.250120"},
      {"IC-R71A slow replies", 0x1A, {9'600'000, sim::kModeAm, sim::kFilterWide}, "AM", "009.6000"},
      {"IC-706 mode with filter byte",
       0x48,
       {7'050'000, sim::kModeLsb, sim::kFilterWide},
       "LSB",
       "007.0500"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkOnBus world(row.address);
    world.rig.state().vfo_setting() = row.setting;
    world.link.mode_query();
    world.link.frequency_query();
    EXPECT_EQ(world.frames().size(), 2u);
    EXPECT_EQ(inside(world.link).current.mode_text, row.mode);
    EXPECT_EQ(inside(world.link).current.frequency_text, row.frequency);
  }
}

TEST(LinkOnBus, EmptyMemoryChannelReadsAsDashes) {
  LinkOnBus world;
  world.rig.set_channel(5, sim::Setting{146'520'000, sim::kModeFm, sim::kFilterWide});
  inside(world.link).current.mode_text = "USB";
  world.link.select_memory_channel(7);
  world.link.mode_query();
  world.link.frequency_query();
  EXPECT_EQ(inside(world.link).current.mode_text, "---");
  EXPECT_EQ(inside(world.link).current.frequency_text, "---------");
  world.link.select_memory_channel(5);
  world.link.mode_query();
  world.link.frequency_query();
  EXPECT_EQ(inside(world.link).current.mode_text, "FM");
  EXPECT_EQ(inside(world.link).current.frequency_text, "146.5200");
  EXPECT_EQ(world.frames().size(), 6u);
}

TEST(LinkOnBus, LateRadioIsReadAfterTheQueryStartsOver) {
  LinkOnBus world;
  world.rig.faults().late_by = 300 * kMillisecond;  // beyond the settle wait of 4 ticks
  world.link.frequency_query();
  // The first pass finds the echo alone and fails; the query starts over and its pass finds the
  // late reply to the first frame.
  EXPECT_EQ(world.frames(), std::vector<std::string>({kFrequencyQuery, kFrequencyQuery}));
  EXPECT_EQ(world.frame_ticks(), std::vector<double>({4, 12}));
  EXPECT_EQ(inside(world.link).current.frequency_text, "145.0000");
}

TEST(LinkOnBus, GarbageInsteadOfAReplyRestartsTheQuery) {
  LinkOnBus world;
  world.rig.faults().silent = true;
  world.line.bus.inject_garbage(4 * kTickNanos + 30 * kMillisecond,
                                testing_support::hex_bytes("11 22 33"));
  world.line.clock.schedule_at(6 * kTickNanos, [&] { world.rig.faults().silent = false; });
  world.link.frequency_query();
  EXPECT_EQ(world.frames(), std::vector<std::string>({kFrequencyQuery, kFrequencyQuery}));
  EXPECT_EQ(world.frame_ticks(), std::vector<double>({4, 12}));
  EXPECT_EQ(inside(world.link).current.frequency_text, "145.0000");
}

TEST(LinkOnBus, GarbageBeforeAReplyIsCutAway) {
  LinkOnBus world;
  world.rig.faults().garbage_before_reply = testing_support::hex_bytes("11 22 33");
  world.link.frequency_query();
  EXPECT_EQ(world.frames(), std::vector<std::string>({kFrequencyQuery}));
  EXPECT_EQ(inside(world.link).current.frequency_text, "145.0000");
}

TEST(LinkOnBus, SilentRadioIsAskedUntilEscape) {
  LinkOnBus world;
  world.rig.faults().silent = true;
  world.terminal.press_at(20 * kTickNanos, '7');
  world.terminal.press_at(50 * kTickNanos, console::key::kEscape);
  EXPECT_THROW(world.link.frequency_query(), QueryAbandoned);
  // Every pass finds the echo alone: a new frame every pacing delay plus settle wait.
  EXPECT_EQ(world.frame_ticks(), std::vector<double>({4, 12, 20, 28, 36, 44, 52}));
  for (const std::string& frame : world.frames()) EXPECT_EQ(frame, kFrequencyQuery);
  EXPECT_FALSE(inside(world.link).receive.armed);
  EXPECT_FALSE(inside(world.link).receive.reply_expected);
  EXPECT_EQ(world.console.poll_key(), '7');
  EXPECT_FALSE(world.console.key_waiting());
}

TEST(LinkOnBus, UnpluggedAdapterIsAskedUntilEscape) {
  LinkOnBus world;
  world.line.port.set_unplugged(true);
  world.terminal.press_at(12 * kTickNanos, console::key::kEscape);
  EXPECT_THROW(world.link.mode_query(), QueryAbandoned);
  EXPECT_TRUE(world.frames().empty());
  // Nothing comes back: a re-send every retry wait plus pacing delay, until Escape.
  EXPECT_EQ(world.line.clock.ticks(), 14);
}

TEST(LinkOnBus, TransceiveBroadcastsDoNotChangeTheValueRead) {
  struct Row {
    const char* name;
    sim::Nanos tuned_at;  // when another radio in transceive mode is tuned and broadcasts
    std::vector<double> frames;
  } rows[] = {
      {"before the query", -1, {4}},
      {"during the pacing delay", 2 * kTickNanos, {4}},
      // It waits for our frame to end and goes out before the reply: that pass parses nothing
      // and the query sends again.
      {"while the query frame is on the line", 4 * kTickNanos + 2 * kMillisecond, {4, 13}},
      {"after the reply", 4 * kTickNanos + 60 * kMillisecond, {4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkOnBus world;
    sim::Radio& other = world.line.bus.add_radio(0x12);
    other.set_transceive(true);
    auto tune = [&other] { other.set_frequency_by_hand(223'500'000); };
    if (row.tuned_at < 0) {
      tune();  // heard while the receiver is disarmed; the query's flush throws it away
      world.line.clock.advance_by(sim::kTickNanos / 2);
    } else {
      world.line.clock.schedule_at(row.tuned_at, tune);
    }
    world.link.frequency_query();
    EXPECT_EQ(world.frame_ticks(), row.frames);
    EXPECT_EQ(inside(world.link).current.frequency_text, "145.0000");
  }
}

TEST(LinkOnBus, CommandFramesExactAfterThePacingDelay) {
  LinkOnBus world(0x48, "IC-706.DAT");
  world.link.memory_mode();
  world.link.select_memory_channel(12);
  world.link.set_mode("usb");
  world.link.set_frequency("14.2305");
  world.link.duplex("+");
  world.link.memory_write();
  world.link.select_memory_channel(13);
  world.link.memory_clear();
  EXPECT_EQ(world.frames(), std::vector<std::string>({
                                "FE FE 48 E0 08 FD 0D",
                                "FE FE 48 E0 08 12 FD 0D",
                                "FE FE 48 E0 01 01 FD 0D",
                                "FE FE 48 E0 00 00 05 23 14 00 FD 0D",
                                "FE FE 48 E0 0F 01 FD 0D",
                                "FE FE 48 E0 09 FD 0D",
                                "FE FE 48 E0 08 13 FD 0D",
                                "FE FE 48 E0 0B FD 0D",
                            }));
  // A frame lasts about 10 ms at 9600 baud, within one tick: every frame starts exactly one
  // pacing delay of ticks after the one before.
  EXPECT_EQ(world.frame_ticks(), std::vector<double>({4, 8, 12, 16, 20, 24, 28, 32}));
  auto stored = world.rig.channel(12);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->frequency_hz, 14'230'500);
  EXPECT_EQ(stored->mode, sim::kModeUsb);
}

TEST(LinkOnBus, RestoreGivesBackTheSavedModeAndFrequency) {
  LinkOnBus world;
  world.rig.state().vfo_setting() = {145'210'000, sim::kModeUsb, sim::kFilterWide};
  world.link.mode_query();
  world.link.frequency_query();
  inside(world.link).saved = {inside(world.link).current.mode_text,
                              inside(world.link).current.frequency_text};
  world.rig.state().vfo_setting() = {432'100'000, sim::kModeCw, sim::kFilterWide};
  world.link.restore();
  EXPECT_EQ(world.rig.state().vfo_setting().frequency_hz, 145'210'000);
  EXPECT_EQ(world.rig.state().vfo_setting().mode, sim::kModeUsb);
  ASSERT_EQ(world.frames().size(), 4u);
  EXPECT_EQ(world.frames()[2], "FE FE 10 E0 01 01 FD 0D");
  EXPECT_EQ(world.frames()[3], "FE FE 10 E0 00 00 00 21 45 01 FD 0D");
}

TEST(LinkOnBus, SlowLineStillPacesEveryFrame) {
  LinkOnBus world;
  world.line.bus.set_baud(1200);
  world.link.set_frequency("145.5");
  world.link.set_frequency("145.5");
  const auto& written = world.line.bus.log().frames_sent_by("controller");
  ASSERT_EQ(written.size(), 2u);
  // The second frame waits the full pacing delay after the first has left the port.
  sim::Nanos first_end = written[0].start + 12 * world.line.bus.byte_time();
  EXPECT_EQ(written[1].start, (first_end / kTickNanos + 4) * kTickNanos);
}

}  // namespace
}  // namespace civ
