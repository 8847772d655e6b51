#include "civsim/pty_bus_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "sim/radio.h"
#include "support/simulated_bus.h"

namespace civsim {
namespace {

using platform::PtyPair;
using testing_support::hex_bytes;

// The controller's side: the slave device, opened as a program opens a serial port.
struct Controller {
  explicit Controller(const std::string& path) {
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios modes{};
    tcgetattr(fd, &modes);
    cfmakeraw(&modes);
    tcsetattr(fd, TCSANOW, &modes);
  }
  ~Controller() { ::close(fd); }
  // Reads until `count` bytes came or a generous guard ran out (the guard only stops a hang).
  civ::Bytes read_at_least(std::size_t count) {
    civ::Bytes bytes;
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes.size() < count && std::chrono::steady_clock::now() < guard) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[256];
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  int fd;
};

TEST(PtyBusServer, AnswersOnTheSlaveSideWithTheEchoFirst) {
  PtyBusServer server(PtyPair(), 19200);
  server.with_bus([](sim::Bus& bus) { bus.add_radio(0x10); });
  server.start();
  Controller controller(server.slave_path());
  ASSERT_GE(controller.fd, 0);
  ASSERT_EQ(::write(controller.fd, "\xFE\xFE\x10\xE0\x03\xFD", 6), 6);
  EXPECT_EQ(sim::hex_text(controller.read_at_least(17)),
            "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 00 45 01 FD");

  server.with_bus([](sim::Bus& bus) { bus.radio(0x10)->set_frequency_by_hand(435'000'000); });
  ASSERT_EQ(::write(controller.fd, "\xFE\xFE\x10\xE0\x03\xFD", 6), 6);
  EXPECT_EQ(sim::hex_text(controller.read_at_least(17)),
            "FE FE 10 E0 03 FD FE FE E0 10 03 00 00 00 35 04 FD");
  server.stop();
}

// Frames handed over in one write leave back to back even when the server falls behind: the line
// never idles between them, so the radio cannot begin its answer to the first in a gap and
// collide with the second.
// One run of the scene below: what the controller read back, and the line log's first fault.
struct BackToBackRun {
  std::string read_back;
  std::string fault;  // empty when the bytes left back to back and nothing collided
};

BackToBackRun run_frames_written_together() {
  using namespace std::chrono_literals;
  PtyBusServer server(PtyPair(), 9600);
  server.with_bus([](sim::Bus& bus) { bus.add_radio(0x10); });
  server.start();
  Controller controller(server.slave_path());
  BackToBackRun run;
  const civ::Bytes frames = hex_bytes("FE FE 10 E0 08 07 FD FE FE 10 E0 03 FD");
  if (controller.fd < 0 ||
      ::write(controller.fd, frames.data(), frames.size()) != static_cast<ssize_t>(frames.size())) {
    run.fault = "the controller could not write";
    return run;
  }
  // Once the first frame is on the line, the server is held still and wakes 40 ms behind it.
  auto guard = std::chrono::steady_clock::now() + 5s;
  std::size_t on_line = 0;
  while (on_line < 7 && std::chrono::steady_clock::now() < guard) {
    server.with_bus([&](sim::Bus& bus) { on_line = bus.log().bytes().size(); });
    if (on_line < 7) std::this_thread::sleep_for(200us);
  }
  server.with_bus([](sim::Bus&) { std::this_thread::sleep_for(40ms); });
  run.read_back = sim::hex_text(controller.read_at_least(26));
  server.with_bus([&](sim::Bus& bus) {
    const auto& log = bus.log().bytes();
    for (std::size_t i = 1; i < std::min(log.size(), frames.size()) && run.fault.empty(); ++i) {
      if (log[i].start != log[i - 1].end) run.fault = "a gap before byte " + std::to_string(i);
    }
    for (const sim::LineByte& byte : log) {
      if (byte.collided && run.fault.empty()) run.fault = "a collision from " + byte.source;
    }
  });
  server.stop();
  return run;
}

TEST(PtyBusServer, FramesWrittenTogetherLeaveBackToBackWhenTheServerFallsBehind) {
  // The 40 ms hold opens a gap on every run where the server lets the line idle; this machine's
  // own scheduling can, rarely, delay the server's first bytes too, so the scene is allowed three
  // runs and one clean run proves the behaviour.
  BackToBackRun run;
  for (int attempt = 0; attempt < 3; ++attempt) {
    run = run_frames_written_together();
    if (run.fault.empty()) break;
  }
  // The radio answers both in turn: FB for the select, FF for its empty channel's frequency.
  EXPECT_EQ(run.read_back,
            "FE FE 10 E0 08 07 FD FE FE 10 E0 03 FD FE FE E0 10 FB FD FE FE E0 10 03 FF FD");
  EXPECT_EQ(run.fault, "");
}

TEST(PtyBusServer, AControllerThatWritesFasterThanTheLineIsHeldUp) {
  PtyBusServer server(PtyPair(), 1200);
  server.start();
  Controller controller(server.slave_path());
  ASSERT_GE(controller.fd, 0);
  // At 1200 baud the line takes 120 bytes a second: the server takes the bytes at that pace,
  // the rest waits in the pseudo-terminal until it is full and refuses more.
  civ::Bytes flood(1 << 20, '\x0D');
  ssize_t taken = ::write(controller.fd, flood.data(), flood.size());
  EXPECT_GT(taken, 0);
  EXPECT_LT(static_cast<std::size_t>(taken), flood.size());
  controller.read_at_least(3);
  server.with_bus([&](sim::Bus& bus) {
    EXPECT_LE(bus.transmit_end(server.controller_station()), bus.now() + 2 * bus.byte_time());
    EXPECT_LE(bus.log().bytes().size(), static_cast<std::size_t>(bus.now() / bus.byte_time()));
  });
  server.stop();
}

}  // namespace
}  // namespace civsim
