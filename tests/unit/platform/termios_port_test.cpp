#include "platform/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "civsim/pty_bus_server.h"
#include "platform/pty_pair.h"
#include "sim/bus.h"
#include "support/bytes.h"

namespace platform {
namespace {

using testing_support::hex;
using testing_support::pairs;

// Waits (in real time, bounded) until a condition holds; the tests assert on the condition only.
bool eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

// A pseudo-terminal pair: the port opens the slave side, the test plays the radio on the master.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    path_ = name;
    int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  std::unique_ptr<TermiosSerialPort> open_port() {
    std::string error;
    auto port = TermiosSerialPort::open(path_, 9600, error);
    EXPECT_NE(port, nullptr) << error;
    return port;
  }

  // What the master side has received, once n bytes are there.
  civ::Bytes master_receives(std::size_t n) {
    civ::Bytes received;
    eventually([&] {
      char chunk[256];
      ssize_t got = ::read(master_, chunk, sizeof chunk);
      if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
      return received.size() >= n;
    });
    return received;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

const civ::Bytes kAwkwardBytes = hex("00 0A 0D 11 13 FF FE FD 1A 03 04 7F");

TEST_F(PseudoTerminal, BytesPassUnchangedBothWays) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);

  ASSERT_TRUE(port->write(kAwkwardBytes));
  EXPECT_EQ(pairs(master_receives(kAwkwardBytes.size())), pairs(kAwkwardBytes));

  ASSERT_EQ(::write(master_, kAwkwardBytes.data(), kAwkwardBytes.size()),
            static_cast<ssize_t>(kAwkwardBytes.size()));
  ASSERT_TRUE(eventually([&] { return port->waiting() == kAwkwardBytes.size(); }));
  EXPECT_TRUE(port->take_arrival_notice());
  EXPECT_FALSE(port->take_arrival_notice());
  EXPECT_EQ(pairs(port->read(100)), pairs(kAwkwardBytes));
  EXPECT_EQ(port->waiting(), 0u);
}

TEST_F(PseudoTerminal, QueuedWritesPassInOrder) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  civ::Bytes frame = hex("FE FE 10 E0 00 00 00 00 45 01 FD 0D");
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(port->write_queued(frame));
  ASSERT_TRUE(port->write({}));
  EXPECT_EQ(pairs(master_receives(3 * frame.size())), pairs(frame + frame + frame));
}

TEST_F(PseudoTerminal, DiscardThrowsAwayWhatWaits) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(::write(master_, "\xFE\xFE\xE0", 3), 3);
  ASSERT_TRUE(eventually([&] { return port->waiting() == 3; }));
  port->discard();
  EXPECT_EQ(port->waiting(), 0u);
  EXPECT_TRUE(port->read(10).empty());
}

TEST_F(PseudoTerminal, ReceiveBufferIsBounded) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  civ::Bytes flood(4096, '\x55');
  std::size_t sent = 0;
  // Feed more than the limit; the port keeps reading, so the master's writes go through.
  ASSERT_TRUE(eventually([&] {
    ssize_t n = ::write(master_, flood.data(), flood.size());
    if (n > 0) sent += static_cast<std::size_t>(n);
    return sent >= civ::kReceiveBufferLimit + 2 * flood.size();
  }));
  ASSERT_TRUE(eventually([&] { return port->waiting() == civ::kReceiveBufferLimit; }));
}

// A terminal named by mistake is not left raw at the CI-V rate: closing the port gives the device
// back the settings it had.
TEST_F(PseudoTerminal, ClosingPutsBackTheSettingsTheDeviceHad) {
  termios before{};
  ASSERT_EQ(::tcgetattr(slave_, &before), 0);
  ::cfsetispeed(&before, B38400);
  ::cfsetospeed(&before, B38400);
  before.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &before), 0);
  {
    auto port = open_port();
    ASSERT_NE(port, nullptr);
    termios open{};
    ASSERT_EQ(::tcgetattr(slave_, &open), 0);
    EXPECT_EQ(::cfgetospeed(&open), static_cast<speed_t>(B9600));
    EXPECT_EQ(open.c_lflag & ICANON, 0u);
  }
  termios after{};
  ASSERT_EQ(::tcgetattr(slave_, &after), 0);
  EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B38400));
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
}

