// tarnwell read and probe on a line flooded with FE bytes at the full line rate, in virtual time:
// the exchange's deadlines hold whatever arrives, and a stop signal ends the command at once.

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "cli/subcommand_devices.h"
#include "cli/subcommands.h"
#include "sim/memory_path_files.h"
#include "sim/virtual_clock.h"

namespace cli {
namespace {

using sim::kSecond;

constexpr int kBaud = 9600;
constexpr sim::Nanos kByteNanos = 10 * kSecond / kBaud;

// A port whose line carries FE back to back, at the line rate, for ever: every byte time that
// passes brings one more (up to the receive buffer's limit), whatever the program sends, so a
// wait for arrival never waits.
class FloodedPort : public civ::SerialPort {
 public:
  explicit FloodedPort(sim::VirtualClock& clock) : clock_(clock), filled_to_(clock.now()) {}

  // Every look finds bytes waiting: the flood comes faster than the program takes it, as on a
  // real port where a byte has arrived by the time the program looks again.
  std::size_t waiting() override {
    fill();
    if (buffer_.empty()) {
      clock_.advance_by(kByteNanos);
      fill();
    }
    return buffer_.size();
  }
  civ::Bytes read(std::size_t n) override {
    fill();
    civ::Bytes taken = buffer_.substr(0, n);
    buffer_.erase(0, taken.size());
    return taken;
  }
  bool write(const civ::Bytes& bytes) override {
    clock_.advance_by(static_cast<sim::Nanos>(bytes.size()) * kByteNanos);
    return true;
  }
  void discard() override {
    fill();
    buffer_.clear();
  }
  bool take_arrival_notice() override { return waiting() > 0; }
  std::int64_t now_nanos() override { return clock_.now(); }
  bool wait_for_arrival(std::int64_t) override { return waiting() > 0; }

 private:
  void fill() {
    sim::Nanos bytes = (clock_.now() - filled_to_) / kByteNanos;
    filled_to_ += bytes * kByteNanos;
    std::size_t room = civ::kReceiveBufferLimit - buffer_.size();
    buffer_.append(std::min<std::size_t>(room, static_cast<std::size_t>(bytes)), '\xFE');
  }

  sim::VirtualClock& clock_;
  sim::Nanos filled_to_;
  civ::Bytes buffer_;
};

class FloodedPorts : public RadioPorts {
 public:
  explicit FloodedPorts(sim::VirtualClock& clock) : clock_(clock) {}
  std::unique_ptr<civ::SerialPort> open(const std::string&, int, std::string&) override {
    return std::make_unique<FloodedPort>(clock_);
  }
  std::unique_ptr<civ::SerialPort> open_simulated(int, std::string&) override {
    return std::make_unique<FloodedPort>(clock_);
  }

 private:
  sim::VirtualClock& clock_;
};

struct FloodedRun {
  int status = 0;
  sim::Nanos ended = 0;
  std::string err;
};

// Runs the command on the flooded line; a stop signal comes at `stop_at` when that is set.
FloodedRun run_flooded(const std::vector<std::string>& arguments, sim::Nanos stop_at = -1) {
  sim::VirtualClock clock;
  // A command that never ends fails the test instead of hanging it.
  clock.set_horizon(600 * kSecond);
  FloodedPorts ports(clock);
  sim::MemoryPathFiles files;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  app::CommandLineParser parser;
  Subcommands subcommands(parser.parser());
  app::CommandLineParse parse = parser.parse(arguments);
  EXPECT_TRUE(parse.ok) << parse.error;
  SubcommandDevices devices{files, in, out, err};
  devices.ports = &ports;
  devices.stop_signal = [&] { return stop_at >= 0 && clock.now() >= stop_at ? SIGINT : 0; };
  devices.backup_directory = "/home/ham/.local/state/tarnwell/backups";
  FloodedRun run;
  run.status = subcommands.run(devices);
  run.ended = clock.now();
  run.err = err.str();
  return run;
}

// The radio subcommands that listen on the line, each as a script runs it.
struct Command {
  const char* name;
  std::vector<std::string> arguments;
};
const Command kCommands[] = {
    {"read",
     {"read", "-q", "-m", "IC-275", "-r", "/dev/ttyUSB0", "-s", "9600", "--channels", "1-3", "-o",
      "out.csv"}},
    {"probe", {"probe", "-q", "-r", "/dev/ttyUSB0", "-s", "9600"}},
};

TEST(LineFlood, ReadAndProbeGiveUpInBoundedTime) {
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    FloodedRun run = run_flooded(command.arguments);
    EXPECT_EQ(run.status, kFailed) << run.err;
    EXPECT_LT(run.ended, 60 * kSecond);
  }
}

TEST(LineFlood, AStopSignalEndsTheCommandWithinASecond) {
  for (const Command& command : kCommands) {
    for (sim::Nanos stop_at : {kSecond / 3, kSecond + kSecond / 7}) {
      SCOPED_TRACE(std::string(command.name) + ", stop at " + std::to_string(stop_at) + " ns");
      FloodedRun run = run_flooded(command.arguments, stop_at);
      EXPECT_EQ(run.status, stopped_status(SIGINT)) << run.err;
      EXPECT_LT(run.ended - stop_at, kSecond);
    }
  }
}

}  // namespace
}  // namespace cli
