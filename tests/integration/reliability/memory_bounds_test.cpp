// What can grow with what arrives from outside, and the bound each is held to: the receiver's
// texts on a line that never stops, and the line log of a long --simulate session.  (The ports'
// receive buffers: garbage_flood_test.cpp and the pseudo-terminal tests; the keyboard queue:
// key_queue_test.cpp.)

#include <gtest/gtest.h>

#include "civ/paced_link/frame_parser.h"
#include "sim/simulated_ports.h"
#include "support/link_fixture.h"

namespace reliability {
namespace {

using civ::Bytes;

TEST(MemoryBounds, ReceiverTextsOnALineThatNeverStops) {
  struct Row {
    const char* name;
    Bytes head;    // what the line carries first
    Bytes filler;  // then this, over and over, a full buffer at each pass
  } rows[] = {
      {"a reply that never ends", Bytes("\xFE\xFE\xE0\x10\x03", 5), Bytes(1, '\x11')},
      {"an echo followed by a reply that never ends",
       Bytes("\xFE\xFE\x10\xE0\x03\xFD\xFE\xFE\xE0\x10\x03", 11), Bytes(1, '\x22')},
      {"preambles only", Bytes(), Bytes(1, '\xFE')},
      {"frames for another controller", Bytes(), Bytes("\xFE\xFE\xE1\x10\x03\x00\xFD", 7)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::LinkFixture f;
    inside(f.link).frame.command = Bytes(1, '\x03');
    inside(f.link).last_sent.frame = Bytes("\xFE\xFE\x10\xE0\x03\xFD", 6);
    Bytes full = row.head;
    while (full.size() < civ::kReceiveBufferLimit) full += row.filler;
    for (int pass = 0; pass < 8; ++pass) {
      inside(f.link).receive.reply_expected = true;
      f.link.arm();
      f.port.arrive(pass == 0 ? full : full.substr(row.head.size()));
      f.link.check_point();
      const civ::ReceiveState& r = inside(f.link).receive;
      ASSERT_LE(r.receive_text.size(), civ::kReceiveBufferLimit);
      ASSERT_LE(r.pending_input_text.size(), 2 * civ::kReceiveBufferLimit);
      ASSERT_LE(r.reply_data.size(), civ::kReplyDataLimit);
      ASSERT_FALSE(r.reply_complete);
    }
  }
}

TEST(MemoryBounds, LineLogOfASimulateSessionKeepsItsLastBytes) {
  sim::SimulatedPorts ports;
  sim::LineLog& log = ports.bus().log();
  for (int i = 0; i < 50'000; ++i) log.add({i, i + 1, 0x55, 0x55, "noise", false, false});
  ASSERT_EQ(log.bytes().size(), 10'000u);
  EXPECT_EQ(log.bytes().front().start, 40'000);
}

}  // namespace
}  // namespace reliability
