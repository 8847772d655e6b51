/*
 * Checks transmit_frame, which writes the link's frame as FE FE, the radio address, E0, command,
 * sub-command, data and FD, followed by 0D. Each write lands after the pacing delay in ticks, and
 * the frame without the 0D is kept in last_sent. Other tests check the trace lines and their
 * command names, the command_name table itself, send_only_exchange's flush-then-send order, and
 * that a refused write or a missing port still spends the pacing ticks.
 */
#include <gtest/gtest.h>

#include "civ/commands.h"
#include "support/bytes.h"
#include "support/link_fixture.h"

namespace civ {
namespace {

using testing_support::hex;
using testing_support::LinkFixture;
using testing_support::pairs;

// Half a tick into the clock, a delay of 4 still writes at exactly tick 4, so the write lands on a
// whole tick rather than a full delay after the start.
TEST(FrameTransmitter, WritesAfterThePacingDelayEndingFd0d) {
  struct Row {
    const char* name;
    int pacing;
    sim::Nanos start;
    long write_tick;
  } rows[] = {
      {"no delay", 0, 0, 0},
      {"default delay", 4, 0, 4},
      {"slow", 10, 0, 10},
      {"started within a tick", 4, sim::kTickNanos / 2, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LinkFixture f;
    f.settings.pacing_delay = row.pacing;
    f.vc.clock.advance_to(row.start);
    // Command 03 with no sub-command and no data.
    inside(f.link).frame = CivFrame{hex("03"), {}, {}};
    inside(f.link).transmit_frame();
    ASSERT_EQ(f.port.writes().size(), 1u);
    EXPECT_EQ(f.port.writes()[0].at, row.write_tick * sim::kTickNanos);
    EXPECT_EQ(pairs(f.port.writes()[0].bytes), "FE FE 10 E0 03 FD 0D");
    // The 0D goes to the port but is not part of the recorded frame.
    EXPECT_EQ(pairs(inside(f.link).last_sent.frame), "FE FE 10 E0 03 FD");
  }
}

TEST(FrameTransmitter, FieldsKeepTheirValues) {
  LinkFixture f;
  // Only the command field is replaced afterwards. The second write still carries data 12, four
  // ticks after the first.
  f.link.send_only_exchange(kSelectMemory, {}, hex("12"));
  inside(f.link).frame.command = hex("09");
  inside(f.link).transmit_frame();
  ASSERT_EQ(f.port.writes().size(), 2u);
  EXPECT_EQ(pairs(f.port.writes()[1].bytes), "FE FE 10 E0 09 12 FD 0D");
  EXPECT_EQ(f.port.writes()[1].at - f.port.writes()[0].at, 4 * sim::kTickNanos);
}

// A pacing and address change between sends takes effect at once: the first write lands at tick 4
// and the second 2 ticks later at tick 6, addressed to 48.
TEST(FrameTransmitter, UsesThePacingDelayAndAddressInForce) {
  LinkFixture f;
  f.link.send_only_exchange(kMemoryWrite);
  f.settings.pacing_delay = 2;
  f.radio.address = 0x48;
  f.link.send_only_exchange(kMemoryWrite);
  ASSERT_EQ(f.port.writes().size(), 2u);
  EXPECT_EQ(f.port.writes()[1].at, 6 * sim::kTickNanos);
  EXPECT_EQ(pairs(f.port.writes()[1].bytes), "FE FE 48 E0 09 FD 0D");
}

// Trace prints the command name on row 1 and the hex dump on row 2, then leaves row 3 blank, so
// the cursor ends on row 4.
TEST(FrameTransmitter, TraceNamesTheCommandAndDumpsTheFrame) {
  LinkFixture f;
  f.vc.console.set_trace(true);
  inside(f.link).frame = CivFrame{hex("03"), {}, {}};
  inside(f.link).transmit_frame();
  EXPECT_EQ(f.vc.row(1), "AT DATAOUT, OUTGOING PACKET = GET FREQUENCY");
  EXPECT_EQ(f.vc.screen().row_text(2).substr(0, 19), "FE FE 10 E0 03 FD  ");
  EXPECT_EQ(f.vc.row(3), "");
  EXPECT_EQ(f.vc.screen().row(), 4);

  // A command without a name keeps the previous frame's name.
  inside(f.link).frame.command = hex("0B");
  inside(f.link).transmit_frame();
  EXPECT_EQ(f.vc.row(4), "AT DATAOUT, OUTGOING PACKET = GET FREQUENCY");
  EXPECT_EQ(f.vc.row(5), "FE FE 10 E0 0B FD");
}

// 0E has no name and no earlier frame supplied one, so the name stays empty and the line ends at
// the equals sign.
TEST(FrameTransmitter, NoNameBeforeTheFirstNamedCommand) {
  LinkFixture f;
  f.vc.console.set_trace(true);
  inside(f.link).frame = CivFrame{hex("0E"), {}, hex("01")};
  inside(f.link).transmit_frame();
  EXPECT_EQ(inside(f.link).last_sent.command_name, "");
  EXPECT_EQ(f.vc.row(1), "AT DATAOUT, OUTGOING PACKET =");
}

TEST(FrameTransmitter, TheStepAfterTheWriteIsACheckPoint) {
  LinkFixture f;
  f.port.set_echo(true);
  f.vc.console.set_trace(true);
  f.link.arm();
  f.link.memory_clear();
  // The echo arrived while armed: a pass runs at once and finds no reply expected.
  EXPECT_EQ(f.vc.row(4), "F0 = 0, NOT AN EXPECTED PACKET.");
  // All seven echoed bytes, FE FE 10 E0 0B FD 0D, are still waiting after the pass.
  EXPECT_EQ(f.port.waiting(), 7u);
}

// Names are chosen by the whole command field. Only 0F also looks at its sub-command, so 03 55 is
// still GET FREQUENCY but 0F 01 has no name. 0B, 0E, a two-byte field and an empty field have none
// either.
TEST(CommandNames, WholeFieldsSelectTheName) {
  struct Row {
    const char* name;
    const char* command;
    const char* sub_command;
    const char* expected;  // nullptr: no row
  } rows[] = {
      {"set frequency", "00", "", "SET FREQUENCY, TRANSCEIVE"},
      {"set mode", "01", "", "SET MODE, TRANSCEIVE"},
      {"tuning range", "02", "", "GET TUNING RANGE"},
      {"read frequency", "03", "", "GET FREQUENCY"},
      {"read mode", "04", "", "REQUEST MODE"},
      {"05", "05", "", "SET FREQUENCY"},
      {"06", "06", "", "SET MODE"},
      {"07", "07", "", "SET VFO STATUS"},
      {"memory channel", "08", "", "SET MEMORY CHANNEL"},
      {"memory write", "09", "", "SET VFO -> MEMORY"},
      {"memory to VFO", "0A", "", "SET MEMORY -> VFO"},
      {"any sub-command", "03", "55", "GET FREQUENCY"},
      {"duplex off", "0F", "10", "SET DUPLEX OFF"},
      {"duplex minus", "0F", "11", "SET DUPLEX -"},
      {"duplex plus", "0F", "12", "SET DUPLEX +"},
      {"IC-706 duplex shift", "0F", "01", nullptr},
      {"duplex without sub-command", "0F", "", nullptr},
      {"memory clear", "0B", "", nullptr},
      {"scan", "0E", "01", nullptr},
      {"two-byte command field", "03 00", "", nullptr},
      {"empty command field", "", "", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto name = command_name(hex(row.command), hex(row.sub_command));
    if (row.expected == nullptr) {
      EXPECT_EQ(name, std::nullopt);
    } else {
      EXPECT_EQ(name, row.expected);
    }
  }
}

// The old acknowledgement is flushed before the write. The echo of the sent frame arrives
// afterwards and stays readable.
TEST(SendOnlyExchange, FlushesSendsAndReadsNothing) {
  LinkFixture f;
  f.port.set_echo(true);
  inside(f.link).receive.reply_expected = true;
  f.port.arrive(hex("FE FE E0 10 FB FD"));
  f.link.send_only_exchange(kDuplex, hex("12"));
  ASSERT_EQ(f.port.writes().size(), 1u);
  EXPECT_EQ(pairs(f.port.writes()[0].bytes), "FE FE 10 E0 0F 12 FD 0D");
  EXPECT_FALSE(inside(f.link).receive.reply_expected);
  // The old acknowledgement was flushed; the echo waits for the next flush.
  EXPECT_EQ(pairs(f.port.read(f.port.waiting())), "FE FE 10 E0 0F 12 FD 0D");
}

// A refused write still spends the 4 pacing ticks and records last_sent. With no port the ticks
// are spent too, and the screen stays blank.
TEST(SendOnlyExchange, NoRadioNoPortNoMessage) {
  LinkFixture f;
  f.port.set_refuse_writes(true);
  f.link.memory_clear();
  EXPECT_EQ(f.ticks(), 4);
  EXPECT_EQ(pairs(inside(f.link).last_sent.frame), "FE FE 10 E0 0B FD");

  f.link.set_port(nullptr);
  f.link.memory_clear();
  EXPECT_EQ(f.ticks(), 8);
  EXPECT_EQ(f.vc.screen().dump().find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace civ
