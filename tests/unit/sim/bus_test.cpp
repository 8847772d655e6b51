/*
 * Drives the simulated CI-V line in virtual time: a port writing onto a bus, radios answering, a
 * second controller and injected garbage, with the bus log recording each byte's start, end and
 * collisions. Writes advance the shared clock by the line time of their bytes, so timing is
 * checked as exact nanosecond values. Other tests cover the receive buffer limit, an unplugged
 * port, and destroying the port and bus before the clock.
 */
#include "sim/bus.h"

#include <gtest/gtest.h>

#include "sim/civ_commands.h"
#include "sim/receive_buffer.h"
#include "sim/second_controller.h"
#include "support/simulated_bus.h"

namespace sim {
namespace {

using testing_support::hex_bytes;
using testing_support::SimulatedBus;

TEST(Line, AWriteLastsTheLineTimeOfItsBytesAndItsEchoHasArrivedThen) {
  struct Row {
    const char* name;
    int baud;
    Nanos byte_time;
  };
  // The byte times equal ten bit times cut to whole nanoseconds, e.g. 10'000'000'000 / 9600 =
  // 1'041'666.
  const Row rows[] = {
      {"1200 baud", 1200, 8'333'333},
      {"9600 baud", 9600, 1'041'666},
      {"19200 baud", 19200, 520'833},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SimulatedBus line(row.baud);
    line.clock.advance_to(3 * kMillisecond);
    ASSERT_TRUE(line.port.write(hex_bytes("FE FE 10 E0 03 FD 0D")));
    // At 9600 baud the seven-byte frame ends at 3 ms + 7 × 1'041'666 ns; the echo is already
    // waiting when write returns.
    EXPECT_EQ(line.clock.now(), 3 * kMillisecond + 7 * row.byte_time);
    EXPECT_TRUE(line.port.take_arrival_notice());
    EXPECT_FALSE(line.port.take_arrival_notice());
    EXPECT_EQ(hex_text(line.port.read(100)), "FE FE 10 E0 03 FD 0D");
    const auto& bytes = line.bus.log().bytes();
    ASSERT_EQ(bytes.size(), 7u);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Bytes go back to back, each starting exactly one byte time after the one before.
      EXPECT_EQ(bytes[i].start, 3 * kMillisecond + static_cast<Nanos>(i) * row.byte_time);
      EXPECT_EQ(bytes[i].end - bytes[i].start, row.byte_time);
    }
  }
}

TEST(Line, QueuedWritesReturnWhenTheBytesBeforeThemHaveLeft) {
  SimulatedBus line;
  const Nanos byte = line.bus.byte_time();
  const civ::Bytes frame = hex_bytes("FE FE 10 E0 00 00 00 00 45 01 FD 0D");
  ASSERT_TRUE(line.port.write_queued(frame));
  // A queued write returns once the bytes before it have left, so the first returns at once and
  // the second after the first frame's 12 bytes.
  EXPECT_EQ(line.clock.now(), 0);  // nothing stood before it
  ASSERT_TRUE(line.port.write_queued(frame));
  EXPECT_EQ(line.clock.now(), 12 * byte);
  // The empty write returns at 24 byte times, when the second frame has left too.
  ASSERT_TRUE(line.port.write({}));  // writing nothing waits for the line to fall quiet
  EXPECT_EQ(line.clock.now(), 24 * byte);
  std::vector<WrittenFrame> frames = line.bus.log().frames_sent_by(kControllerStation);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].start, 12 * byte);  // back to back
  EXPECT_EQ(hex_text(line.port.read(100)), hex_text(frame + frame));
}

