/*
 * Tests one receive pass of the paced link against the bytes waiting on a fake port. Each test
 * sets up a link that has just sent the frequency query, puts text on the port, and then calls
 * either check_point or receive_pass directly. check_point starts a pass only when the link is
 * armed and a reply is expected. The tests then check the receive state, the bytes left on the
 * port, the trace lines on the virtual console and the ticks spent. Table-driven tests build a
 * fresh LinkFixture for each row, so no receive state carries from one row to the next.
 */
#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

using testing_support::hex;
using testing_support::pairs;

// A link that has just sent the frequency query FE FE 10 E0 03 FD and waits for its reply.
class ReceivePass : public ::testing::Test, protected testing_support::LinkFixture {
 protected:
  // Sets the command byte to 03 and records the sent frame. The pass strips this frame from the
  // start of the text as the transmit echo, so tests that call this must send exactly these bytes
  // first.
  void expect_frequency_reply() {
    inside(link).frame.command = hex("03");
    inside(link).last_sent.frame = hex("FE FE 10 E0 03 FD");
    inside(link).receive.reply_expected = true;
    link.arm();
  }
};

// Each row gives the pending text before the pass and the bytes on the port, then the expected
// failure flag, completion, pending text and collected data. For "echo, 0D and reply", the echo FE
// FE 10 E0 03 FD and the 0D are dropped. The frame FE FE E0 10 03 then matches address and
// command, and its data 00 00 50 45 01 is collected without the FD. A reply with command 04, or
// from address 00, completes nothing.
TEST_F(ReceivePass, Outcomes) {
  struct Row {
    const char* name;
    bool trace;
    const char* pending_before;
    const char* waiting;
    bool failure;
    bool complete;
    const char* pending_after;
    const char* reply_data;
  } rows[] = {
      {"false call", false, "", "", false, false, "", ""},
      {"garbage", false, "", "01 02 03", true, false, "", ""},
      {"the echo alone", false, "", "FE FE 10 E0 03 FD 0D", true, false, "", ""},
      {"no preamble after pending input", false, "FE FE 10 E0 03 FD 0D", "01 02", true, false,
       "FE FE 10 E0 03 FD 0D", ""},
      {"refusal with the trace on", true, "", "FE FE 10 E0 03 FD 0D FE FE E0 10 FA FD", true, false,
       "", ""},
      {"refusal with the trace off", false, "", "FE FE 10 E0 03 FD 0D FE FE E0 10 FA FD", false,
       false, "", ""},
      {"incomplete packet", false, "", "FE FE 10 E0 03 FD 0D FE FE 10 E0 03 FD 0D", false, false,
       "FE FE 10 E0 03 FD 0D", ""},
      {"transceive broadcast", false, "", "FE FE 10 E0 03 FD 0D FE FE 00 10 00 00 00 50 45 01 FD",
       false, false, "", ""},
      {"echo, 0D and reply", false, "", "FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00 50 45 01 FD",
       false, true, "", "00 00 50 45 01"},
      {"reply alone", false, "", "FE FE E0 10 03 00 00 50 45 01 FD", false, true, "",
       "00 00 50 45 01"},
      {"garbage before 0D FE FE", false, "", "33 44 0D FE FE E0 10 03 01 FD", false, true, "",
       "01"},
      {"first frame kept", false, "",
       "FE FE 10 E0 03 FD 0D FE FE E0 10 03 01 FD FE FE E0 10 03 02 FD", false, true, "", "01"},
      {"long garbage keeps the whole tail", false, "",
       "11 22 33 44 55 66 77 FE FE E0 10 03 01 FD FE FE E0 10 03 02 FD", false, true, "", "01 02"},
      {"pending input parsed first", false, "FE FE 10 E0 03 FD 0D",
       "FE FE E0 10 03 00 00 50 45 01 FD", false, true, "", "00 00 50 45 01"},
      {"frame from address 00", false, "", "FE FE E0 00 03 01 FD", false, false, "", ""},
      {"reply to another command", false, "", "FE FE 10 E0 03 FD 0D FE FE E0 10 04 01 FD", false,
       false, "", ""},
  };
  // A new fixture for each row keeps pending text and parser stage from leaking between rows.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::LinkFixture f;
    f.vc.console.set_trace(row.trace);
    inside(f.link).frame.command = hex("03");
    inside(f.link).last_sent.frame = hex("FE FE 10 E0 03 FD");
    inside(f.link).receive.reply_expected = true;
    inside(f.link).receive.receive_failure = true;  // a pass that gets going clears it
    // An empty column gives an empty text, so most rows start with nothing pending.
    inside(f.link).receive.pending_input_text = hex(row.pending_before);
    f.link.arm();
    f.port.arrive(hex(row.waiting));
    // After every pass the link is disarmed and the port drained, whatever the outcome.
    f.link.check_point();
    EXPECT_EQ(inside(f.link).receive.receive_failure, row.failure);
    EXPECT_EQ(inside(f.link).receive.reply_complete, row.complete);
    EXPECT_EQ(pairs(inside(f.link).receive.pending_input_text), row.pending_after);
    EXPECT_EQ(pairs(inside(f.link).receive.reply_data), row.reply_data);
    EXPECT_FALSE(inside(f.link).receive.armed);
    EXPECT_EQ(f.port.waiting(), 0u);
  }
}

