#include <gtest/gtest.h>

#include <vector>

#include "civ/paced_link/query_abandoned.h"
#include "support/bytes.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

using sim::kTickNanos;
using testing_support::FakeSerialPort;
using testing_support::hex;
using testing_support::LinkFixture;
using testing_support::pairs;

const char* const kFrequencyQuery = "FE FE 10 E0 03 FD 0D";
const char* const kModeQuery = "FE FE 10 E0 04 FD 0D";
const Bytes kReply145 = hex("FE FE E0 10 03 00 00 50 45 01 FD");
const Bytes kReply146 = hex("FE FE E0 10 03 00 00 00 46 01 FD");

// A radio that answers each query frame with the next of its replies (the last one repeats), a
// fixed time after the frame has gone out.  An empty reply is silence.
struct ScriptedRadio {
  std::vector<Bytes> replies;
  sim::Nanos delay = 20 * sim::kMillisecond;
  std::size_t answered = 0;

  void attach(FakeSerialPort& port) {
    port.set_responder([this](FakeSerialPort& p, const Bytes&) {
      const Bytes& reply = replies[std::min(answered, replies.size() - 1)];
      ++answered;
      if (!reply.empty()) p.deliver_in(delay, reply);
    });
  }
};

// The instants of the writes, in ticks.
std::vector<double> write_ticks(const FakeSerialPort& port) {
  std::vector<double> ticks;
  for (const auto& written : port.writes()) {
    ticks.push_back(static_cast<double>(written.at) / kTickNanos);
  }
  return ticks;
}

class StatusQuery : public ::testing::Test, protected LinkFixture {
 protected:
  StatusQuery() { port.set_echo(true); }
  ScriptedRadio radio_{};
};

TEST_F(StatusQuery, PromptRadioGetsOneFrame) {
  radio_.replies = {kReply145};
  radio_.attach(port);
  link.frequency_query();
  ASSERT_EQ(port.writes().size(), 1u);
  EXPECT_EQ(pairs(port.writes()[0].bytes), kFrequencyQuery);
  EXPECT_EQ(write_ticks(port), std::vector<double>({4}));
  EXPECT_EQ(ticks(), 8);  // one pacing delay and one settle wait
  EXPECT_EQ(inside(link).current.frequency_text, "145.5000");
  EXPECT_FALSE(inside(link).receive.armed);
  EXPECT_FALSE(inside(link).receive.reply_expected);
  EXPECT_TRUE(inside(link).receive.reply_data.empty());
}