TEST(Line, TheLogGivesTheFramesAsWrittenWithTheirStart) {
  SimulatedBus line;
  line.bus.add_radio(0x10);
  line.port.write(hex_bytes("FE FE 10 E0 03 FD 0D"));
  line.clock.advance_to(100 * kMillisecond);
  line.port.write(hex_bytes("FE FE 10 E0 08 12 FD 0D 0A"));
  line.port.write(hex_bytes("FE FE 10 E0 04 FD 0D"));
  line.clock.advance_by(100 * kMillisecond);

  std::vector<WrittenFrame> frames = line.bus.log().frames_sent_by("controller");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(hex_text(frames[0].bytes), "FE FE 10 E0 03 FD 0D");
  EXPECT_EQ(frames[0].start, 0);
  EXPECT_EQ(hex_text(frames[1].bytes), "FE FE 10 E0 08 12 FD 0D 0A");
  EXPECT_EQ(frames[1].start, 100 * kMillisecond);
  // The third frame starts right after the nine-byte second one, because the write returned only
  // after those bytes had left.
  EXPECT_EQ(frames[2].start, 100 * kMillisecond + 9 * line.bus.byte_time());
  // The radio answers each of the three frames, the second with FB.
  ASSERT_EQ(line.bus.log().frames_sent_by("radio 10").size(), 3u);
  EXPECT_EQ(hex_text(line.bus.log().frames_sent_by("radio 10")[1].bytes), "FE FE E0 10 FB FD");
}

TEST(Line, AControllerTalkingOverARadioGarblesBothAndTheRadioJams) {
  SimulatedBus line;
  line.bus.add_radio(0x10);
  line.port.write(hex_bytes("FE FE 10 E0 03 FD 0D"));
  // Placing the second write half a byte into the radio's reply makes each byte overlap two of the
  // other side's, which the existing comment below traces.
  const Nanos reply_start = 6 * line.bus.byte_time() + 5 * kMillisecond;
  line.clock.advance_to(reply_start + line.bus.byte_time() / 2);
  line.port.write(hex_bytes("FE FE 10 E0 04 FD 0D"));
  line.clock.advance_by(100 * kMillisecond);

  // The radio's third byte (E0) met the controller's FE and 10: heard as 00, so the radio
  // stopped and sent the jam code, and never answered the second query either.
  EXPECT_EQ(hex_text(line.bus.log().sent_by("radio 10")), "FE FE E0 FC FC FC");
  EXPECT_EQ(hex_text(line.bus.log().sent_by("controller")),
            "FE FE 10 E0 03 FD 0D FE FE 10 E0 04 FD 0D");
  std::size_t collided = 0;
  for (const LineByte& entry : line.bus.log().bytes()) collided += entry.collided ? 1 : 0;
  EXPECT_GT(collided, 0u);
  civ::Bytes heard = line.bus.log().heard();
  EXPECT_EQ(heard.find(hex_bytes("FE FE E0 10")), civ::Bytes::npos);
}

TEST(Line, ASecondControllerCollidesAndJams) {
  SimulatedBus line;
  line.bus.add_radio(0x10);
  SecondController& other = line.bus.add_second_controller(0xE1);
  // Scheduled at time zero, the same instant as the port's write, so both frames start together.
  other.send_frame_at(0, 0x10, hex_bytes("03"));
  line.port.write(hex_bytes("FE FE 10 E0 03 FD 0D"));
  line.clock.advance_by(100 * kMillisecond);

  // The same first three bytes at the same instants are heard once each and intact; E1 against
  // E0 is heard as E0, so the second controller jams over the rest.  Nobody gets an answer.
  EXPECT_EQ(other.collisions(), 1);
  EXPECT_EQ(hex_text(line.bus.log().sent_by("controller E1")), "FE FE 10 E1 FC FC FC");
  // The first three bytes are identical at the same instants and come through; E1 over E0 is heard
  // as E0, and the remaining bytes are garbled.
  EXPECT_EQ(hex_text(line.bus.log().heard()), "FE FE 10 E0 00 FC 0C");
  EXPECT_TRUE(line.bus.log().frames_sent_by("radio 10").empty());

  // Alone on the line it gets its answer, at its own address.
  other.send_frame_at(line.clock.now(), 0x10, hex_bytes("04"));
  line.port.discard();
  line.clock.advance_by(100 * kMillisecond);
  // After discard only the second controller's frame and the radio's reply to E1 are waiting.
  EXPECT_EQ(hex_text(line.port.read(100)), "FE FE 10 E1 04 FD FE FE E1 10 04 05 01 FD");
}

