// What the radio holds is what the file says: shifts written explicitly, backups that restore
// exactly, the radio put back, dry runs that check everything, outputs checked first, and stops
// that say what was done; whole, in virtual time on the simulated bus.

#include <gtest/gtest.h>

#include "civ/acknowledged_exchange/memory_channels.h"
#include "cli/write_plan.h"
#include "sim/civ_commands.h"
#include "support/radio_world.h"

namespace cli {
namespace {

using testing_support::frames_of;
using testing_support::kBusDevice;
using testing_support::RadioWorld;

constexpr const char* kBackupDirectory = "/home/ham/.local/state/tarnwell/backups";

sim::Setting fm(std::int64_t hz, sim::Duplex duplex = sim::Duplex::kSimplex) {
  return {hz, sim::kModeFm, sim::kFilterWide, duplex};
}

std::string chirp(const std::string& rows) {
  return "Location,Name,Frequency,Duplex,Offset,Mode\n" + rows;
}

std::vector<std::string> radio_arguments(const char* command, const char* model) {
  return {command, "-m", model, "-r", kBusDevice, "-s", "9600"};
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// A channel whose file gives no shift is written simplex, so it cannot keep the shift the radio
// had; the IC-275 cannot report a shift, so every channel is written, and that is said once.
TEST(RadioShift, EveryChannelGetsItsShiftSoNoneKeepsAnOldOne) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  radio.set_channel(1, fm(146'520'000, sim::Duplex::kMinus));  // the shift of an earlier list
  radio.set_channel(2, fm(146'940'000));
  world.files.files["new.csv"] =
      chirp("1,CALL,146.520000,,0,FM\n2,RPT,146.940000,-,0.6,FM\n3,RPT,147.300000,+,0.6,FM\n");
  EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"), {"new.csv"})), kDone)
      << world.err.str();
  EXPECT_EQ(radio.channel(1), fm(146'520'000));
  EXPECT_EQ(radio.channel(2), fm(146'940'000, sim::Duplex::kMinus));
  EXPECT_EQ(radio.channel(3), fm(147'300'000, sim::Duplex::kPlus));
  EXPECT_EQ(frames_of(world, sim::kSplitDuplex, sim::kSimplex), 1);
  EXPECT_EQ(frames_of(world, sim::kSplitDuplex, sim::kDuplexMinus), 1);
  EXPECT_EQ(frames_of(world, sim::kSplitDuplex, sim::kDuplexPlus), 1);
  const std::string once =
      "tarnwell: the IC-275 cannot report a channel's shift: all 3 channels of new.csv are "
      "written for it, simplex ones too, so none keeps an old shift (nor can the backup hold "
      "the shifts they had)\n";
  EXPECT_EQ(world.err.str().rfind(once, 0), 0u) << world.err.str();
  EXPECT_EQ(world.err.str().find(once, 1), std::string::npos);

  // A receiver has no shift: none is sent, and the file's is reported as not written.
  RadioWorld receiver;
  sim::Radio& r7000 = receiver.bus.add_radio(0x08);
  receiver.files.files["new.csv"] = chirp("1,RPT,146.940000,-,0.6,FM\n");
  EXPECT_EQ(receiver.run(with(radio_arguments("write", "IC-R7000"), {"new.csv"})), kDone);
  EXPECT_EQ(r7000.channel(1), fm(146'940'000));
  EXPECT_EQ(frames_of(receiver, sim::kSplitDuplex), 0);
  EXPECT_NE(receiver.err.str().find(
                "new.csv:2: channel 1: the IC-R7000 has no repeater shift: its - is not written"),
            std::string::npos)
      << receiver.err.str();
}

// A model that reports its shift (none of the table's does; a test row stands in for one):
// the shift is read with the channel, compared like mode and frequency, and read back.
TEST(RadioShift, ARadioThatReportsItsShiftIsComparedAndVerifiedByIt) {
  RadioWorld world;
  sim::RadioTraits traits = sim::traits_for_address(0x10);
  traits.reports_duplex = true;
  sim::Radio& radio = world.bus.add_radio(0x10, traits);
  radio.set_channel(1, fm(146'940'000, sim::Duplex::kMinus));
  civ::RadioModel model = *civ::find_model_by_name("IC-275");
  model.reports_duplex = true;
  sim::VirtualSerialPort port(world.bus, world.clock);
  civ::AcknowledgedExchange exchange(port, 0x10, 9600);
  civ::MemoryChannels memories(exchange, model);

  civ::MemoryResult read = memories.read(1);
  ASSERT_TRUE(read.done());
  ASSERT_TRUE(read.content);
  EXPECT_EQ(read.content->shift, "-");
  exchange::Channel file_channel{1, "FM", 146'940'000, "- RPT", 2};
  PlannedChannel as_held{1, file_channel, "-"};
  PlannedChannel simplex{1, file_channel, "S"};
  EXPECT_TRUE(holds(read.content, as_held));
  EXPECT_FALSE(holds(read.content, simplex));  // only the shift differs: a change
  EXPECT_FALSE(shift_unconfirmed(model, simplex));

  ASSERT_TRUE(memories.write(1, {146'940'000, "FM", ""}, "S").done());
  civ::MemoryResult after = memories.read(1);
  ASSERT_TRUE(after.content);
  EXPECT_TRUE(holds(after.content, simplex));
  EXPECT_EQ(radio.channel(1), fm(146'940'000));
}

// Every check the write would make, each on the channel's line in diff's format with its reason,
// and the status 1; nothing is written.
TEST(RadioDryRun, ListsEverythingTheWriteWouldRefuseSkipOrWriteBlind) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  for (int n = 1; n <= 4; ++n) radio.set_channel(n, fm(145'000'000 + 25'000 * n));
  world.files.files["new.csv"] = chirp(
      "2,?,145.050000,,0,FM\n"    // as the radio has it: no line
      "3,?,145.080000,,0,FM\n"    // another frequency
      "4,?,446.000000,,0,FM\n"    // 70 cm on a 2 m radio
      "5,,146.520000,,0,FM\n"     // a shift (simplex) the radio cannot report
      "6,,446.100000,,0,FM\n"     // simplex too, but refused: not counted as written
      "150,?,145.500000,,0,FM\n"  // a channel it does not have
  );
  EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"), {"--dry-run", "new.csv"})),
            kDifferent);
  EXPECT_EQ(world.out.str(),
            "3: FM 145.07500 ? | FM 145.08000 ?\n"
            "4: FM 145.10000 ? | FM 446.00000 ?: outside the IC-275's bands\n"
            "5: (empty) | FM 146.52000: the IC-275 cannot report its shift: written\n"
            "6: (empty) | FM 446.10000: outside the IC-275's bands\n"
            "150: (empty) | FM 145.50000 ?: the IC-275 has channels 1 to 99\n");
  EXPECT_NE(world.err.str().find("shift: 1 channel of new.csv is written for it"),
            std::string::npos)
      << world.err.str();
  // A channel to clear on a radio that cannot clear.
  world.files.files["one.csv"] = chirp("2,?,145.050000,,0,FM\n");
  EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"),
                           {"--dry-run", "--channels", "1-2", "one.csv"})),
            kDifferent);
  EXPECT_EQ(world.out.str(), "1: FM 145.02500 ? | (empty): the IC-275 cannot clear a channel\n");
  EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 0);
  EXPECT_EQ(frames_of(world, sim::kMemoryClear), 0);
  EXPECT_TRUE(world.backups().empty());
}

