// A megabyte of garbage on the line, during a read and while the program waits at the menu: no
// crash, the read ends with the radio's values once the line is quiet again, and the port's
// buffer and the receiver's texts stay within their bounds (the buffer drops what would overflow
// it, as a UART does).

#include <gtest/gtest.h>

#include <random>

#include "read_session.h"
#include "support/link_access.h"

namespace reliability {
namespace {

using sim::kSecond;

constexpr std::size_t kMegabyte = 1 << 20;

civ::Bytes garbage(std::size_t size) {
  std::mt19937 random(1234);
  civ::Bytes bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Puts the bytes on the line back to back from `start`, a kilobyte at a time: the simulated line
// looks at every byte still in flight for each byte it delivers, so one huge send would make the
// test slow, not the program.
void flood(sim::Bus& bus, sim::Nanos start, const civ::Bytes& bytes) {
  constexpr std::size_t kChunk = 1024;
  for (std::size_t first = 0; first < bytes.size(); first += kChunk) {
    sim::Nanos at = start + static_cast<sim::Nanos>(first) * bus.byte_time();
    bus.inject_garbage(at, bytes.substr(first, kChunk));
  }
}

TEST(GarbageFlood, DuringAReadTheValuesAreRightOnceItEnds) {
  ReadSession s;
  s.w.bus.log().set_limit(100'000);
  // The flood begins as the read asks for its third channel's mode and lasts about 1100 s.
  bool flooded = false;
  s.w.bus.add_monitor([&](const sim::HeardByte& heard) {
    if (flooded || heard.value != 0x08 ||
        !inside(s.w.program.link).frame.command.starts_with('\x08')) {
      return;
    }
    if (inside(s.w.program.link).last_sent.frame == civ::Bytes("\xFE\xFE\x10\xE0\x08\x03\xFD", 7)) {
      flooded = true;
      flood(s.w.bus, s.w.clock.now() + 20 * sim::kMillisecond, garbage(kMegabyte));
    }
  });
  s.script_read(1, kFilledChannels);
  ASSERT_EQ(s.run(), 0);
  ASSERT_TRUE(flooded);
  for (int n = 1; n <= kFilledChannels; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kRadiosValue);
  EXPECT_GT(s.w.clock.now(), 1000 * kSecond);
  EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
  s.expect_within_bounds();
}

TEST(GarbageFlood, AtTheMenuTheBufferStopsAtItsLimit) {
  ReadSession s;
  s.w.bus.log().set_limit(100'000);
  flood(s.w.bus, 5 * kSecond, garbage(kMegabyte));
  s.w.start_with_model("3");
  s.w.terminal.type_line("RIG");
  // The user comes back long after the flood and reads two channels.
  s.w.terminal.press_at(1200 * kSecond, '1');
  s.w.terminal.press(console::key::kEnter);
  s.w.terminal.type_line("1,2");
  s.w.terminal.type_line("12");
  s.w.terminal.type_line("D");  // the channels read are not saved
  std::size_t waiting_before_read = 0;
  std::size_t dropped_before_read = 0;
  s.w.clock.schedule_at(1199 * kSecond, [&] {
    auto& port = dynamic_cast<sim::VirtualSerialPort&>(*s.w.program.port);
    waiting_before_read = port.waiting();
    dropped_before_read = port.dropped();
  });
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(waiting_before_read, civ::kReceiveBufferLimit);
  EXPECT_EQ(dropped_before_read, kMegabyte - civ::kReceiveBufferLimit);
  EXPECT_EQ(s.held(1), ReadSession::Held::kRadiosValue);
  EXPECT_EQ(s.held(2), ReadSession::Held::kRadiosValue);
  s.expect_within_bounds();
}

}  // namespace
}  // namespace reliability