TEST(Line, GarbageOnTheLineReachesEveryoneAndRadiosGetOverIt) {
  SimulatedBus line;
  line.bus.add_radio(0x10);
  line.bus.inject_garbage(10 * kMillisecond, hex_bytes("FE 00 FD FE"));
  line.clock.advance_to(20 * kMillisecond);
  EXPECT_EQ(hex_text(line.port.read(100)), "FE 00 FD FE");
  EXPECT_EQ(line.exchange("FE FE 10 E0 03 FD 0D"),
            "FE FE 10 E0 03 FD 0D FE FE E0 10 03 00 00 00 45 01 FD");
}

// In all three checks the result is the end of the last begun byte plus one byte time, or now if
// that is later: at 0 the first FE ends at one byte, giving two.
TEST(Line, CarrierSenseSeesOnlyWhatHasBegun) {
  SimulatedBus line;
  const Nanos byte = line.bus.byte_time();
  EXPECT_EQ(line.bus.clear_to_send_at(), 0);
  StationId other = line.bus.attach("other", nullptr);
  line.bus.send(other, hex_bytes("FE FE"));
  EXPECT_EQ(line.bus.clear_to_send_at(), 2 * byte);  // the second byte has not begun yet
  line.clock.advance_to(byte);
  // At one byte time the second FE has begun and ends at two, giving three.
  EXPECT_EQ(line.bus.clear_to_send_at(), 3 * byte);
  line.clock.advance_to(10 * byte);
  EXPECT_EQ(line.bus.clear_to_send_at(), 10 * byte);
}

TEST(SerialPortInVirtualTime, KeepsAtMostTheBufferLimitAndCanBeUnplugged) {
  ReceiveBuffer buffer;
  for (std::size_t i = 0; i < civ::kReceiveBufferLimit + 10; ++i) buffer.arrive('x');
  EXPECT_EQ(buffer.waiting(), civ::kReceiveBufferLimit);
  // Arrivals past the limit are dropped and counted; the ten extra bytes give dropped() of 10.
  EXPECT_EQ(buffer.dropped(), 10u);
  EXPECT_EQ(buffer.read(4), "xxxx");
  EXPECT_TRUE(buffer.take_arrival_notice());
  buffer.discard();
  EXPECT_EQ(buffer.waiting(), 0u);

  SimulatedBus line;
  line.bus.add_radio(0x10);
  // An unplugged port refuses the write, puts no byte on the line, and so the radio never answers.
  line.port.set_unplugged(true);
  EXPECT_FALSE(line.port.write(hex_bytes("FE FE 10 E0 03 FD 0D")));
  line.clock.advance_by(100 * kMillisecond);
  EXPECT_EQ(line.port.waiting(), 0u);
  EXPECT_TRUE(line.bus.log().bytes().empty());
}

TEST(SerialPortInVirtualTime, ABusOutlivesItsPortsAndAClockOutlivesItsBus) {
  VirtualClock clock;
  {
    Bus bus(clock, 9600);
    bus.add_radio(0x10);
    {
      VirtualSerialPort port(bus, clock);
      port.write(hex_bytes("FE FE 10 E0 03 FD 0D"));
    }
    // The port is destroyed before the radio's reply; the bus keeps logging the reply.
    clock.advance_by(50 * kMillisecond);  // the reply goes out to nobody
    EXPECT_EQ(bus.log().frames_sent_by("radio 10").size(), 1u);
    bus.radio(0x10)->broadcast_every(kMillisecond);
  }
  // The clock outlives the bus and still holds the radio's repeated broadcast events; the test
  // passes if advancing past them does not crash.
  clock.advance_by(50 * kMillisecond);  // events of the bus that is gone do nothing
  SUCCEED();
}

}  // namespace
}  // namespace sim