// An output, or the backup directory, that cannot take its file fails before the radio is asked.
TEST(RadioOutput, APlaceThatCannotTakeTheFileFailsBeforeTheRadioIsAsked) {
  RadioWorld world;
  world.bus.add_radio(0x10);
  world.files.failing_replacements["gone/radio.csv"] = "No such file or directory";
  EXPECT_EQ(world.run(with(radio_arguments("read", "IC-275"), {"-o", "gone/radio.csv"})), kFailed);
  EXPECT_EQ(world.err.str(),
            "tarnwell: cannot write gone/radio.csv: No such file or directory; nothing was asked "
            "of the radio\n");
  EXPECT_EQ(world.frames_sent, 0);

  world.files.files["new.csv"] = chirp("1,?,145.500000,,0,FM\n");
  world.files.failing_replacements[std::string(kBackupDirectory) + "/backup"] =
      "Read-only file system";
  EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"), {"new.csv"})), kFailed);
  EXPECT_NE(world.err.str().find("cannot write backups in " + std::string(kBackupDirectory) +
                                 ": Read-only file system; nothing was asked of the radio"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(world.frames_sent, 0);
}

// A write stopped by a signal says what it wrote and where the backup is, with -q too, and ends
// with the signal's status; the radio is put back.
TEST(RadioStop, EverySignalEndsWithTheSameSummary) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    RadioWorld world;
    sim::Radio& radio = world.bus.add_radio(0x10);
    sim::Setting shown = *radio.working();
    world.files.files["new.csv"] = chirp(
        "1,?,146.000000,,0,USB\n2,?,146.100000,,0,USB\n"
        "3,?,146.200000,,0,USB\n4,?,146.300000,,0,USB\n");
    // Start (2), backup reads (4 x 3; empty channels), writes (4 frames each, no shift sent):
    // stop inside the second write.
    world.stop_after_frames = 2 + 12 + 4 + 2;
    world.stop_signal = signal;
    EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"), {"-q", "new.csv"})), 128 + signal);
    EXPECT_NE(world.err.str().find("tarnwell: stopped: channel 1 written, 2-4 not; the backup "
                                   "is " +
                                   std::string(kBackupDirectory) + "/IC-275-20261213-061500.DAT\n"),
              std::string::npos)
        << world.err.str();
    EXPECT_FALSE(radio.state().memory_mode);
    EXPECT_EQ(radio.working(), shown);
  }
}

