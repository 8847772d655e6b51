// tarnwell read and probe, whole, in virtual time on the simulated bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "exchange/channel_files.h"
#include "sim/civ_commands.h"
#include "sim/second_controller.h"
#include "support/radio_world.h"

namespace cli {
namespace {

using sim::kMillisecond;
using sim::kSecond;
using testing_support::kBusDevice;
using testing_support::RadioWorld;

// A distinct setting for each channel: 1 Hz digits, every mode the radio has by turns.
sim::Setting channel_setting(const sim::Radio& radio, int n) {
  // The list is tried from position n % 6, so neighbouring channels start on different modes; the
  // first one the radio's traits accept wins, and FM stays if none is accepted. For n = 1 the
  // order tried is USB, LSB, CW, AM, WFM, FM.
  static constexpr std::uint8_t kModes[] = {sim::kModeFm, sim::kModeUsb, sim::kModeLsb,
                                            sim::kModeCw, sim::kModeAm,  sim::kModeWfm};
  std::uint8_t mode = sim::kModeFm;
  for (int k = 0; k < 6; ++k) {
    std::uint8_t candidate = kModes[(n + k) % 6];
    if (sim::has_mode(radio.traits(), candidate)) {
      mode = candidate;
      break;
    }
  }
  // The frequency is 12.5 kHz a channel above the low edge of the radio's first coverage band,
  // plus n % 10 Hz: channel 13 gets low + 162'500 + 3. The units digit changes from channel to
  // channel, so a read that lost it would show.
  std::int64_t low = radio.traits().coverage.front().low_hz;
  return {low + 12'500 * n + n % 10, mode, sim::kFilterWide, sim::Duplex::kSimplex};
}

// Both ends are filled: fill(radio, 1, 30) sets 30 channels.
void fill(sim::Radio& radio, int first, int last) {
  for (int n = first; n <= last; ++n) radio.set_channel(n, channel_setting(radio, n));
}

// The channels of a CSV file the run wrote, by number.
std::map<int, exchange::Channel> channels_of(RadioWorld& world, const std::string& path) {
  // at() throws if the run wrote no such file; expect_holds_radio asserts the path exists before
  // calling this.
  exchange::Reading reading =
      exchange::read_channels(exchange::Format::kChirp, world.files.files.at(path));
  std::map<int, exchange::Channel> channels;
  // A number that appears twice keeps the later row.
  for (const exchange::Channel& channel : reading.list.channels) channels[channel.number] = channel;
  return channels;
}

// Only frequency and mode are compared. A channel the radio holds empty must be absent from the
// file, not written as a blank row. A failed ASSERT here returns from this helper only; the
// calling test carries on.
void expect_holds_radio(RadioWorld& world, const std::string& path, const sim::Radio& radio,
                        int first, int last) {
  ASSERT_TRUE(world.files.files.count(path)) << world.err.str();
  std::map<int, exchange::Channel> read = channels_of(world, path);
  for (int n = first; n <= last; ++n) {
    SCOPED_TRACE("channel " + std::to_string(n));
    std::optional<sim::Setting> held = radio.channel(n);
    if (!held) {
      EXPECT_FALSE(read.count(n));
      continue;
    }
    ASSERT_TRUE(read.count(n));
    EXPECT_EQ(read[n].frequency_hz, held->frequency_hz);
    EXPECT_EQ(read[n].mode, sim::mode_name(held->mode));
  }
}

// One radio and range per row: first and last bound both the channels filled and the channels
// checked.
struct ReadCase {
  const char* name;
  std::uint8_t address;
  const char* model;
  const char* channels;  // nullptr: all
  int first;
  int last;
  std::int64_t high_hz;  // a channel at the top of the radio's range, 0 for none
};

// Each row empties the second channel of its range and may put a channel at the top of the radio's
// coverage in USB on the last one. Together these check empties, the widest frequencies and the
// channel-number digits.
TEST(RadioRead, EveryDigitOfTheRangeAndTheRadioPutBack) {
  const ReadCase kCases[] = {
      {"IC-275, every channel", 0x10, "IC-275", nullptr, 1, 99, 0},
      {"IC-275 by Hamlib's number, one channel", 0x10, "3004", "7", 7, 7, 0},
      {"IC-735: four-byte frequencies", 0x04, "IC-735", "1-12", 1, 12, 29'999'999},
      {"IC-R9000: three-digit channels, 1.2 GHz", 0x2A, "IC-R9000", "990-999", 990, 999,
       1'296'123'451},
      {"IC-R9000: channel 0", 0x2A, "IC-R9000", "0-3", 0, 3, 0},
  };
  for (const ReadCase& row : kCases) {
    SCOPED_TRACE(row.name);
    RadioWorld world;
    sim::Radio& radio = world.bus.add_radio(row.address);
    fill(radio, row.first, row.last);
    // For 990-999 channel 991 is emptied; for the one-channel row 7-7 channel 7 itself is emptied,
    // so the file must not list it.
    radio.set_channel(row.first + 1 <= row.last ? row.first + 1 : row.first, std::nullopt);
    if (row.high_hz != 0)
      radio.set_channel(row.last, sim::Setting{row.high_hz, sim::kModeUsb, sim::kFilterWide,
                                               sim::Duplex::kSimplex});
    // The radio's shown setting before the run, compared once the read ends.
    sim::Setting before = *radio.working();
    std::vector<std::string> arguments = {"read", "-m",   row.model, "-r",     kBusDevice,
                                          "-s",   "9600", "-o",      "out.csv"};
    // With no --channels the run reads the model's whole range, here 1 to 99.
    if (row.channels != nullptr) {
      arguments.push_back("--channels");
      arguments.push_back(row.channels);
    }
    EXPECT_EQ(world.run(arguments), kDone) << world.err.str();
    expect_holds_radio(world, "out.csv", radio, row.first, row.last);
    // Back in VFO mode with what it showed, not on the last channel read.
    EXPECT_FALSE(radio.state().memory_mode);
    EXPECT_EQ(radio.working()->frequency_hz, before.frequency_hz);
    EXPECT_EQ(radio.working()->mode, before.mode);
  }
}

// With no -o the list goes to standard output, with CRLF line ends as expected below. 144'300'004
// Hz comes out as 144.30000: the 4 Hz below the ten-hertz digit is dropped, and the program says
// so on err.
TEST(RadioRead, DataFileOnStandardOutputKeepsTenHertzAndSaysSo) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  radio.set_channel(1, sim::Setting{145'500'000, sim::kModeFm, 1, sim::Duplex::kSimplex});
  radio.set_channel(2, sim::Setting{144'300'004, sim::kModeUsb, 1, sim::Duplex::kSimplex});
  EXPECT_EQ(world.run({"read", "-m", "IC-275", "-r", kBusDevice, "--channels", "1-2"}), kDone);
  // The IC-275 cannot report a channel's shift: the file says so, and a write keeps the radio's.
  EXPECT_EQ(world.out.str(), "FM,145.50000 ?\r\nUSB,144.30000 ?\r\n");
  EXPECT_NE(world.err.str().find("IC-275:2:"), std::string::npos) << world.err.str();
  EXPECT_NE(
      world.err.str().find("the IC-275 cannot report a channel's shift: the list marks each shift "
                           "? (unknown)"),
      std::string::npos)
      << world.err.str();
}

// kAllReadOrFails allows either status, but a read that succeeds must still hold the radio's
// values.
enum class Outcome { kAllRead, kFails, kAllReadOrFails };

struct LineFault {
  const char* name;
  std::function<void(RadioWorld&, sim::Radio&)> apply;
  Outcome outcome;
};

// Frames start at t = 0 and come every `every` nanoseconds for the first 60 s of virtual time,
// with a one-byte payload alternating 0x04 and 0x03. With 150 ms the frames at 0 and 150 ms carry
// 0x04 and 0x03.
void second_controller_asks(RadioWorld& world, std::uint8_t to, sim::Nanos every) {
  sim::SecondController& other = world.bus.add_second_controller();
  for (sim::Nanos t = 0; t < 60 * kSecond; t += every) {
    other.send_frame_at(t, to, civ::Bytes(1, static_cast<char>(t / every % 2 ? 0x03 : 0x04)));
  }
}

// The faults under which the menus' paced read can store another channel's values: the
// acknowledged read gives the radio's own values or fails and writes nothing.
TEST(RadioRead, LineFaultsGiveTheRadiosValuesOrAFailureNeverAnotherChannels) {
  // Each fault runs against a fresh world with channels 1 to 30 filled.
  const LineFault kFaults[] = {
      {"replies 90 ms late",
       [](RadioWorld&, sim::Radio& radio) { radio.faults().late_by = 90 * kMillisecond; },
       Outcome::kAllRead},
      {"garbage before every reply",
       [](RadioWorld&, sim::Radio& radio) {
         radio.faults().garbage_before_reply = "\x11\xFE\x22\xFD\x0D";
       },
       Outcome::kAllRead},
      {"only every other frame answered",
       [](RadioWorld&, sim::Radio& radio) { radio.faults().answer_every_other_frame = true; },
       Outcome::kAllRead},
      {"every 13th byte lost",
       [](RadioWorld&, sim::Radio& radio) { radio.faults().lose_every_nth_byte = 13; },
       Outcome::kAllReadOrFails},
      {"every 31st byte lost",
       [](RadioWorld&, sim::Radio& radio) { radio.faults().lose_every_nth_byte = 31; },
       Outcome::kAllRead},
      {"transceive broadcasts every 20 ms",
       [](RadioWorld&, sim::Radio& radio) { radio.broadcast_every(20 * kMillisecond); },
       Outcome::kAllRead},
      {"another radio broadcasting every 15 ms",
       [](RadioWorld& world, sim::Radio&) {
         // The broadcasts come from a second radio at 12h, so the replies from 10h arrive among
         // frames meant for no one.
         world.bus.add_radio(0x12).broadcast_every(15 * kMillisecond);
       },
       Outcome::kAllRead},
      {"a second controller asking this radio every 150 ms: collisions and jams",
       [](RadioWorld& world, sim::Radio&) {
         second_controller_asks(world, 0x10, 150 * kMillisecond);
       },
       Outcome::kAllRead},
      {"a second controller asking another radio every 110 ms",
       [](RadioWorld& world, sim::Radio&) {
         // The second controller's address has a radio, so its questions are answered and the bus
         // carries both conversations.
         world.bus.add_radio(0x12);
         second_controller_asks(world, 0x12, 110 * kMillisecond);
       },
       Outcome::kAllRead},
      {"a second controller keeping the line busy every 37 ms",
       [](RadioWorld& world, sim::Radio&) {
         second_controller_asks(world, 0x10, 37 * kMillisecond);
       },
       Outcome::kAllReadOrFails},
      {"FA to every frame",
       [](RadioWorld&, sim::Radio& radio) { radio.faults().refuse_everything = true; },
       Outcome::kFails},
      {"silent", [](RadioWorld&, sim::Radio& radio) { radio.faults().silent = true; },
       Outcome::kFails},
  };
  for (const LineFault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    RadioWorld world;
    sim::Radio& radio = world.bus.add_radio(0x10);
    fill(radio, 1, 30);
    fault.apply(world, radio);
    int status = world.run({"read", "-m", "IC-275", "-r", kBusDevice, "-s", "9600", "--channels",
                            "1-30", "-o", "out.csv"});
    // Only kDone counts as a read; any other status must be exactly kFailed.
    bool read = status == kDone;
    if (fault.outcome == Outcome::kAllRead) {
      EXPECT_TRUE(read) << world.err.str();
    } else if (fault.outcome == Outcome::kFails) {
      EXPECT_FALSE(read);
    }
    // A read that succeeds is checked channel by channel. A failed one must leave no out.csv, so
    // no partial list is ever written.
    if (read) {
      expect_holds_radio(world, "out.csv", radio, 1, 30);
    } else {
      EXPECT_EQ(status, kFailed);
      EXPECT_FALSE(world.files.files.count("out.csv"));
      // One sentence: what, where, what to check.
      EXPECT_NE(world.err.str().find("at CI-V address 10h on /dev/ttyBUS at 9600 baud"),
                std::string::npos)
          << world.err.str();
      // The failure sentence must also tell the user what to check.
      EXPECT_NE(world.err.str().find("check"), std::string::npos);
    }
  }
}

// The menus' paced read stores the channel before when its select is lost: here it is sent again.
TEST(RadioRead, ASelectLostInACollisionIsSentAgainNotReadAsTheChannelBefore) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  fill(radio, 1, 10);
  sim::SecondController& other = world.bus.add_second_controller();
  // Holds bytes from every station but the radio, until the collision has been made.
  civ::Bytes heard;
  bool spoiled = false;
  world.bus.add_monitor([&](const sim::HeardByte& byte) {
    // After spoiled is set nothing more is collected, so the talk-over happens once only.
    if (!byte.sent_by(world.bus.radio(0x10)->station()) && !spoiled) {
      heard += static_cast<char>(byte.value);
      // The select of channel 5 under way: another station talks over its last bytes.
      if (heard.size() >= 5 && heard.substr(heard.size() - 5) == "\xFE\xFE\x10\xE0\x08") {
        spoiled = true;
        // Sending at the current virtual instant overlaps the last bytes of the select still on
        // the line.
        other.send_at(world.clock.now(), "\x55\x55");
      }
    }
  });
  EXPECT_EQ(
      world.run({"read", "-m", "IC-275", "-r", kBusDevice, "--channels", "5-6", "-o", "out.csv"}),
      kDone)
      << world.err.str();
  // Proves the collision happened; without it the read would pass without exercising the retry.
  EXPECT_TRUE(spoiled);
  expect_holds_radio(world, "out.csv", radio, 5, 6);
}

TEST(RadioRead, APromptRadioHearsEachFrameOnceAndTheLineIsTheLimit) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  fill(radio, 1, 99);
  // No --channels: all 99 channels of the IC-275.
  ASSERT_EQ(world.run({"read", "-m", "IC-275", "-r", kBusDevice, "-s", "9600", "-o", "out.csv"}),
            kDone);
  // Start and end: two queries, then VFO mode, mode and frequency set back; per channel three
  // frames.
  EXPECT_EQ(world.frames_sent, 2 + 99 * 3 + 3);
  // The floor: 44 bytes a channel at 10 bits a byte, and the radio's 5 ms before each of its
  // three answers; the program's own time between the steps is none in virtual time.
  const sim::Nanos byte = world.bus.byte_time();
  // At 9600 baud a byte takes about 1.04 ms, so a channel is about 45.8 ms of bytes plus 15 ms of
  // reply delay. That gives roughly 6.0 s for 99 channels.
  const sim::Nanos floor = 99 * (44 * byte + 3 * 5 * kMillisecond);
  // floor / 20 allows 5% over the floor, about 0.3 s here.
  EXPECT_LT(world.clock.now(), floor + floor / 20);
}

TEST(RadioRead, CtrlCStopsBetweenStepsPutsTheRadioBackAndWritesNothing) {
  // Each signal ends with status 128 + signal, so SIGINT gives 130.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    RadioWorld world;
    sim::Radio& radio = world.bus.add_radio(0x10);
    fill(radio, 1, 99);
    sim::Setting before = *radio.working();
    // The stop comes after 40 frames, partway through the channel reads.
    world.stop_after_frames = 40;
    world.stop_signal = signal;
    EXPECT_EQ(world.run({"read", "-m", "IC-275", "-r", kBusDevice, "-o", "out.csv"}), 128 + signal);
    // A stopped read writes no file at all, not the channels read so far.
    EXPECT_FALSE(world.files.files.count("out.csv"));
    // After the stop only the three put-back frames follow.
    EXPECT_EQ(world.frames_sent, 40 + 3);  // VFO mode, mode and frequency put back
    EXPECT_EQ(radio.working()->frequency_hz, before.frequency_hz);
    EXPECT_EQ(radio.working()->mode, before.mode);
    EXPECT_FALSE(radio.state().memory_mode);
  }
}

