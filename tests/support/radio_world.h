#pragma once
// The radio subcommands run whole in virtual time: the program's parser and subcommands, files in
// memory, and the simulated bus, whose every port the subcommand opens is a new station on it.
// A stop signal can be set to come once the controller has sent a number of frames (Ctrl-C in
// the middle of a transfer), and the adapter can be unplugged likewise.

#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/exit_status.h"
#include "cli/subcommand_devices.h"
#include "cli/subcommands.h"
#include "sim/bus.h"
#include "sim/memory_path_files.h"
#include "sim/radio.h"
#include "sim/virtual_clock.h"
#include "sim/virtual_serial_port.h"

namespace testing_support {

// The device name the tests give with -r.
inline constexpr const char* kBusDevice = "/dev/ttyBUS";

class BusPorts : public cli::RadioPorts {
 public:
  BusPorts(sim::Bus& bus, sim::VirtualClock& clock) : bus_(bus), clock_(clock) {}
  std::unique_ptr<civ::SerialPort> open(const std::string& device, int speed,
                                        std::string& error) override {
    if (device != kBusDevice) {
      error = "cannot open " + device + ": No such file or directory";
      return nullptr;
    }
    return open_simulated(speed, error);
  }
  std::unique_ptr<civ::SerialPort> open_simulated(int speed, std::string&) override {
    bus_.set_baud(speed);
    ++opened;
    auto port = std::make_unique<sim::VirtualSerialPort>(bus_, clock_);
    last_opened = port.get();
    return port;
  }
  int opened = 0;
  sim::VirtualSerialPort* last_opened = nullptr;  // owned by the subcommand while it runs

 private:
  sim::Bus& bus_;
  sim::VirtualClock& clock_;
};

struct RadioWorld {
  RadioWorld() {
    // Counts the controller's frames as they end on the line, for a stop in the middle.
    bus.add_monitor([this](const sim::HeardByte& heard) {
      if (heard.value == 0xFD && !heard.senders.empty() &&
          bus.station_name(heard.senders.front().first) == sim::kControllerStation) {
        ++frames_sent;
        if (unplug_after_frames >= 0 && frames_sent >= unplug_after_frames &&
            ports.last_opened != nullptr) {
          ports.last_opened->set_unplugged(true);
        }
      }
    });
  }

  int run(const std::vector<std::string>& arguments, const std::string& input = "") {
    out.str("");
    err.str("");
    app::CommandLineParser parser;
    cli::Subcommands subcommands(parser.parser());
    subcommands.set_defaults({radio_defaults, {}});
    app::CommandLineParse parse = parser.parse(arguments);
    if (!parse.ok) {
      err << parse.error << '\n';
      return cli::kBadUsage;
    }
    in.str(input);
    cli::SubcommandDevices devices{files, in, out, err};
    devices.ports = &ports;
    devices.stop_signal = [this] {
      return stop_after_frames >= 0 && frames_sent >= stop_after_frames ? stop_signal : 0;
    };
    devices.backup_directory = "/home/ham/.local/state/tarnwell/backups";
    devices.timestamp = [] { return std::string("20261213-061500"); };
    int status = subcommands.run(devices);
    ports.last_opened = nullptr;  // the subcommand's ports are closed now
    return status;
  }

  // The backup files written so far.
  std::vector<std::string> backups() const {
    std::vector<std::string> paths;
    for (const auto& [path, content] : files.files) {
      if (path.rfind("/home/ham/.local/state/tarnwell/backups/", 0) == 0) paths.push_back(path);
    }
    return paths;
  }

  sim::VirtualClock clock;
  sim::Bus bus{clock, 9600};
  sim::MemoryPathFiles files;
  BusPorts ports{bus, clock};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cli::RadioOptions radio_defaults;  // as the settings file gives them
  int frames_sent = 0;
  int stop_after_frames = -1;
  int stop_signal = SIGINT;
  int unplug_after_frames = -1;
};

// How many frames of this command (and, given one, sub-command) the program sent.
inline int frames_of(const RadioWorld& world, std::uint8_t command, int sub_command = -1) {
  int count = 0;
  for (const sim::WrittenFrame& frame : world.bus.log().frames_sent_by(sim::kControllerStation)) {
    if (frame.bytes.size() <= 4 || static_cast<std::uint8_t>(frame.bytes[4]) != command) continue;
    if (sub_command < 0 ||
        (frame.bytes.size() > 5 && static_cast<std::uint8_t>(frame.bytes[5]) == sub_command))
      ++count;
  }
  return count;
}

}  // namespace testing_support
