// The high-speed scan on a faulty line: it writes and never reads, so whatever arrives piles up in
// the port's buffer, which stops at its bound; the pause still answers, and the radio read back
// after the scan is read right once the line is quiet again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "sim/virtual_serial_port.h"
#include "support/menu_two_session.h"
#include "text/numbers.h"

namespace {

using sim::kSecond;
using testing_support::ProgramWorld;

civ::Bytes garbage(std::size_t size) {
  std::mt19937 random(99);
  civ::Bytes bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(ScanFaults, TenMinutesOfScanInAMegabyteOfGarbage) {
  ProgramWorld w;
  w.bus.log().set_limit(100'000);
  sim::Radio& radio = testing_support::add_tuned_radio(w, 0x10, 14'200'000, 0x05);
  // A megabyte of garbage from the tenth second on, in small pieces: the simulated line compares
  // each byte with every byte still in flight.
  civ::Bytes noise = garbage(1 << 20);
  for (std::size_t first = 0; first < noise.size(); first += 64) {
    sim::Nanos at = 10 * kSecond + static_cast<sim::Nanos>(first) * w.bus.byte_time();
    w.bus.inject_garbage(at, noise.substr(first, 64));
  }
  auto most_waiting = std::make_shared<std::size_t>(0);
  w.bus.add_monitor([&w, most_waiting](const sim::HeardByte&) {
    if (w.program.port) *most_waiting = std::max(*most_waiting, w.program.port->waiting());
  });

  testing_support::open_menu_two(w, "3");
  w.terminal.type_line("14");
  w.terminal.type_line("145");
  w.terminal.type_line("146");
  w.terminal.type_line("");
  w.terminal.press_at(600 * kSecond, 'P');
  w.terminal.press(console::key::kEscape);
  w.terminal.type_line("2");  // read the radio back: once the flood has passed
  testing_support::leave_menu_two_and_quit(w);
  std::size_t dropped = 0;
  w.clock.schedule_at(599 * kSecond, [&w, &dropped] {
    dropped = dynamic_cast<sim::VirtualSerialPort&>(*w.program.port).dropped();
  });
  ASSERT_EQ(w.program.run(), 0);

  EXPECT_EQ(*most_waiting, civ::kReceiveBufferLimit);
  EXPECT_GT(dropped, 0u);
  EXPECT_GT(w.clock.now(), 1000 * kSecond);  // the read-back went on until the flood ended
  std::vector<testing_support::Screen> menus = testing_support::prompts_with(w, "MENU NUMBER 2");
  ASSERT_EQ(menus.size(), 3u);
  ASSERT_TRUE(radio.working().has_value());
  std::string shown =
      text::number_to_plain_text(static_cast<double>(radio.working()->frequency_hz / 100) / 10'000);
  EXPECT_EQ(menus[2][0], "PRESENT FREQUENCY = " + shown + " Mhz, MODE = FM, BANDWIDTH = WIDE");
}

}  // namespace