// The radio shows what it showed before: VFO mode and its frequency and mode.  A radio that was
// in memory mode cannot say so: it is put back in VFO mode on what the channel showed.
TEST(RadioPutBack, VfoModeWithTheFrequencyAndModeItShowed) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  for (int n = 1; n <= 5; ++n) radio.set_channel(n, fm(145'000'000 + 25'000 * n));
  radio.state().vfos[0] = {144'200'000, sim::kModeUsb, sim::kFilterWide, sim::Duplex::kSimplex};
  EXPECT_EQ(world.run(with(radio_arguments("read", "IC-275"), {"--channels", "1-5", "-o", "-"})),
            kDone);
  EXPECT_FALSE(radio.state().memory_mode);
  EXPECT_EQ(radio.state().vfos[0].frequency_hz, 144'200'000);
  EXPECT_EQ(radio.state().vfos[0].mode, sim::kModeUsb);

  ASSERT_TRUE(radio.select_channel_by_hand(3));
  EXPECT_EQ(world.run(with(radio_arguments("read", "IC-275"), {"--channels", "1-5", "-o", "-"})),
            kDone);
  EXPECT_FALSE(radio.state().memory_mode);
  EXPECT_EQ(radio.state().vfos[0].frequency_hz, 145'075'000);
  EXPECT_EQ(radio.state().vfos[0].mode, sim::kModeFm);

  // An empty channel shown: nothing to set back, but memory mode is left all the same.
  ASSERT_TRUE(radio.select_channel_by_hand(9));
  EXPECT_EQ(world.run(with(radio_arguments("read", "IC-275"), {"--channels", "1-5", "-o", "-"})),
            kDone);
  EXPECT_FALSE(radio.state().memory_mode);
  EXPECT_EQ(radio.state().vfos[0].frequency_hz, 145'075'000);
}

// The round trip: read a radio whose channels hold shifts and empties, write a list changed from
// what was read, write the backup back: the radio is exactly as at the start, channel by channel,
// shift by shift.  The IC-706 can clear a channel; it cannot report a shift, so the read list
// leaves each shift to the radio.
TEST(RadioRoundTrip, TheBackupPutsTheRadioBackExactly) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x48);
  radio.set_channel(1, fm(146'940'000, sim::Duplex::kMinus));
  radio.set_channel(3, fm(146'520'000));
  radio.set_channel(4, fm(147'300'000, sim::Duplex::kPlus));
  radio.set_channel(
      6, sim::Setting{14'200'000, sim::kModeUsb, sim::kFilterWide, sim::Duplex::kSimplex});
  const std::map<int, sim::Setting> start = radio.state().channels;
  ASSERT_EQ(
      world.run(with(radio_arguments("read", "IC-706"), {"--channels", "1-6", "-o", "a.csv"})),
      kDone)
      << world.err.str();
  // Changed: 1 and 4 move (their shifts left to the radio), 2 and 5 were empty and are filled
  // (with a shift, and simplex), 6 changes mode.
  world.files.files["changed.csv"] = chirp(
      "1,?,146.970000,,0,FM\n2,NEW RPT,145.350000,-,0.6,FM\n3,?,146.520000,,0,FM\n"
      "4,?,147.330000,,0,FM\n5,NEW,145.500000,,0,FM\n6,?,14.200000,,0,LSB\n");
  ASSERT_EQ(world.run(with(radio_arguments("write", "IC-706"), {"changed.csv"})), kDone)
      << world.err.str();
  EXPECT_EQ(radio.channel(1), fm(146'970'000, sim::Duplex::kMinus));
  EXPECT_EQ(radio.channel(2), fm(145'350'000, sim::Duplex::kMinus));
  EXPECT_EQ(radio.channel(5), fm(145'500'000));
  std::vector<std::string> backups = world.backups();
  ASSERT_EQ(backups.size(), 1u);
  // The backup records the range it covers and its empty channels; written back with no other
  // option, it restores the range.
  ASSERT_EQ(world.run(with(radio_arguments("write", "IC-706"), {backups[0]})), kDone)
      << world.err.str();
  EXPECT_EQ(radio.state().channels, start);
  EXPECT_FALSE(radio.state().memory_mode);
}

// On a radio that cannot clear a channel, the backup's empty channels that a write filled are
// each reported, and the status is 1.
TEST(RadioRoundTrip, ABackupsEmptyChannelsThatCannotBeClearedAreReported) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  radio.set_channel(1, fm(146'940'000));
  world.files.files["changed.csv"] = chirp("1,?,146.970000,,0,FM\n2,?,145.350000,,0,FM\n");
  ASSERT_EQ(world.run(with(radio_arguments("write", "IC-275"), {"changed.csv"})), kDone)
      << world.err.str();
  std::vector<std::string> backups = world.backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(world.run(with(radio_arguments("write", "IC-275"), {backups[0]})), kFailed);
  EXPECT_NE(world.err.str().find("channel 2: the IC-275 has no memory clear command"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(radio.channel(1), fm(146'940'000));
}

}  // namespace
}  // namespace cli