// Without reply_expected, check_point starts no pass. The 11 bytes stay on the port, the link
// stays armed, no ticks pass, and only the "not expected" line is written.
TEST_F(ReceivePass, NotExpectedReadsNothingAndStaysArmed) {
  vc.console.set_trace(true);
  link.arm();
  port.arrive(hex("FE FE E0 10 00 00 00 50 45 01 FD"));
  link.check_point();
  EXPECT_EQ(port.waiting(), 11u);
  EXPECT_TRUE(inside(link).receive.armed);
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(vc.row(1), "F0 = 0, NOT AN EXPECTED PACKET.");
}

// Traces a full echo-then-reply pass line by line: the raw text, the text after the echo is
// stripped, after the 0D is dropped, before parsing, and finally the collected data.
TEST_F(ReceivePass, TraceLinesOfAParsedReply) {
  vc.console.set_trace(true);
  expect_frequency_reply();
  port.arrive(hex("FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00 50 45 01 FD"));
  link.check_point();
  const char* expected[] = {
      "COMPORT IS OFF, DATAIN",
      "AT DATAIN BEGIN, RAW DATA FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00 50 45 01 FD",
      "",
      "AT DATAIN, GOT RID OF TRANSMIT ECHO",
      "0D FE FE E0 10 03 00 00 50 45 01 FD",
      "",
      "HAD A 'D' IN THE INPUT STRING, FE FE E0 10 03 00 00 50 45 01 FD",
      "",
      "AT DATAIN 2, FE FE E0 10 03 00 00 50 45 01 FD",
      "",
      "DATAIN, BEFORE PARSING LOOP, I$ = FE FE E0 10 03 00 00 50 45 01 FD",
      "",
      "AT END OF DATAIN, MAY BE A GOOD PACKET, PACKET IN",
      "00 00 50 45 01",
      "",
  };
  // Console rows are numbered from 1, hence the row - 1 index.
  for (int row = 1; row <= 15; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(vc.row(row), expected[row - 1]);
  }
  // Every pair is followed by one blank, the last one too.
  EXPECT_EQ(vc.screen().row_text(14).substr(0, 16), "00 00 50 45 01  ");
  // Fifteen written rows leave the cursor on row 16.
  EXPECT_EQ(vc.screen().row(), 16);
}

// Calls receive_pass directly, without check_point. The trailing 0D still shows in the "DATAIN 2"
// line but is cut before the parsing loop, so the parsed text ends at FD.
TEST_F(ReceivePass, CarriageReturnsAroundTheReplyAreNotParsed) {
  vc.console.set_trace(true);
  expect_frequency_reply();
  port.arrive(hex("FE FE E0 10 03 01 FD 0D"));
  inside(link).receive_pass();
  EXPECT_EQ(vc.row(4), "AT DATAIN 2, FE FE E0 10 03 01 FD 0D");
  EXPECT_EQ(vc.row(6), "DATAIN, BEFORE PARSING LOOP, I$ = FE FE E0 10 03 01 FD");
}

