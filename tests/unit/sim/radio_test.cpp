/*
 * Tests sim::Radio on a SimulatedBus. The controller's writes come back as echo, and each radio
 * answers frames addressed to it with source and destination swapped. The bus logs every byte with
 * its start and end time. Fixture tests cover the reply bytes, reply timing after the controller's
 * trailing 0D, transceive broadcasts after hand changes or on a timer, and each RadioFaults
 * setting. The last test shows that a radio at another baud rate makes nothing of what it hears,
 * while rate 0 hears everything.
 */
#include "sim/radio.h"

#include <gtest/gtest.h>

#include "sim/civ_commands.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::hex_bytes;
using testing_support::SimulatedBus;

constexpr std::uint8_t kIc275 = 0x10;
constexpr std::uint8_t kIc735 = 0x04;

struct RadioOnTheBus : ::testing::Test {
  // The member line is declared before the references, so it is built before add_radio runs in
  // their initialisers; reordering the members would break this.
  RadioOnTheBus() : ic275(line.bus.add_radio(kIc275)), ic735(line.bus.add_radio(kIc735)) {}
  // What the line carries after the echo of a query: the radio's part.
  std::string answer_to(std::string_view query) {
    // The query is re-spaced through hex_text so it compares with the echo as exchange returns it.
    std::string echo = hex_text(hex_bytes(query));
    std::string heard = line.exchange(query);
    EXPECT_EQ(heard.substr(0, echo.size()), echo);
    // The +1 skips the space after the echo; when the radio stays silent the result is empty.
    return heard.size() > echo.size() ? heard.substr(echo.size() + 1) : "";
  }
  SimulatedBus line;
  Radio& ic275;
  Radio& ic735;
};