// An adapter pulled out (or a network connection the server closes) in the middle: one sentence
// naming the device and why, status 1, no output file, and no second complaint about the radio's
// frequency that could not be put back.
TEST(RadioRead, ADeviceThatStopsMidReadIsOneMessageAndNoFile) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x10);
  fill(radio, 1, 99);
  // 32 frames: the two start frames, then three for each of ten channels.
  world.unplug_after_frames = 2 + 3 * 10;  // the start, then ten channels
  EXPECT_EQ(world.run({"read", "-m", "IC-275", "-r", kBusDevice, "-s", "9600", "-o", "out.csv"}),
            kFailed);
  EXPECT_FALSE(world.files.files.count("out.csv"));
  const std::string err = world.err.str();
  // Exactly one newline means one line on err and no second complaint.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // rfind at position 0 tests that err starts with this text.
  EXPECT_EQ(err.rfind("tarnwell: the serial device stopped working (the simulated adapter was "
                      "unplugged) at ",
                      0),
            0u)
      << err;
  EXPECT_NE(err.find("on /dev/ttyBUS at 9600 baud"), std::string::npos) << err;
  EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
}

TEST(RadioRead, VerboseShowsEveryFrameAndTheSettingsFileNamesTheRadio) {
  RadioWorld world;
  sim::Radio& radio = world.bus.add_radio(0x04);
  fill(radio, 1, 2);
  // The settings file's radio: the IC-735 at 04h on the bus at 1200 baud.
  world.radio_defaults.model = "IC-735";
  world.radio_defaults.device = kBusDevice;
  // No -m, -r or -s: model and device come from the settings defaults, and the rate follows from
  // the model.
  EXPECT_EQ(world.run({"read", "-v", "--channels", "2"}), kDone) << world.err.str();
  EXPECT_EQ(world.bus.baud(), 1200);
  const std::string err = world.err.str();
  // The verbose log must show the sent select frame followed by the radio's reply line marked OK.
  EXPECT_NE(err.find("-> FE FE 04 E0 08 02 FD\n<- FE FE E0 04 FB FD  OK\n"), std::string::npos)
      << err;
  // A reply line with data must also be logged and marked as a reply.
  EXPECT_NE(err.find("<- FE FE E0 04 03 "), std::string::npos);
  EXPECT_NE(err.find("  reply\n"), std::string::npos);
}

