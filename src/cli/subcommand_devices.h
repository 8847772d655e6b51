#pragma once
// What the subcommands are handed: the files, the three standard streams, and for the radio
// subcommands the serial ports, the stop signal and where backups go.

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "console/path_files.h"
#include "port/serial_port.h"

namespace cli {

// Opens the serial device a radio subcommand names: a device path or a network address, or the
// built-in simulated bus.
class RadioPorts {
 public:
  virtual ~RadioPorts() = default;
  // Nothing, with one line saying why in error, when the device cannot be opened.
  virtual std::unique_ptr<civ::SerialPort> open(const std::string& device, int speed,
                                                std::string& error) = 0;
  virtual std::unique_ptr<civ::SerialPort> open_simulated(int speed, std::string& error) = 0;
};

struct SubcommandDevices {
  SubcommandDevices(console::PathFiles& files_, std::istream& in_, std::ostream& out_,
                    std::ostream& err_)
      : files(files_), in(in_), out(out_), err(err_) {}

  console::PathFiles& files;
  std::istream& in;   // read for the file name "-"
  std::ostream& out;  // results, and the file name "-"
  // Why writing to out failed, in the system's words; unset or empty when it cannot tell.
  std::function<std::string()> out_failure;
  std::ostream& err;  // messages and reports
  RadioPorts* ports = nullptr;
  // The signal that asked the program to stop (SIGINT, SIGTERM), or 0.
  std::function<int()> stop_signal;
  // Standard error is a terminal: progress lines are shown there.
  bool err_is_terminal = false;
  // Where write keeps its backups: $XDG_STATE_HOME/tarnwell/backups.
  std::string backup_directory;
  // The local time as YYYYMMDD-HHMMSS, for the backups' names.
  std::function<std::string()> timestamp;
};

}  // namespace cli