TEST_F(RadioOnTheBus, AnswersByteForByteWithTheAddressesSwapped) {
  ic275.set_channel(3, Setting{145'650'000, kModeFm, kFilterWide, Duplex::kMinus});
  struct Row {
    const char* name;
    const char* query;
    const char* reply;
  };
  // Rows share the same radios in order, so after channel 3 is selected the next frequency read
  // gives its 145,650,000 Hz. A reply goes to whoever asked (E1 gets E1), and extra FE bytes or
  // noise ahead of FE FE do not hide a frame. No reply comes to an unknown address, to 00, to a
  // frame cut by FC, or to one with no command.
  const Row rows[] = {
      {"IC-275 frequency", "FE FE 10 E0 03 FD 0D", "FE FE E0 10 03 00 00 00 45 01 FD"},
      {"IC-275 mode and filter", "FE FE 10 E0 04 FD 0D", "FE FE E0 10 04 05 01 FD"},
      {"IC-735 frequency in four bytes", "FE FE 04 E0 03 FD 0D", "FE FE E0 04 03 00 00 20 14 FD"},
      {"IC-735 mode byte alone", "FE FE 04 E0 04 FD 0D", "FE FE E0 04 04 01 FD"},
      {"set frequency", "FE FE 10 E0 05 00 00 50 45 01 FD 0D", "FE FE E0 10 FB FD"},
      {"set frequency, transceive form", "FE FE 10 E0 00 00 00 50 45 01 FD 0D", ""},
      {"channel it does not have", "FE FE 10 E0 08 01 00 FD 0D", "FE FE E0 10 FA FD"},
      {"select channel 3", "FE FE 10 E0 08 03 FD 0D", "FE FE E0 10 FB FD"},
      {"channel 3 frequency", "FE FE 10 E0 03 FD 0D", "FE FE E0 10 03 00 00 65 45 01 FD"},
      {"empty channel 4", "FE FE 10 E0 08 04 FD 0D", "FE FE E0 10 FB FD"},
      {"empty channel frequency", "FE FE 10 E0 03 FD 0D", "FE FE E0 10 03 FF FD"},
      {"empty channel mode", "FE FE 10 E0 04 FD 0D", "FE FE E0 10 04 FF FD"},
      {"reply to another controller", "FE FE 10 E1 04 FD", "FE FE E1 10 04 FF FD"},
      {"extra FE before the frame", "FE FE FE FE 10 E0 04 FD", "FE FE E0 10 04 FF FD"},
      {"noise before the frame", "0D 33 FE 21 FE FE 10 E0 04 FD", "FE FE E0 10 04 FF FD"},
      {"frame for an address nobody has", "FE FE 22 E0 03 FD 0D", ""},
      {"broadcast frame", "FE FE 00 E0 03 FD 0D", ""},
      {"frame cut by a jam code", "FE FE 10 E0 03 FC FD", ""},
      {"frame without command", "FE FE 10 E0 FD", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(answer_to(row.query), row.reply);
  }
}

TEST_F(RadioOnTheBus, UnknownCommandsGetFaOrSilenceAsSet) {
  // 1A and 0B are commands the IC-275 does not know, and by default they get FA.
  EXPECT_EQ(answer_to("FE FE 10 E0 1A 03 FD"), "FE FE E0 10 FA FD");
  EXPECT_EQ(answer_to("FE FE 10 E0 0B FD"), "FE FE E0 10 FA FD");
  ic275.faults().unknown_commands = UnknownCommandReply::kSilence;
  EXPECT_EQ(answer_to("FE FE 10 E0 1A 03 FD"), "");
  EXPECT_EQ(answer_to("FE FE 10 E0 25 00 FD"), "");
  EXPECT_EQ(answer_to("FE FE 10 E0 07 D2 FD"), "FE FE E0 10 FA FD");  // known, refused
}

TEST_F(RadioOnTheBus, ReplyWaitsForTheTurnAroundAndAQuietLine) {
  const Nanos byte = line.bus.byte_time();
  struct Row {
    const char* name;
    Nanos turn_around;
    Nanos reply_after_end_of_message;
  };
  const Row rows[] = {
      {"prompt radio: after its turn-around", 5 * kMillisecond, 5 * kMillisecond},
      // It waits for the controller's 0D and then for a quiet byte time.
      {"no turn-around: never over the 0D", 0, 2 * byte},
      {"slow radio", 40 * kMillisecond, 40 * kMillisecond},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    line.bus.log().clear();
    ic275.set_turn_around(row.turn_around);
    line.exchange("FE FE 10 E0 03 FD 0D");
    const auto& bytes = line.bus.log().bytes();
    // 7 query bytes and an 11-byte reply: FE FE E0 10, 03, five frequency bytes and FD.
    ASSERT_EQ(bytes.size(), 7u + 11u);
    EXPECT_EQ(bytes[6].source, "controller");
    EXPECT_EQ(bytes[7].source, "radio 10");
    // Index 6 is the controller's 0D; the reply's first byte, at index 7, is timed from the end of
    // FD at index 5.
    EXPECT_EQ(bytes[7].start - bytes[5].end, row.reply_after_end_of_message);
    for (const LineByte& entry : bytes) EXPECT_FALSE(entry.collided);
  }
}

TEST_F(RadioOnTheBus, HandTuningBroadcastsOnlyWithTransceiveOn) {
  // Without transceive, hand tuning changes the working frequency but puts nothing on the line.
  EXPECT_TRUE(ic275.tune_by_hand(10'000));
  line.clock.advance_by(50 * kMillisecond);
  EXPECT_EQ(line.port.waiting(), 0u);
  EXPECT_EQ(ic275.working()->frequency_hz, 145'010'000);

  ic275.set_transceive(true);
  ic735.set_transceive(true);
  // 145,010,000 minus 20,000 is 144,990,000, broadcast to 00 with command 00 as 00 00 99 44 01.
  EXPECT_TRUE(ic275.tune_by_hand(-20'000));
  line.clock.advance_by(50 * kMillisecond);
  EXPECT_EQ(hex_text(line.port.read(100)), "FE FE 00 10 00 00 00 99 44 01 FD");
  EXPECT_TRUE(ic735.set_frequency_by_hand(7'050'000));
  line.clock.advance_by(50 * kMillisecond);
  // The IC-735 broadcasts 7,050,000 Hz in its four bytes: 00 00 05 07.
  EXPECT_EQ(hex_text(line.port.read(100)), "FE FE 00 04 00 00 00 05 07 FD");
  EXPECT_TRUE(ic275.set_mode_by_hand(kModeUsb, kFilterNarrow));
  line.clock.advance_by(50 * kMillisecond);
  // Command 01 carries the mode 01 and the filter 02.
  EXPECT_EQ(hex_text(line.port.read(100)), "FE FE 00 10 01 01 02 FD");
  EXPECT_TRUE(ic275.select_channel_by_hand(2));  // empty: nothing to show, nothing to say
  // Tuning is refused on the empty channel, and selecting channel 100 is refused.
  EXPECT_FALSE(ic275.tune_by_hand(1000));
  EXPECT_FALSE(ic275.select_channel_by_hand(100));
  line.clock.advance_by(50 * kMillisecond);
  EXPECT_EQ(line.port.waiting(), 0u);
}

TEST_F(RadioOnTheBus, BroadcastsWaitForTheLineToBeQuiet) {
  ic275.set_transceive(true);
  line.port.write(hex_bytes("FE FE 04 E0 03 FD 0D"));
  ic275.tune_by_hand(5'000);  // while the IC-735's reply is still to come
  line.clock.advance_by(100 * kMillisecond);
  // Exactly one frame from radio 10: the broadcast was held back until the IC-735's reply had
  // ended.
  std::vector<WrittenFrame> frames = line.bus.log().frames_sent_by("radio 10");
  ASSERT_EQ(frames.size(), 1u);
  // 145,000,000 plus 5,000 is 145,005,000, i.e. 00 50 00 45 01.
  EXPECT_EQ(hex_text(frames[0].bytes), "FE FE 00 10 00 00 50 00 45 01 FD");
  for (const LineByte& entry : line.bus.log().bytes()) EXPECT_FALSE(entry.collided);
}

TEST_F(RadioOnTheBus, EachFaultChangesWhatTheRadioSends) {
  struct Row {
    const char* name;
    void (*set)(RadioFaults&);
    const char* first;
    const char* second;
  };
  // lose_every_nth_byte = 4 drops each fourth byte the radio sends, and the count runs on across
  // replies. The first reply loses 10 and the third 00 (bytes 4 and 8); the second loses its first
  // FE and its 04 (bytes 12 and 16).
  const Row rows[] = {
      {"none", [](RadioFaults&) {}, "FE FE E0 10 03 00 00 00 45 01 FD", "FE FE E0 10 04 05 01 FD"},
      {"silent", [](RadioFaults& f) { f.silent = true; }, "", ""},
      {"lost bytes", [](RadioFaults& f) { f.lose_every_nth_byte = 4; },
       "FE FE E0 03 00 00 45 01 FD", "FE E0 10 05 01 FD"},
      {"garbage before replies", [](RadioFaults& f) { f.garbage_before_reply = "\x13\xFE"; },
       "13 FE FE FE E0 10 03 00 00 00 45 01 FD", "13 FE FE FE E0 10 04 05 01 FD"},
      {"FA to everything", [](RadioFaults& f) { f.refuse_everything = true; }, "FE FE E0 10 FA FD",
       "FE FE E0 10 FA FD"},
      {"answers every other frame", [](RadioFaults& f) { f.answer_every_other_frame = true; },
       "FE FE E0 10 03 00 00 00 45 01 FD", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SimulatedBus fresh;
    Radio& radio = fresh.bus.add_radio(kIc275);
    row.set(radio.faults());
    std::string first = fresh.exchange("FE FE 10 E0 03 FD 0D");
    std::string second = fresh.exchange("FE FE 10 E0 04 FD 0D");
    // 21 characters skip the echoed "FE FE 10 E0 03 FD 0D" and the space after it; min keeps
    // substr in range if less was heard.
    EXPECT_EQ(first.substr(std::min(first.size(), std::size_t{21})), row.first);
    EXPECT_EQ(second.substr(std::min(second.size(), std::size_t{21})), row.second);
  }
}

TEST_F(RadioOnTheBus, FaultsThatRefuseOrSkipStillLeaveTheStateAsTheyShould) {
  // refuse_everything answers FA and carries out nothing, while silent below carries out the
  // command with no reply.
  ic275.faults().refuse_everything = true;
  line.exchange("FE FE 10 E0 05 00 00 50 45 01 FD 0D");
  EXPECT_EQ(ic275.working()->frequency_hz, 145'000'000);  // refused: nothing done

  ic275.faults().refuse_everything = false;
  ic275.faults().silent = true;
  line.exchange("FE FE 10 E0 05 00 00 50 45 01 FD 0D");
  EXPECT_EQ(ic275.working()->frequency_hz, 145'500'000);  // obeyed without a word
}

TEST_F(RadioOnTheBus, LateRepliesComeLate) {
  ic275.faults().late_by = 300 * kMillisecond;
  // exchange waits only 250 ms, so only the echo is heard; the reply lands within the next 100 ms.
  EXPECT_EQ(line.exchange("FE FE 10 E0 03 FD 0D", 250 * kMillisecond), "FE FE 10 E0 03 FD 0D");
  line.clock.advance_by(100 * kMillisecond);
  EXPECT_EQ(hex_text(line.port.read(100)), "FE FE E0 10 03 00 00 00 45 01 FD");
  const auto& bytes = line.bus.log().bytes();
  ASSERT_EQ(bytes.size(), 18u);
  // The reply starts 305 ms after the query's FD: late_by adds 300 ms to the radio's usual 5 ms
  // wait.
  EXPECT_EQ(bytes[7].start - bytes[5].end, 305 * kMillisecond);
}

TEST_F(RadioOnTheBus, PeriodicBroadcastsComeBetweenReplies) {
  ic275.broadcast_every(20 * kMillisecond);
  line.clock.advance_by(55 * kMillisecond);  // broadcasts at 20 and 40 ms, 11.5 ms each
  EXPECT_EQ(hex_text(line.port.read(100)),
            "FE FE 00 10 00 00 00 00 45 01 FD FE FE 00 10 00 00 00 00 45 01 FD");
  line.port.write(hex_bytes("FE FE 10 E0 04 FD 0D"));
  // Up to 255 ms the mode reply must fit between the broadcasts with no byte colliding.
  line.clock.advance_to(255 * kMillisecond);
  for (const LineByte& entry : line.bus.log().bytes()) EXPECT_FALSE(entry.collided);
  // Broadcasts at 20, 40 ... 240 ms, and the reply.
  EXPECT_EQ(line.bus.log().frames_sent_by("radio 10").size(), 12u + 1u);
  // A period of 0 stops the broadcasts; discard drops what was already heard, so nothing new
  // arrives.
  ic275.broadcast_every(0);
  line.port.discard();
  line.clock.advance_by(200 * kMillisecond);
  EXPECT_EQ(line.port.waiting(), 0u);
}

TEST_F(RadioOnTheBus, SetChannelKeepsTheDisplayInStep) {
  // Channel 9 starts empty, so working() is empty in memory mode; set_channel on the shown channel
  // updates it at once, both ways.
  line.exchange("FE FE 10 E0 08 09 FD 0D");
  EXPECT_FALSE(ic275.working());
  ic275.set_channel(9, Setting{144'390'000, kModeFm});
  ASSERT_TRUE(ic275.working());
  EXPECT_EQ(ic275.working()->frequency_hz, 144'390'000);
  ic275.set_channel(9, std::nullopt);
  EXPECT_FALSE(ic275.working());
}

TEST(RadioRate, BytesAtAnotherRateReachTheRadioGarbled) {
  SimulatedBus line(1200);
  Radio& radio = line.bus.add_radio(0x10);
  // The bus runs at 1200 baud while the radio listens at 9600.
  radio.set_baud(9600);
  // Sent at 1200 baud: the echo comes back, the radio at 9600 makes nothing of it.
  EXPECT_EQ(line.exchange("FE FE 10 E0 03 FD", 200 * kMillisecond), "FE FE 10 E0 03 FD");
  // With both at 9600 the radio hears the query and answers.
  line.bus.set_baud(9600);
  EXPECT_EQ(line.exchange("FE FE 10 E0 03 FD"),
            "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 00 45 01 FD");
  // A radio without a rate of its own takes every byte, as the in-process bus of --simulate.
  line.bus.set_baud(1200);
  radio.set_baud(0);
  EXPECT_EQ(line.exchange("FE FE 10 E0 03 FD", 200 * kMillisecond),
            "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 00 45 01 FD");
}

}  // namespace
}  // namespace sim
