#pragma once
// The whole program in virtual time: the scripted terminal, a temporary directory, the simulated
// bus with its radios, and the Program on them.  Tests type a session, run it, and read the
// frames on the wire, the screens and the files.

#include <string>
#include <vector>

#include "app/program.h"
#include "platform/disk_files.h"
#include "sim/bus.h"
#include "sim/faulty_files.h"
#include "sim/line_log.h"
#include "sim/memory_devices.h"
#include "sim/radio.h"
#include "sim/virtual_serial_port.h"
#include "support/snapshot_console.h"
#include "support/temp_directory.h"

namespace testing_support {

// COM1 and COM2 both lead to the simulated bus, at the chosen speed.
class VirtualPorts : public civ::SerialPortOpener {
 public:
  VirtualPorts(sim::Bus& bus, sim::VirtualClock& clock) : bus_(bus), clock_(clock) {}
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override {
    opened.push_back(civ::port_open_text(settings));
    if (!fail_with.empty()) {
      error = fail_with;
      return nullptr;
    }
    bus_.set_baud(settings.speed);
    return std::make_unique<sim::VirtualSerialPort>(bus_, clock_);
  }
  std::vector<std::string> opened;  // the port open text of every open
  std::string fail_with;

 private:
  sim::Bus& bus_;
  sim::VirtualClock& clock_;
};

struct ProgramWorld {
  ProgramWorld() = default;
  // A second instance of the program whose files are those of another world's directory.
  explicit ProgramWorld(const std::string& shared_directory) : files{shared_directory} {}

  sim::VirtualClock clock;
  SnapshotTerminal terminal{clock};
  TempDirectory directory;
  platform::DiskFiles files{directory.path()};
  // The program's files: the directory, with failures on demand (none unless a test sets one).
  sim::FaultyFiles faulty_files{files};
  sim::MemoryPrinter printer;
  sim::FixedJoystick joystick;
  sim::Bus bus{clock, 9600};
  VirtualPorts ports{bus, clock};
  app::Program program{{terminal, clock, faulty_files, printer, joystick, ports}};

  // The answers that take a newcomer from the banner to the data file prompt: a model, the default
  // port (COM2 9600) and the default pacing delay.
  void start_with_model(const std::string& model) {
    terminal.type_line(model);
    terminal.type_line("");
    terminal.type_line("");
  }

  // Every frame the program wrote, as hex ("FE FE 10 E0 03 FD 0D").
  std::vector<std::string> frames() const {
    std::vector<std::string> hex;
    for (const sim::WrittenFrame& frame : bus.log().frames_sent_by("controller")) {
      hex.push_back(sim::hex_text(frame.bytes));
    }
    return hex;
  }
  std::vector<sim::WrittenFrame> written() const { return bus.log().frames_sent_by("controller"); }

  // Row r of the screen as it stood when the program first waited for a key with `text` somewhere
  // on the screen; empty when that never happened.
  std::vector<std::string> screen_when(const std::string& text) const {
    for (const auto& rows : terminal.snapshots) {
      for (const std::string& row : rows) {
        if (row.find(text) != std::string::npos) return rows;
      }
    }
    return {};
  }
  std::string row(int r) { return terminal.screen().row_trimmed(r); }
};

}  // namespace testing_support
