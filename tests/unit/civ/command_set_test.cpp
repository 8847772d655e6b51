/*
 * Checks each command method of the link by the exact bytes it writes to a fake port, the tick
 * each write lands on, and what it leaves in the port and the link. Each table row names a radio
 * profile, a command wrapped as a callable by a small builder, and every frame expected on the
 * wire. The row loop builds a fresh fixture per row, seeds stale state, runs the command and
 * compares writes, times, leftover input and elapsed ticks. Separate tests cover the duplex trace
 * lines, the reply state a command clears, and how typed commands record their values while
 * scan_frame only builds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/bytes.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

using testing_support::hex;
using testing_support::LinkFixture;
using testing_support::pairs;

// The third field of each profile is the radio's address, which appears as the third byte of every
// expected frame: 10 for the IC-275, 48 for the IC-706, 04 for the IC-735 and 2E for the IC-970.
const RadioProfile kIc275{3, "IC-275", 0x10, 99, "IC-275.DAT"};
const RadioProfile kIc706{17, "IC-706", 0x48, 99, "IC-706.DAT"};
const RadioProfile kIc735{8, "IC-735", 0x04, 12, "IC-735.DAT"};
const RadioProfile kIc970{12, "IC-970", 0x2E, 99, "IC-970.DAT"};

// One case of the table: a label for SCOPED_TRACE, the radio installed in the fixture, the command
// to run, and the frames it must write.
struct CommandRow {
  const char* name;
  RadioProfile radio;
  std::function<void(Link&)> run;
  std::vector<const char*> frames;  // every frame on the wire, in order
};

// Each builder captures its argument by value and returns a callable, so a row can name its
// command before any fixture or link exists.
std::function<void(Link&)> frequency(const char* text) {
  return [text](Link& link) { link.set_frequency(text); };
}

std::function<void(Link&)> mode(const char* text) {
  return [text](Link& link) { link.set_mode(text); };
}

std::function<void(Link&)> channel(int n) {
  return [n](Link& link) { link.select_memory_channel(n); };
}

std::function<void(Link&)> duplex(const char* mark) {
  return [mark](Link& link) { link.duplex(mark); };
}

// Sets the link's saved mode and frequency before calling restore, so the row decides what restore
// resends; the mode frame is expected before the frequency frame.
std::function<void(Link&)> restore(const char* saved_mode, const char* saved_frequency) {
  return [=](Link& link) {
    inside(link).saved.mode_text = saved_mode;
    inside(link).saved.frequency_text = saved_frequency;
    link.restore();
  };
}

TEST(CommandSet, EveryFrameExactAfterThePacingDelay) {
  // Channels go out in packed decimal, so 99 fits one byte but 123 becomes 01 23. A frequency goes
  // out low pair first, so 145.5 MHz becomes 00 00 50 45 01, or four bytes to the IC-735. The
  // IC-970 gets FM and FMn without the filter byte, and the IC-706 sends 01 for both duplex
  // shifts.
  const CommandRow rows[] = {
      {"channel 7", kIc275, channel(7), {"FE FE 10 E0 08 07 FD 0D"}},
      {"channel 12", kIc275, channel(12), {"FE FE 10 E0 08 12 FD 0D"}},
      {"channel 99", kIc275, channel(99), {"FE FE 10 E0 08 99 FD 0D"}},
      {"channel 100", kIc275, channel(100), {"FE FE 10 E0 08 01 00 FD 0D"}},
      {"channel 123", kIc275, channel(123), {"FE FE 10 E0 08 01 23 FD 0D"}},
      {"channel 999", kIc275, channel(999), {"FE FE 10 E0 08 09 99 FD 0D"}},
      {"frequency 145.5", kIc275, frequency("145.5"), {"FE FE 10 E0 00 00 00 50 45 01 FD 0D"}},
      {"frequency to the IC-735", kIc735, frequency("14.25"), {"FE FE 04 E0 00 00 00 25 14 FD 0D"}},
      {"stored IC-735 frequency",
       kIc735,
       frequency("014.25000"),
       {"FE FE 04 E0 00 00 00 25 14 FD 0D"}},
      {"mode usb", kIc275, mode("usb"), {"FE FE 10 E0 01 01 FD 0D"}},
      {"mode SSB", kIc275, mode("SSB"), {"FE FE 10 E0 01 05 00 FD 0D"}},
      {"mode FMn", kIc275, mode("FMn"), {"FE FE 10 E0 01 05 02 FD 0D"}},
      {"mode FMn to the IC-970", kIc970, mode("FMn"), {"FE FE 2E E0 01 05 FD 0D"}},
      {"mode FM", kIc275, mode("FM"), {"FE FE 10 E0 01 05 01 FD 0D"}},
      {"mode FM to the IC-970", kIc970, mode("FM"), {"FE FE 2E E0 01 05 FD 0D"}},
      {"mode wide FM", kIc275, mode("WFM"), {"FE FE 10 E0 01 06 FD 0D"}},
      {"duplex +", kIc275, duplex("+"), {"FE FE 10 E0 0F 12 FD 0D"}},
      {"duplex -", kIc275, duplex("-"), {"FE FE 10 E0 0F 11 FD 0D"}},
      {"duplex S", kIc275, duplex("S"), {"FE FE 10 E0 0F 10 FD 0D"}},
      {"IC-706 duplex +", kIc706, duplex("+"), {"FE FE 48 E0 0F 01 FD 0D"}},
      {"IC-706 duplex -", kIc706, duplex("-"), {"FE FE 48 E0 0F 01 FD 0D"}},
      {"IC-706 duplex S", kIc706, duplex("S"), {"FE FE 48 E0 0F 10 FD 0D"}},
      {"no duplex mark is simplex", kIc275, duplex(""), {"FE FE 10 E0 0F 10 FD 0D"}},
      {"memory mode", kIc275, [](Link& link) { link.memory_mode(); }, {"FE FE 10 E0 08 FD 0D"}},
      {"memory write", kIc275, [](Link& link) { link.memory_write(); }, {"FE FE 10 E0 09 FD 0D"}},
      {"memory clear", kIc275, [](Link& link) { link.memory_clear(); }, {"FE FE 10 E0 0B FD 0D"}},
      {"restore",
       kIc275,
       restore("USB", "145.5"),
       {"FE FE 10 E0 01 01 FD 0D", "FE FE 10 E0 00 00 00 50 45 01 FD 0D"}},
      {"restore without a frequency", kIc275, restore("FM", ""), {"FE FE 10 E0 01 05 01 FD 0D"}},
      {"restore of an empty channel",
       kIc275,
       restore("---", "---------"),
       {"FE FE 10 E0 00 00 00 00 00 00 FD 0D"}},
      // Nothing valid to send: nothing is sent and nothing is flushed.
      {"empty frequency", kIc275, frequency(""), {}},
      {"frequency with a minus sign", kIc275, frequency("-145.5"), {}},
      {"empty mode", kIc275, mode(""), {}},
      {"unknown mode", kIc275, mode("PACKET"), {}},
      {"unknown duplex mark", kIc706, duplex("X"), {}},
      {"negative channel", kIc275, channel(-1), {}},
  };
  for (const CommandRow& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.radio = row.radio;
    // Stale command, sub-command and data bytes. No expected frame contains 33 or 44, which shows
    // each command builds every field itself.
    inside(f.link).frame = CivFrame{hex("04"), hex("33"), hex("44")};  // what a previous frame left
    // A six-byte acknowledgement is already waiting. A command that sends must flush it (waiting
    // drops to 0), while a rejected command leaves all 6 bytes.
    f.port.arrive(hex("FE FE E0 10 FB FD"));
    row.run(f.link);
    ASSERT_EQ(f.port.writes().size(), row.frames.size());
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pairs(f.port.writes()[i].bytes), row.frames[i]);
      // Writes land 4 ticks apart from the start, so restore's two frames go out at ticks 4 and 8.
      EXPECT_EQ(f.port.writes()[i].at, static_cast<sim::Nanos>(4 * (i + 1)) * sim::kTickNanos);
    }
    EXPECT_EQ(f.port.waiting(), row.frames.empty() ? 6u : 0u);
    // Time passes only per frame sent, so rejected input costs no ticks at all.
    EXPECT_EQ(f.ticks(), static_cast<long>(4 * row.frames.size()));
  }
}

// With trace on, duplex prints an announcement line before the usual outgoing packet line, which
// names the command from its 0F 12 fields.
TEST(CommandSet, DuplexTraceLine) {
  LinkFixture f;
  f.vc.console.set_trace(true);
  f.link.duplex("+");
  EXPECT_EQ(f.vc.row(1), "SENDING DUPLEX +/-/NONE");
  EXPECT_EQ(f.vc.row(2), "AT DATAOUT, OUTGOING PACKET = SET DUPLEX +");
}

// After a command the link expects no reply and its frame still holds the sent fields (CW is data
// 03). The eight-byte echo of that frame stays unread on the port.
TEST(CommandSet, LeavesTheLinkReadyForTheNextRoutine) {
  LinkFixture f;
  f.port.set_echo(true);
  inside(f.link).receive.reply_expected = true;
  f.link.set_mode("CW");
  EXPECT_FALSE(inside(f.link).receive.reply_expected);
  EXPECT_EQ(pairs(inside(f.link).frame.command), "01");
  EXPECT_EQ(pairs(inside(f.link).frame.data), "03");
  EXPECT_EQ(f.port.waiting(), 8u);  // the echo waits for the next flush
}

// The values a command sends become the link's reading, as a query's would; the mode menu's
// choice goes out with whatever the menu's own query left half-read thrown away; the scan's frame
// is built, not sent.
TEST(CommandSet, TypedCommandsKeepTheirValuesAndBuildTheirFrames) {
  LinkFixture f;
  f.link.set_frequency("145.5");
  f.link.set_mode("CW");
  EXPECT_EQ(f.link.reading().frequency_text, "145.5");
  EXPECT_EQ(f.link.reading().mode_text, "CW");

  // A half-read reply header left over from the menu's own query, which send_chosen_mode must
  // discard before sending.
  inside(f.link).receive.pending_input_text = hex("FE FE E0");
  f.link.send_chosen_mode(std::nullopt);  // no choice: the mode last read or sent
  EXPECT_TRUE(inside(f.link).receive.pending_input_text.empty());
  f.link.send_chosen_mode("AM");
  EXPECT_EQ(f.link.reading().mode_text, "AM");

  // scan_frame returns the frame with its closing FD 0D, yet the write count stays unchanged.
  std::size_t writes = f.port.writes().size();
  EXPECT_EQ(pairs(f.link.scan_frame(hex("00 00 50 45 01"))), "FE FE 10 E0 00 00 00 50 45 01 FD 0D");
  EXPECT_EQ(f.port.writes().size(), writes);
  // The four writes in order: the frequency, CW as 03, CW again from the no-choice call, then AM
  // as 02.
  std::vector<std::string> frames;
  for (const auto& write : f.port.writes()) frames.push_back(pairs(write.bytes));
  EXPECT_EQ(frames, (std::vector<std::string>{"FE FE 10 E0 00 00 00 50 45 01 FD 0D",
                                              "FE FE 10 E0 01 03 FD 0D", "FE FE 10 E0 01 03 FD 0D",
                                              "FE FE 10 E0 01 02 FD 0D"}));
}

}  // namespace
}  // namespace civ