TEST_F(StatusQuery, ModeQueryDecodesModeAndBandwidth) {
  struct Row {
    const char* name;
    const char* data;
    const char* mode;
    const char* bandwidth;
  } rows[] = {
      {"one byte", "01", "USB", ""},
      {"with a filter byte", "01 02", "USB", "02"},
      {"narrow FM", "05 02", "FMn", "02"},
      {"empty channel", "FF", "---", ""},
      {"wide FM", "06 01", "WFM", "01"},
      {"an unknown reply is no mode, never the one before", "07 01", "?", "01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(true);
    ScriptedRadio radio{{hex("FE FE E0 10 04") + hex(row.data) + hex("FD")}};
    radio.attach(f.port);
    inside(f.link).current.mode_text = "CW";
    f.link.mode_query();
    ASSERT_EQ(f.port.writes().size(), 1u);
    EXPECT_EQ(pairs(f.port.writes()[0].bytes), kModeQuery);
    EXPECT_EQ(inside(f.link).current.mode_text, row.mode);
    EXPECT_EQ(pairs(inside(f.link).current.bandwidth_code), row.bandwidth);
    EXPECT_TRUE(inside(f.link).receive.reply_data.empty());
  }
}

TEST_F(StatusQuery, ReplyAfterTheSettleWaitIsReadAfterARestart) {
  // The first pass finds the echo alone and fails; the query starts over, and the late first
  // reply is read together with the second exchange.
  radio_.replies = {kReply145, kReply146};
  radio_.delay = 5 * kTickNanos;
  radio_.attach(port);
  link.frequency_query();
  EXPECT_EQ(write_ticks(port), std::vector<double>({4, 12}));
  EXPECT_EQ(inside(link).current.frequency_text, "145.5000");
  EXPECT_EQ(ticks(), 16);
}

TEST_F(StatusQuery, WithoutAnEchoTheQueryResendsAfterTheRetryWait) {
  struct Row {
    const char* name;
    sim::Nanos delay;
    std::vector<double> writes;
  } rows[] = {
      // Read at the check point after the retry wait; the re-send still goes out.
      {"reply during the retry wait", kTickNanos / 2, {4, 13}},
      // Arrived after the re-send's flush: read with the second exchange.
      {"reply during the pacing delay", 2 * kTickNanos, {4, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    ScriptedRadio radio{{kReply145, kReply146}, row.delay};
    radio.attach(f.port);
    f.link.frequency_query();
    EXPECT_EQ(write_ticks(f.port), row.writes);
    for (const auto& written : f.port.writes()) EXPECT_EQ(pairs(written.bytes), kFrequencyQuery);
    EXPECT_EQ(inside(f.link).current.frequency_text, "145.5000");
  }
}

TEST_F(StatusQuery, FailedPassesRestartTheQuery) {
  struct Row {
    const char* name;
    bool echo;
    Bytes first_reply;
    std::vector<double> writes;
  } rows[] = {
      // Without an echo the garbage is read after the retry wait; the re-send decided on before
      // it still goes out, and the failure then starts the query over.
      {"garbage", false, hex("01 02 03"), {4, 13, 17}},
      {"no preamble after the echo", true, hex("01 02 03"), {4, 12}},
      {"a frame cut before its preamble", true, hex("FE 01 FE"), {4, 12}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(row.echo);
    ScriptedRadio radio{{row.first_reply, kReply146}};
    radio.attach(f.port);
    f.link.frequency_query();
    EXPECT_EQ(write_ticks(f.port), row.writes);
    EXPECT_EQ(inside(f.link).current.frequency_text, "146.0000");
  }
}

TEST_F(StatusQuery, RefusalKeepsTheQuerySending) {
  struct Row {
    const char* name;
    bool trace;
    std::vector<double> writes;  // trace on: restart; trace off: re-send after the retry wait
  } rows[] = {
      {"trace off", false, {4, 13}},
      {"trace on", true, {4, 12}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(true);
    f.vc.console.set_trace(row.trace);
    ScriptedRadio radio{{hex("FE FE E0 10 FA FD"), kReply145}};
    radio.attach(f.port);
    f.link.frequency_query();
    EXPECT_EQ(write_ticks(f.port), row.writes);
    EXPECT_EQ(inside(f.link).current.frequency_text, "145.5000");
  }
}

TEST_F(StatusQuery, TransceiveBroadcastsDoNotChangeTheValueRead) {
  struct Row {
    const char* name;
    sim::Nanos broadcast_after_write;  // -1: waiting before the query starts
    std::vector<double> writes;
  } rows[] = {
      {"before the query", -1, {4}},
      {"during the pacing delay", -2 * kTickNanos, {4}},
      {"between echo and reply", sim::kMillisecond, {4, 13}},
      {"after the reply", 50 * sim::kMillisecond, {4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(true);
    ScriptedRadio radio{{kReply145}};
    radio.attach(f.port);
    const Bytes broadcast = hex("FE FE 00 10 00 00 00 00 46 01 FD");
    if (row.broadcast_after_write == -1) {
      f.port.arrive(broadcast);
    } else {
      f.port.deliver_at(4 * kTickNanos + row.broadcast_after_write, broadcast);
    }
    f.link.frequency_query();
    EXPECT_EQ(write_ticks(f.port), row.writes);
    EXPECT_EQ(inside(f.link).current.frequency_text, "145.5000");
  }
}

TEST_F(StatusQuery, SilentRadioKeepsSendingUntilEscape) {
  struct Row {
    const char* name;
    bool echo;
    long escape_tick;
    std::vector<double> writes;
  } rows[] = {
      // The echo alone fails each pass: a restart every pacing delay plus settle wait.
      {"echo only", true, 30, {4, 12, 20, 28}},
      // Nothing comes back: a re-send every retry wait plus pacing delay.
      {"nothing on the line", false, 12, {4, 9, 14}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(row.echo);
    f.vc.terminal.press_at(6 * kTickNanos, 'A');
    f.vc.terminal.press_at(row.escape_tick * kTickNanos, console::key::kEscape);
    EXPECT_THROW(f.link.frequency_query(), QueryAbandoned);
    EXPECT_EQ(write_ticks(f.port), row.writes);
    for (const auto& written : f.port.writes()) EXPECT_EQ(pairs(written.bytes), kFrequencyQuery);
    EXPECT_FALSE(inside(f.link).receive.armed);
    EXPECT_FALSE(inside(f.link).receive.reply_expected);
    // Other keys stay waiting for the next entry.
    EXPECT_EQ(f.vc.console.poll_key(), 'A');
    EXPECT_EQ(f.vc.console.poll_key(), -1);
  }
}

TEST_F(StatusQuery, SilentRadioWithoutEscapeNeverReturns) {
  vc.clock.set_horizon(200 * kTickNanos);
  EXPECT_THROW(link.frequency_query(), sim::HorizonExceeded);
  ASSERT_GE(port.writes().size(), 20u);
  for (std::size_t i = 0; i < port.writes().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pairs(port.writes()[i].bytes), kFrequencyQuery);
    EXPECT_EQ(port.writes()[i].at, static_cast<sim::Nanos>(4 + 8 * i) * kTickNanos);
  }
}

TEST_F(StatusQuery, AbandonedQueryLeavesNothingForTheNext) {
  radio_.replies = {hex("FE FE E0 10 03 00 00")};  // a reply that never ends
  radio_.attach(port);
  vc.terminal.press_at(10 * kTickNanos, console::key::kEscape);
  EXPECT_THROW(link.frequency_query(), QueryAbandoned);

  radio_.replies = {hex("FE FE E0 10 04 01 FD")};
  link.mode_query();
  EXPECT_EQ(inside(link).current.mode_text, "USB");
  EXPECT_TRUE(inside(link).current.bandwidth_code.empty());
}

TEST_F(StatusQuery, TraceLinesFrameTheQuery) {
  vc.console.set_trace(true);
  radio_.replies = {hex("FE FE E0 10 04 05 02 FD")};
  radio_.attach(port);
  link.mode_query();
  EXPECT_EQ(vc.row(1), "COMPORT ON, R.MODE");
  EXPECT_EQ(vc.row(2), "AT DATAOUT, OUTGOING PACKET = REQUEST MODE");
  EXPECT_EQ(vc.row(5), "COMPORT IS OFF, DATAIN");
  int last = vc.screen().row() - 1;
  EXPECT_EQ(vc.row(last), "COMPORT OFF, R.MODE");

  LinkFixture f;
  f.port.set_echo(true);
  f.vc.console.set_trace(true);
  ScriptedRadio radio{{kReply145}};
  radio.attach(f.port);
  f.link.frequency_query();
  EXPECT_EQ(f.vc.row(1), "COMPORT ON, R.FREQ");
  EXPECT_EQ(f.vc.row(f.vc.screen().row() - 1), "COMPORT IS OFF, R.FREQ");
}

TEST_F(StatusQuery, StartUpArmingThenQueries) {
  // Start-up arms the receiver and calls a check point before the first query: a broadcast that
  // arrived meanwhile finds no reply expected and is left for the query's flush.
  radio_.replies = {hex("FE FE E0 10 04 01 FD"), kReply145};
  radio_.attach(port);
  link.arm();
  port.arrive(hex("FE FE 00 10 00 00 00 00 46 01 FD"));
  link.check_point();
  EXPECT_TRUE(inside(link).receive.armed);
  link.mode_query();
  link.frequency_query();
  EXPECT_EQ(inside(link).current.mode_text, "USB");
  EXPECT_EQ(inside(link).current.frequency_text, "145.5000");
  EXPECT_EQ(write_ticks(port), std::vector<double>({4, 12}));
}

}  // namespace
}  // namespace civ