// Row 1 is always "COMPORT IS OFF, DATAIN", so each row's lines start at console row 2.
TEST_F(ReceivePass, TraceLinesOfTurnedAwayTexts) {
  struct Row {
    const char* name;
    const char* waiting;
    std::vector<const char*> lines;  // after "COMPORT IS OFF, DATAIN"
  } rows[] = {
      {"false call", "", {"AT DATA IN, FALSE CALL"}},
      {"garbage",
       "01 02",
       {"AT DATAIN BEGIN, RAW DATA 01 02", "", "AT DATAIN 1, IS A GARBAGE PACKET, 01 02", ""}},
      {"refusal",
       "FE FE E0 10 FA FD",
       {"AT DATAIN BEGIN, RAW DATA FE FE E0 10 FA FD", "", "AT DATAIN 2, FE FE E0 10 FA FD", "",
        "IS A BAD ACKNOWLEGE"}},
      {"incomplete packet",
       "FE FE 10 E0 03 FD 0D FE FE 10 E0 03 FD 0D",
       {"AT DATAIN BEGIN, RAW DATA FE FE 10 E0 03 FD 0D FE FE 10 E0 03 FD 0D", "",
        "AT DATAIN, GOT RID OF TRANSMIT ECHO", "0D FE FE 10 E0 03 FD 0D", "",
        "HAD A 'D' IN THE INPUT STRING, FE FE 10 E0 03 FD 0D", "",
        "AT DATAIN 2, FE FE 10 E0 03 FD 0D", "", "IS AN INCOMPLETE PACKET"}},
      {"transceive broadcast",
       "FE FE 00 10 00 00 00 50 45 01 FD",
       {"AT DATAIN BEGIN, RAW DATA FE FE 00 10 00 00 00 50 45 01 FD", "",
        "AT DATAIN 2, FE FE 00 10 00 00 00 50 45 01 FD", "",
        "IS A 'TRANSCEIVE' PACKET, NOT REQUESTED"}},
  };
  // Each row again gets a fresh fixture with trace on, so its lines start at the top of the
  // screen.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::LinkFixture f;
    f.vc.console.set_trace(true);
    inside(f.link).frame.command = hex("03");
    inside(f.link).last_sent.frame = hex("FE FE 10 E0 03 FD");
    inside(f.link).receive.reply_expected = true;
    f.link.arm();
    f.port.arrive(hex(row.waiting));
    inside(f.link).receive_pass();
    EXPECT_EQ(f.vc.row(1), "COMPORT IS OFF, DATAIN");
    for (std::size_t i = 0; i < row.lines.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(f.vc.row(static_cast<int>(i) + 2), row.lines[i]);
    }
    // The cursor ends one row past the last line. For "false call", one line leaves the cursor on
    // row 3.
    EXPECT_EQ(f.vc.screen().row(), static_cast<int>(row.lines.size()) + 2);
  }
}

// Bytes that arrive while disarmed start no pass, even at a later check point: all 7 stay waiting.
// The next arrival while armed starts a pass that drains all 14 bytes and completes the reply.
TEST_F(ReceivePass, ArrivalsWhileDisarmedStartNoPass) {
  expect_frequency_reply();
  link.disarm();
  port.arrive(hex("FE FE E0 10 03 05 FD"));
  link.arm();
  link.check_point();
  EXPECT_EQ(port.waiting(), 7u);
  EXPECT_TRUE(inside(link).receive.armed);

  port.arrive(hex("FE FE E0 10 03 05 FD"));
  link.check_point();
  EXPECT_EQ(port.waiting(), 0u);
  EXPECT_TRUE(inside(link).receive.reply_complete);
}