TEST(RadioRead, BadUsageIsStatusTwoWithTheReason) {
  struct Case {
    std::vector<std::string> arguments;
    const char* says;
  };
  // Each row's says text is the part of the message that must appear.
  const Case kCases[] = {
      {{"read", "-m", "IC-999", "-r", kBusDevice}, "unknown model 'IC-999'"},
      {{"read", "-r", kBusDevice}, "which radio?"},
      {{"read", "-m", "IC-275"}, "which serial device?"},
      {{"read", "-m", "IC-275", "-r", kBusDevice, "--channels", "0-99"}, "channels 1 to 99"},
      {{"read", "-m", "IC-275", "-r", kBusDevice, "--channels", "9-3"}, "no channel range"},
      {{"read", "-m", "IC-275", "-r", kBusDevice, "-c", "0xE0"}, "no CI-V address"},
      {{"read", "-m", "IC-275", "-r", kBusDevice, "-s", "4800"}, "4800"},
      {{"read", "-m", "IC-275", "-r", kBusDevice, "-o", "out.txt"}, "--to"},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.says);
    RadioWorld world;
    world.bus.add_radio(0x10);
    EXPECT_EQ(world.run(row.arguments), kBadUsage);
    EXPECT_NE(world.err.str().find(row.says), std::string::npos) << world.err.str();
    // Bad usage is caught before any port is opened.
    EXPECT_EQ(world.ports.opened, 0);
  }
}

