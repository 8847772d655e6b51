// tarnwell write, whole, in virtual time on the simulated bus: backup, changed channels only,
// verify, refusals, dry run, Ctrl-C, and the round trip from read.

#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/channel_files.h"
#include "sim/civ_commands.h"
#include "support/radio_world.h"

namespace cli {
namespace {

using sim::kMillisecond;
using testing_support::frames_of;
using testing_support::kBusDevice;
using testing_support::RadioWorld;

constexpr const char* kBackup =
    "/home/ham/.local/state/tarnwell/backups/IC-275-20261213-061500.DAT";

sim::Setting setting(std::int64_t hz, std::uint8_t mode, std::uint8_t filter = sim::kFilterWide) {
  return {hz, mode, filter, sim::Duplex::kSimplex};
}

// A CHIRP file with these rows: location, MHz, mode; each with this name and duplex ("?" as the
// name: the shift unknown, as read gives it from a radio that cannot report it).
std::string chirp_file(const std::vector<std::tuple<int, const char*, const char*>>& rows,
                       const std::string& name = "", const std::string& duplex = "") {
  std::string text = "Location,Name,Frequency,Duplex,Offset,Mode\n";
  for (const auto& [number, mhz, mode] : rows) {
    text += std::to_string(number) + "," + name + "," + mhz + "," + duplex + ",0," + mode + "\n";
  }
  return text;
}

struct WriteWorld : RadioWorld {
  WriteWorld() : radio(bus.add_radio(0x10)) {
    for (int n = 1; n <= 6; ++n)
      radio.set_channel(n, setting(145'000'000 + 25'000 * n, sim::kModeFm));
    shown_before = *radio.working();
  }
  int write(std::vector<std::string> options, const std::string& file = "new.csv") {
    std::vector<std::string> arguments = {"write", "-m", "IC-275", "-r", kBusDevice, "-s", "9600"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(file);
    return run(arguments);
  }
  void expect_put_back() {
    EXPECT_FALSE(radio.state().memory_mode);
    EXPECT_EQ(radio.working()->frequency_hz, shown_before.frequency_hz);
    EXPECT_EQ(radio.working()->mode, shown_before.mode);
  }
  sim::Radio& radio;
  sim::Setting shown_before;
};

// A list whose shifts are unknown (as read gives it): only what differs is written.
TEST(RadioWrite, BacksUpFirstWritesOnlyWhatDiffersAndReadsItBack) {
  WriteWorld world;
  world.files.files["new.csv"] = chirp_file({{2, "145.050000", "FM"},   // as the radio has it
                                             {3, "145.080000", "FM"},   // another frequency
                                             {4, "145.100000", "USB"},  // another mode
                                             {8, "146.520001", "FMn"},  // an empty channel
                                             {150, "145.5", "FM"}},     // no such channel
                                            "?");
  EXPECT_EQ(world.write({}), kDone) << world.err.str();
  // The backup holds what the radio had before anything was written, its shifts unknown, and
  // the channel that was empty recorded as empty.
  ASSERT_EQ(world.backups(), std::vector<std::string>{kBackup});
  EXPECT_EQ(world.files.files[kBackup],
            "---,---------- \r\nFM,145.05000 ?\r\nFM,145.07500 ?\r\nFM,145.10000 ?\r\n"
            "---,---------- \r\n---,---------- \r\n---,---------- \r\n"
            "---,---------- (empty channel)\r\n");
  EXPECT_NE(world.err.str().find("backup of the 4 channel(s) in " + std::string(kBackup)),
            std::string::npos);
  EXPECT_NE(world.err.str().find("new.csv:6: channel 150: the IC-275 has channels 1 to 99"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(world.radio.channel(3), setting(145'080'000, sim::kModeFm));
  EXPECT_EQ(world.radio.channel(4), setting(145'100'000, sim::kModeUsb));
  EXPECT_EQ(world.radio.channel(8), setting(146'520'001, sim::kModeFm, sim::kFilterNarrow));
  EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 3);
  // Backup reads of 4 channels, then 3 read back.
  EXPECT_EQ(frames_of(world, sim::kSelectMemory), 4 + 3 + 3);
  EXPECT_NE(world.err.str().find("3 channel(s) written, 0 cleared, 1 unchanged"),
            std::string::npos);
  world.expect_put_back();

  // Nothing differs now: nothing is written.
  world.bus.log().clear();
  EXPECT_EQ(world.write({"--no-backup"}), kDone);
  EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 0);
}

TEST(RadioWrite, AFrequencyOutsideTheBandsIsRefusedOnceReportedAndTheRestWritten) {
  WriteWorld world;
  world.files.files["new.csv"] = chirp_file({{2, "146.000000", "FM"},
                                             {3, "440.000000", "FM"},  // 70 cm on a 2 m radio
                                             {4, "147.000000", "FM"}});
  EXPECT_EQ(world.write({}), kFailed);
  EXPECT_NE(world.err.str().find("channel 3: the IC-275 refused the frequency (NG): 3: FM "
                                 "145.075000 MHz -> FM 440.000000 MHz"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(world.radio.channel(2), setting(146'000'000, sim::kModeFm));
  EXPECT_EQ(world.radio.channel(3), setting(145'075'000, sim::kModeFm));
  EXPECT_EQ(world.radio.channel(4), setting(147'000'000, sim::kModeFm));
  // NG is the radio's verdict: never sent again.  Two channels' frequencies and the refused one,
  // then the radio's own put back.
  EXPECT_EQ(frames_of(world, sim::kSetFrequency), 3 + 1);
  world.expect_put_back();
}

TEST(RadioWrite, OptionsAllNoVerifyNoBackup) {
  WriteWorld world;
  world.files.files["new.csv"] = chirp_file({{1, "145.025000", "FM"}, {2, "145.050000", "FM"}});
  EXPECT_EQ(world.write({"--all", "--no-verify", "--no-backup"}), kDone) << world.err.str();
  EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 2);
  EXPECT_EQ(frames_of(world, sim::kSelectMemory), 2 + 2);  // the comparison's reads, the writes
  EXPECT_TRUE(world.backups().empty());
}

TEST(RadioWrite, ARangeClearsWhatTheFileLeavesEmptyWhereTheRadioCan) {
  // The IC-275 has no memory clear: the channel is reported and left, and the status is 1.
  WriteWorld world;
  world.files.files["new.csv"] = chirp_file({{2, "145.050000", "FM"}});
  EXPECT_EQ(world.write({"--channels", "1-3"}), kFailed);
  EXPECT_NE(world.err.str().find("channel 1: the IC-275 has no memory clear command"),
            std::string::npos)
      << world.err.str();
  EXPECT_TRUE(world.radio.channel(1).has_value());
  EXPECT_TRUE(world.radio.channel(3).has_value());

  // The IC-R7000 has it: channels 1 and 3 are cleared, and read back empty.
  RadioWorld receiver;
  sim::Radio& radio = receiver.bus.add_radio(0x08);
  for (int n = 1; n <= 3; ++n)
    radio.set_channel(n, setting(145'000'000 + 25'000 * n, sim::kModeFm));
  receiver.files.files["new.csv"] = chirp_file({{2, "145.050000", "FM"}});
  EXPECT_EQ(
      receiver.run({"write", "-m", "IC-R7000", "-r", kBusDevice, "--channels", "1-3", "new.csv"}),
      kDone)
      << receiver.err.str();
  EXPECT_FALSE(radio.channel(1).has_value());
  EXPECT_TRUE(radio.channel(2).has_value());
  EXPECT_FALSE(radio.channel(3).has_value());
  EXPECT_EQ(frames_of(receiver, sim::kMemoryClear), 2);
}

TEST(RadioWrite, VerifyCatchesARadioThatStoredSomethingElse) {
  WriteWorld world;
  world.files.files["new.csv"] = chirp_file({{3, "145.080000", "FM"}, {4, "145.180000", "FM"}});
  // Right after the memory write of channel 4 the channel changes (a knob turned, a fault).
  civ::Bytes heard;
  world.bus.add_monitor([&](const sim::HeardByte& byte) {
    heard += static_cast<char>(byte.value);
    if (heard.size() >= 6 && heard.substr(heard.size() - 6) == "\xFE\xFE\x10\xE0\x09\xFD" &&
        world.radio.state().selected_channel == 4) {
      world.bus.at(world.clock.now() + 20 * kMillisecond,
                   [&] { world.radio.set_channel(4, setting(145'190'000, sim::kModeFm)); });
    }
  });
  EXPECT_EQ(world.write({}), kFailed);
  EXPECT_NE(world.err.str().find("channel 4 holds something else than was written: 4: FM "
                                 "145.190000 MHz -> FM 145.180000 MHz"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(world.radio.channel(3), setting(145'080'000, sim::kModeFm));
}

TEST(RadioWrite, DryRunPrintsTheChangesAndWritesNothing) {
  WriteWorld world;
  world.files.files["new.csv"] =
      chirp_file({{2, "145.050000", "FM"}, {3, "145.080000", "USB"}}, "?");
  EXPECT_EQ(world.write({"--dry-run"}), kDifferent);
  EXPECT_EQ(world.out.str(), "3: FM 145.07500 ? | USB 145.08000 ?\n");
  EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 0);
  EXPECT_EQ(frames_of(world, sim::kSetMode), 1);  // the radio put back
  EXPECT_TRUE(world.backups().empty());
  world.files.files["same.csv"] = chirp_file({{2, "145.050000", "FM"}}, "?");
  EXPECT_EQ(world.write({"--dry-run"}, "same.csv"), kSame);
  EXPECT_EQ(world.out.str(), "");
}

TEST(RadioWrite, CtrlCInTheMiddleKeepsTheBackupAndPutsTheRadioBack) {
  WriteWorld world;
  std::vector<std::tuple<int, const char*, const char*>> rows;
  for (int n = 1; n <= 6; ++n) rows.emplace_back(n, "146.000000", "USB");
  world.files.files["new.csv"] = chirp_file(rows);
  // Start (2), backup reads (6 x 3), then the writes (5 frames each, the shift among them): stop
  // inside the third.
  world.stop_after_frames = 2 + 18 + 5 * 2 + 2;
  EXPECT_EQ(world.write({}), 130);
  EXPECT_EQ(world.backups(), std::vector<std::string>{kBackup});
  EXPECT_NE(world.err.str().find("stopped: channels 1-2 written, 3-6 not; the backup is " +
                                 std::string(kBackup) + "\n"),
            std::string::npos)
      << world.err.str();
  EXPECT_EQ(world.radio.channel(2), setting(146'000'000, sim::kModeUsb));
  EXPECT_EQ(world.radio.channel(3), setting(145'075'000, sim::kModeFm));
  world.expect_put_back();
}

// The adapter pulled out while the backup is read, while the channels are written or while
// they are verified: one sentence naming the device and the step, then (once the radio is being
// written) the summary of what was written and where the backup is, status 1; with -q too.
TEST(RadioWrite, ADeviceThatStopsMidTransferIsOneMessage) {
  struct Case {
    const char* name;
    int unplug_after_frames;
    const char* says;
    const char* summary;  // nullptr: none
  };
  // Start (2), backup reads (6 x 3), writes (5 frames each), verify reads (3 each).
  const Case kCases[] = {
      {"while backing up", 2 + 3 * 2, "; nothing was written to the radio", nullptr},
      {"while writing", 2 + 18 + 5 * 2, "at memory write of channel 2 ",
       "tarnwell: stopped: channel 1 written, 2-6 not; the backup is "},
      {"while verifying", 2 + 18 + 5 * 6 + 3 * 2, " while verifying",
       "tarnwell: stopped: channels 1-6 written; the backup is "},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    WriteWorld world;
    std::vector<std::tuple<int, const char*, const char*>> rows;
    for (int n = 1; n <= 6; ++n) rows.emplace_back(n, "146.000000", "USB");
    world.files.files["new.csv"] = chirp_file(rows);
    world.unplug_after_frames = row.unplug_after_frames;
    EXPECT_EQ(world.write({"-q"}), kFailed);
    std::string err = world.err.str();
    // The shifts the IC-275 cannot report are told first; the backup's path on a line of its own
    // once it is saved.
    err.erase(0, err.find('\n') + 1);
    if (!world.backups().empty()) err.erase(0, err.find('\n') + 1);
    std::string summary = err.substr(err.find('\n') + 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), row.summary ? 2 : 1) << world.err.str();
    if (row.summary) {
      EXPECT_EQ(summary.rfind(row.summary, 0), 0u) << summary;
    }
    EXPECT_EQ(err.rfind("tarnwell: the serial device stopped working (the simulated adapter was "
                        "unplugged) at ",
                        0),
              0u)
        << err;
    EXPECT_NE(err.find(row.says), std::string::npos) << err;
  }
}

// What read got, write puts back as it was, and the verify agrees: every mode the radio reports,
// every digit, three-digit channels, four-byte frequencies.
TEST(RadioWrite, WhatReadGotWriteReproducesOnAnotherRadio) {
  struct Case {
    const char* model;
    std::uint8_t address;
    std::vector<std::pair<int, sim::Setting>> channels;
  };
  const Case kCases[] = {
      {"IC-R9000",
       0x2A,
       {{0, setting(439'100'000, sim::kModeFm)},
        {1, setting(145'500'000, sim::kModeFm)},
        {2, setting(145'512'500, sim::kModeFm, sim::kFilterNarrow)},
        {3, setting(88'100'000, sim::kModeWfm)},
        {4, setting(14'200'001, sim::kModeUsb)},
        {5, setting(7'040'000, sim::kModeCw)},
        {6, setting(3'700'000, sim::kModeLsb)},
        {7, setting(10'100'000, sim::kModeRtty)},
        {8, setting(1'296'123'450, sim::kModeAm)},
        {999, setting(1'999'000'000, sim::kModeFm)}}},
      {"IC-735",
       0x04,
       {{1, setting(14'123'456, sim::kModeUsb)}, {12, setting(29'999'999, sim::kModeFm)}}},
      {"IC-706",
       0x48,
       {{1, setting(144'390'000, sim::kModeFm)}, {2, setting(50'125'000, sim::kModeUsb)}}},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.model);
    RadioWorld world;
    sim::Radio& source = world.bus.add_radio(row.address);
    for (const auto& [number, content] : row.channels) source.set_channel(number, content);
    ASSERT_EQ(world.run({"read", "-m", row.model, "-r", kBusDevice, "-o", "radio.csv"}), kDone)
        << world.err.str();
    // The same model, blank, in the other radio's place.
    std::map<int, sim::Setting> wanted = source.state().channels;
    world.bus.radio(row.address)->state().channels.clear();
    EXPECT_EQ(world.run({"write", "-m", row.model, "-r", kBusDevice, "radio.csv"}), kDone)
        << world.err.str();
    EXPECT_EQ(source.state().channels, wanted);
    // And written again, nothing differs.
    world.bus.log().clear();
    EXPECT_EQ(world.run({"write", "-m", row.model, "-r", kBusDevice, "radio.csv"}), kDone);
    EXPECT_EQ(frames_of(world, sim::kMemoryWrite), 0);
  }
}

}  // namespace
}  // namespace cli
