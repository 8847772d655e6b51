// Replies damaged on the line: a query reads the radio's value or asks again, never a value
// pieced together from a damaged frame, and a late radio is still read.

#include <gtest/gtest.h>

#include <vector>

#include "civ/paced_link/whole_reply.h"
#include "support/bytes.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

// The IC-735, the radio of four-byte frequencies.
constexpr std::uint8_t kIc735Address = 0x04;

using sim::kTickNanos;
using testing_support::FakeSerialPort;
using testing_support::hex;
using testing_support::LinkFixture;

// A radio that answers each query frame with the next of its replies (the last one repeats).
void answer_in_turn(FakeSerialPort& port, std::vector<Bytes> replies, sim::Nanos delay) {
  auto answered = std::make_shared<std::size_t>(0);
  port.set_responder(
      [replies = std::move(replies), delay, answered](FakeSerialPort& p, const Bytes&) {
        p.deliver_in(delay, replies[std::min((*answered)++, replies.size() - 1)]);
      });
}

TEST(WholeReply, FrequencyAndModeForms) {
  struct Row {
    const char* name;
    const char* data;
    bool frequency;   // a whole frequency reply of a radio at 10h
    bool short_form;  // a whole frequency reply of the IC-735 at 04h
    bool mode;        // a whole mode reply
  } rows[] = {
      {"five packed decimal bytes", "00 00 50 45 01", true, false, false},
      {"four packed decimal bytes", "00 00 25 14", false, true, false},
      {"a byte lost", "00 50 45 01", false, true, false},
      {"a half above nine", "00 0A 50 45 01", false, false, false},
      {"two frames run together", "00 00 50 45 01 FE FE E0 10 03 00", false, false, false},
      {"empty channel", "FF", true, true, true},
      {"nothing", "", false, false, false},
      {"mode alone", "01", false, false, true},
      {"mode and filter", "05 02", false, false, true},
      {"cut by a collision", "05 FC", false, false, false},
      {"three bytes", "05 02 01", false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_whole_frequency_reply(hex(row.data), kUsualFrequencyBytes), row.frequency);
    EXPECT_EQ(is_whole_frequency_reply(hex(row.data), kShortFrequencyBytes), row.short_form);
    EXPECT_EQ(is_whole_mode_reply(hex(row.data)), row.mode);
  }
}

TEST(DamagedReply, IsAskedForAgainAndNeverRead) {
  struct Row {
    const char* name;
    Bytes first_reply;
  } rows[] = {
      {"a data byte lost", hex("FE FE E0 10 03 00 50 45 01 FD")},
      {"its end lost, the next frame run in", hex("FE FE E0 10 03 00 00 50 FE FE E1 10 03 FD")},
      {"cut by a collision", hex("FE FE E0 10 03 00 00 FC FC FC FD")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(true);
    answer_in_turn(f.port, {row.first_reply, hex("FE FE E0 10 03 00 00 00 46 01 FD")},
                   20 * sim::kMillisecond);
    f.link.frequency_query();
    EXPECT_EQ(f.port.writes().size(), 2u);
    EXPECT_EQ(inside(f.link).current.frequency_text, "146.0000");
    EXPECT_TRUE(inside(f.link).receive.reply_data.empty());
  }
}

TEST(DamagedReply, HeadOfACutReplyIsNotGluedToTheNext) {
  // The first reply ends after two data bytes; its rest never comes.  The re-send's reply is read
  // alone, not appended to those two bytes.
  LinkFixture f;
  f.port.set_echo(true);
  answer_in_turn(f.port, {hex("FE FE E0 10 03 00 00"), hex("FE FE E0 10 03 00 00 00 46 01 FD")},
                 20 * sim::kMillisecond);
  f.link.frequency_query();
  EXPECT_EQ(inside(f.link).current.frequency_text, "146.0000");
}

TEST(DamagedReply, LateRadioIsReadAfterEveryKindOfQuery) {
  // Each reply comes after the pass of its own frame, just before the next frame's echo, so every
  // pass finds a whole reply followed by the first FE of an echo.  That FE must not keep the
  // parser from the next reply.
  LinkFixture f;
  f.port.set_echo(true);
  f.port.set_responder([](FakeSerialPort& p, const Bytes& written) {
    Bytes reply = written[4] == '\x03' ? hex("FE FE E0 10 03 00 00 50 45 01 FD")
                                       : hex("FE FE E0 10 04 05 01 FD");
    p.deliver_in(6 * kTickNanos, reply);
  });
  f.vc.clock.set_horizon(600 * kTickNanos);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    f.link.mode_query();
    f.link.frequency_query();
    EXPECT_EQ(inside(f.link).current.mode_text, "FM");
    EXPECT_EQ(inside(f.link).current.frequency_text, "145.5000");
  }
}

TEST(DamagedReply, ModeReplyInTheOtherFormIsTakenOnceConfirmed) {
  struct Row {
    const char* name;
    std::vector<Bytes> replies;  // after a first whole reply 03 01 (CW, with a filter byte)
    const char* mode;
    std::size_t writes;
  } rows[] = {
      {"the mode byte lost once",
       {hex("FE FE E0 10 04 01 FD"), hex("FE FE E0 10 04 02 01 FD")},
       "AM",
       2},
      {"the radio now answers without filter byte",
       {hex("FE FE E0 10 04 01 FD"), hex("FE FE E0 10 04 01 FD")},
       "USB",
       2},
      {"an empty channel", {hex("FE FE E0 10 04 FF FD")}, "---", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.port.set_echo(true);
    answer_in_turn(f.port, {hex("FE FE E0 10 04 03 01 FD")}, 20 * sim::kMillisecond);
    f.link.mode_query();
    ASSERT_EQ(inside(f.link).current.mode_text, "CW");
    answer_in_turn(f.port, row.replies, 20 * sim::kMillisecond);
    f.link.mode_query();
    EXPECT_EQ(inside(f.link).current.mode_text, row.mode);
    EXPECT_EQ(f.port.writes().size(), 1 + row.writes);
  }
}

TEST(DamagedReply, EachRadioKeepsItsOwnModeReplyForm) {
  // An IC-275 answers with a filter byte, an IC-735 without: switching between them asks nothing
  // twice.
  LinkFixture f;
  f.port.set_echo(true);
  answer_in_turn(f.port, {hex("FE FE E0 10 04 03 01 FD")}, 20 * sim::kMillisecond);
  f.link.mode_query();
  f.choose_model_at(kIc735Address);
  answer_in_turn(f.port, {hex("FE FE E0 04 04 01 FD")}, 20 * sim::kMillisecond);
  f.link.mode_query();
  EXPECT_EQ(inside(f.link).current.mode_text, "USB");
  f.choose_model_at(0x10);
  answer_in_turn(f.port, {hex("FE FE E0 10 04 02 01 FD")}, 20 * sim::kMillisecond);
  f.link.mode_query();
  EXPECT_EQ(inside(f.link).current.mode_text, "AM");
  EXPECT_EQ(f.port.writes().size(), 3u);
}

}  // namespace
}  // namespace civ