// The pass waits 4 ticks for address 0x10 and 8 ticks for 0x1A. A reply delivered before that wait
// ends is read in the same pass; a later one is not.
TEST_F(ReceivePass, ReadsWhatArrivedDuringTheSettleWait) {
  struct Row {
    const char* name;
    int address;
    long reply_after_ticks;
    bool complete;
    long pass_ticks;
  } rows[] = {
      {"within the settle wait", 0x10, 3, true, 4},
      {"after the settle wait", 0x10, 5, false, 4},
      {"IC-R71A waits twice as long", 0x1A, 7, true, 8},
      {"IC-R71A, after the doubled wait", 0x1A, 9, false, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::LinkFixture f;
    auto address = static_cast<char>(row.address);
    f.choose_model_at(static_cast<std::uint8_t>(row.address));
    inside(f.link).frame.command = hex("03");
    inside(f.link).last_sent.frame = hex("FE FE") + address + hex("E0 03 FD");
    inside(f.link).receive.reply_expected = true;
    f.link.arm();
    f.port.arrive(inside(f.link).last_sent.frame + hex("0D"));
    // Delivering one nanosecond before the tick puts the reply clearly on one side of the wait.
    // For row 1, 3 ticks is inside the 4-tick wait; for row 2, 5 ticks is past it.
    f.port.deliver_at(row.reply_after_ticks * sim::kTickNanos - 1,
                      hex("FE FE E0") + address + hex("03 00 00 50 45 01 FD"));
    f.link.check_point();
    EXPECT_EQ(inside(f.link).receive.reply_complete, row.complete);
    EXPECT_EQ(f.ticks(), row.pass_ticks);
  }
}

// The first pass ends with parser_stage still kData and 00 00 collected, without failure. In the
// second pass the echo and 0D are stripped. Because the stage is still kData, every byte up to FD,
// including the new header FE FE E0 10 03, is appended to the data.
TEST_F(ReceivePass, ReplyCutAcrossPassesIsJoined) {
  expect_frequency_reply();
  port.arrive(hex("FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00"));
  link.check_point();
  EXPECT_FALSE(inside(link).receive.reply_complete);
  EXPECT_FALSE(inside(link).receive.receive_failure);
  EXPECT_EQ(inside(link).receive.parser_stage, ParserStage::kData);
  EXPECT_EQ(pairs(inside(link).receive.reply_data), "00 00");

  expect_frequency_reply();
  port.arrive(hex("FE FE 10 E0 03 FD 0D FE FE E0 10 03 50 45 01 FD"));
  link.check_point();
  EXPECT_TRUE(inside(link).receive.reply_complete);
  EXPECT_EQ(pairs(inside(link).receive.reply_data), "00 00 FE FE E0 10 03 50 45 01");
}

// The first pass keeps the second copy of the echo as pending text. The next pass parses that
// pending text ahead of the new text, so the stray 01 and the trailing 0D do not stop the reply
// from completing. Both buffers end empty.
TEST_F(ReceivePass, IncompletePacketIsParsedWithTheNextText) {
  expect_frequency_reply();
  port.arrive(hex("FE FE 10 E0 03 FD 0D FE FE 10 E0 03 FD 0D"));
  link.check_point();
  ASSERT_EQ(pairs(inside(link).receive.pending_input_text), "FE FE 10 E0 03 FD 0D");

  expect_frequency_reply();
  port.arrive(hex("01 FE FE E0 10 03 00 00 50 45 01 FD 0D"));
  link.check_point();
  EXPECT_TRUE(inside(link).receive.reply_complete);
  EXPECT_EQ(pairs(inside(link).receive.reply_data), "00 00 50 45 01");
  EXPECT_TRUE(inside(link).receive.pending_input_text.empty());
  EXPECT_TRUE(inside(link).receive.receive_text.empty());
}

// With no port the pass is a false call: it clears receive_failure and completes nothing.
TEST_F(ReceivePass, NoPortIsAFalseCall) {
  link.set_port(nullptr);
  expect_frequency_reply();
  inside(link).receive.receive_failure = true;
  inside(link).receive_pass();
  EXPECT_FALSE(inside(link).receive.receive_failure);
  EXPECT_FALSE(inside(link).receive.reply_complete);
}

}  // namespace
}  // namespace civ