TEST_F(PseudoTerminal, SecondOpenerIsRefused) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  std::string error;
  auto second = TermiosSerialPort::open(path_, 9600, error);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(error, path_ + " is in use by another program");

  port.reset();
  auto again = TermiosSerialPort::open(path_, 1200, error);
  EXPECT_NE(again, nullptr) << error;
}

TEST_F(PseudoTerminal, VanishedOtherSideGivesNothingAndRefusesWrites) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  ::close(master_);
  master_ = -1;
  ASSERT_TRUE(eventually([&] { return port->vanished(); }));
  EXPECT_FALSE(port->write(hex("FE FE 10 E0 03 FD 0D")));
  EXPECT_EQ(port->waiting(), 0u);
  EXPECT_TRUE(port->read(10).empty());
  EXPECT_FALSE(port->take_arrival_notice());
}

TEST_F(PseudoTerminal, ModemLinesWhereTheDeviceHasThem) {
  auto port = open_port();
  ASSERT_NE(port, nullptr);
  int lines = 0;
  if (::ioctl(slave_, TIOCMGET, &lines) != 0) {
    GTEST_SKIP() << "a pseudo-terminal has no modem lines";
  }
  EXPECT_NE(lines & TIOCM_DTR, 0);
  EXPECT_EQ(lines & TIOCM_RTS, 0);
}

TEST(TermiosPort, UnopenableDevicesSayWhyInOneLine) {
  struct Row {
    const char* name;
    const char* path;
    int speed;
    const char* error;
  } rows[] = {
      {"missing", "/nonexistent/ttyS9", 9600,
       "cannot open /nonexistent/ttyS9: No such file or directory"},
      {"a device that is no serial device", "/dev/null", 9600,
       "cannot open /dev/null: not a serial device"},
      {"unsupported speed", "/dev/null", 4800, "cannot open /dev/null: 4800 baud is not supported"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_EQ(TermiosSerialPort::open(row.path, row.speed, error), nullptr);
    EXPECT_EQ(error, row.error);
  }
  // A plain file opens and locks like a device would; it is still no serial device.
  char plain[] = "/tmp/tarnwell-plain-XXXXXX";
  int fd = ::mkstemp(plain);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::string error;
  EXPECT_EQ(TermiosSerialPort::open(plain, 9600, error), nullptr);
  EXPECT_EQ(error, std::string("cannot open ") + plain + ": not a serial device");
  ::unlink(plain);
}

TEST_F(PseudoTerminal, OpenerMapsComPortsToPaths) {
  TermiosPortOpener opener("/nonexistent/ttyS0", path_);
  civ::LinkSettings settings{1, 9600};
  std::string error;
  EXPECT_EQ(opener.open(settings, error), nullptr);
  EXPECT_EQ(error, "cannot open /nonexistent/ttyS0: No such file or directory");
  settings.port_number = 2;
  auto port = opener.open(settings, error);
  EXPECT_NE(port, nullptr) << error;
}

}  // namespace
}  // namespace platform

// On a simulated bus served on a pseudo-terminal the echo comes back a line time after the bytes
// were handed over; the write waits for it, so the check point after a frame sees it and a prompt
// radio's query goes out once.  The grace is long here, so a loaded machine whose server thread
// runs late cannot end the write before the echo.
TEST(TermiosPortOnBus, WriteEndsWithItsEchoWaiting) {
  civsim::PtyBusServer server(platform::PtyPair(), 9600);
  server.with_bus([](sim::Bus& bus) { bus.add_radio(0x10); });
  server.start();
  std::string error;
  auto port = platform::TermiosSerialPort::open(server.slave_path(), 9600, error);
  ASSERT_TRUE(port) << error;
  port->set_echo_grace(std::chrono::seconds(10));
  const civ::Bytes query = testing_support::hex("FE FE 10 E0 03 FD 0D");
  for (int i = 0; i < 3; ++i) {
    port->discard();
    ASSERT_TRUE(port->write(query));
    EXPECT_GE(port->waiting(), query.size()) << "the echo had not come back when the write ended";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  server.stop();
}