TEST(RadioRead, ADeviceThatCannotBeOpenedIsNamed) {
  // No radio is added, and the device is not the bus device, so opening it fails.
  RadioWorld world;
  EXPECT_EQ(world.run({"read", "-m", "IC-275", "-r", "/dev/ttyUSB9"}), kFailed);
  EXPECT_NE(world.err.str().find("cannot open /dev/ttyUSB9"), std::string::npos);
}

TEST(RadioProbe, FindsEachRadioAtItsAddressOnceAtEachRate) {
  RadioWorld world;
  world.bus.add_radio(0x10);
  world.bus.add_radio(0x04);
  world.bus.add_radio(0x5A);  // no model of the table has this address
  // Address 5Ah, given by -c, is asked along with the table's addresses.
  EXPECT_EQ(world.run({"probe", "-r", kBusDevice, "-c", "0x5a"}), kDone) << world.err.str();
  // Results come grouped by rate, 1200 baud then 9600. Within each rate the -c address comes
  // first, then the others in the order shown.
  EXPECT_EQ(world.out.str(),
            "a radio of no known model at CI-V address 5Ah, 1200 baud: 145.000000 MHz FM\n"
            "IC-275 at CI-V address 10h, 1200 baud: 145.000000 MHz FM\n"
            "IC-735 at CI-V address 04h, 1200 baud: 14.200000 MHz USB\n"
            "a radio of no known model at CI-V address 5Ah, 9600 baud: 145.000000 MHz FM\n"
            "IC-275 at CI-V address 10h, 9600 baud: 145.000000 MHz FM\n"
            "IC-735 at CI-V address 04h, 9600 baud: 14.200000 MHz USB\n");
  // Both rates and all addresses take under 10 s of virtual time.
  EXPECT_LT(world.clock.now(), 10 * kSecond);
}

TEST(RadioProbe, NoRadioIsAFailureThatSaysWhatToCheck) {
  RadioWorld world;
  // An empty bus at the one rate given: every address goes unanswered.
  EXPECT_EQ(world.run({"probe", "-r", kBusDevice, "-s", "9600"}), kFailed);
  EXPECT_NE(world.err.str().find("no radio answered on /dev/ttyBUS at 9600 baud"),
            std::string::npos)
      << world.err.str();
  // Sixteen addresses of the table, each asked once.
  EXPECT_EQ(world.frames_sent, 16);
}

}  // namespace
}  // namespace cli
