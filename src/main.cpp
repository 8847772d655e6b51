// Tarnwell: the program's entry.  Reads the command line; runs a subcommand on the real files and
// the standard streams, or chooses the real or simulated devices and runs the menu program on
// them.

#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/startup_dialogues.h"
#include "cli/subcommands.h"
#include "net/network_ports.h"
#include "platform/descriptor_output.h"
#include "platform/disk_files.h"
#include "platform/disk_path_files.h"
#include "platform/linux_joystick.h"
#include "platform/ncurses_terminal.h"
#include "platform/printers.h"
#include "platform/steady_clock.h"
#include "platform/stop_signals.h"
#include "platform/stoppable_reading.h"
#include "platform/termios_port.h"
#include "platform/text_file_reader.h"
#include "sim/simulated_ports.h"

namespace {

// The serial ports of the radio subcommands: a device path to termios, a network address to the
// network opener, and the simulated bus of --simulate (made on first use, kept while ports live).
class CommandLinePorts : public cli::RadioPorts {
 public:
  std::unique_ptr<civ::SerialPort> open(const std::string& device, int speed,
                                        std::string& error) override {
    platform::TermiosPortOpener local(device, device);
    net::AddressPortOpener opener(device, device, local);
    return opener.open(port_settings(speed), error);
  }
  std::unique_ptr<civ::SerialPort> open_simulated(int speed, std::string& error) override {
    if (!simulated_) simulated_ = std::make_unique<sim::SimulatedPorts>();
    return simulated_->open(port_settings(speed), error);
  }

 private:
  static civ::LinkSettings port_settings(int speed) {
    civ::LinkSettings settings;
    settings.port_number = 1;
    settings.speed = speed;
    return settings;
  }
  std::unique_ptr<sim::SimulatedPorts> simulated_;
};

// The menus' serial ports: a device that the settings file put behind COM1 or COM2 is named as
// the file's when it cannot be opened, so that the user mends the file.
class SettingsNamedPorts : public civ::SerialPortOpener {
 public:
  // notes[0] and notes[1]: what to add to a failure of COM1 and COM2; empty for none.
  SettingsNamedPorts(civ::SerialPortOpener& inner, std::array<std::string, 2> notes)
      : inner_(inner), notes_(std::move(notes)) {}
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override {
    std::unique_ptr<civ::SerialPort> port = inner_.open(settings, error);
    if (!port && (settings.port_number == 1 || settings.port_number == 2)) {
      error += notes_[static_cast<std::size_t>(settings.port_number - 1)];
    }
    return port;
  }

 private:
  civ::SerialPortOpener& inner_;
  std::array<std::string, 2> notes_;
};

// $XDG_STATE_HOME/tarnwell/backups, or ~/.local/state/tarnwell/backups; empty without either.
std::string backup_directory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tarnwell/backups";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.local/state/tarnwell/backups";
  return {};
}

std::string local_timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Over a file-size limit (ulimit -f) a write then fails with EFBIG and is reported like any
  // failed save, instead of the signal ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  app::CommandLineParser parser;
  cli::Subcommands subcommands(parser.parser());
  app::CommandLineParse parse = parser.parse(arguments);
  if (!parse.ok) {
    // One line: what is wrong and where the help is, not the whole help.
    std::fprintf(stderr, "tarnwell: %s; %s\n", parse.error.c_str(), parse.help_hint.c_str());
    return 2;
  }
  const app::CommandLine& options = parse.options;
  if (options.help) {
    std::printf("%s", parse.usage.c_str());
    return 0;
  }
  if (options.version) {
    // The banner's revision, and the release the package carries.
    std::printf("%s, release %s\n", std::string(app::kRevision).c_str(), TARNWELL_RELEASE);
    return 0;
  }
  // The settings file, for the menus and the subcommands: a file that cannot be used stops the
  // program before anything starts.
  platform::DiskTextFileReader settings_reader;
  app::SettingsRead settings_read =
      app::load_settings(settings_reader, {options.config_file, options.no_config},
                         std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  for (const std::string& warning : settings_read.warnings) {
    std::fprintf(stderr, "tarnwell: %s\n", warning.c_str());
  }
  if (!settings_read.ok) {
    std::fprintf(stderr, "tarnwell: %s\n", settings_read.error.c_str());
    return 2;
  }
  const app::Settings settings = app::merge_settings(settings_read.settings, options.given);
  // The file the settings came from, for the messages that name a value of it.
  const std::string settings_path = options.config_file.value_or(
      app::default_settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  if (subcommands.chosen()) {
    try {
      platform::StopSignals stop_signals;
      auto stop_signal = [&] { return stop_signals.requested(); };
      platform::DiskPathFiles files(stop_signal);
      CommandLinePorts ports;
      // Standard input that a stop signal ends; standard output that tells why it failed.
      platform::StoppableInputBuffer input_buffer(STDIN_FILENO, stop_signal);
      std::istream input(&input_buffer);
      platform::DescriptorOutputBuffer output_buffer(STDOUT_FILENO);
      std::ostream output(&output_buffer);
      cli::SubcommandDevices devices{files, input, output, std::cerr};
      devices.out_failure = [&] { return output_buffer.failure(); };
      devices.ports = &ports;
      devices.stop_signal = stop_signal;
      devices.err_is_terminal = ::isatty(STDERR_FILENO) == 1;
      devices.backup_directory = backup_directory();
      devices.timestamp = local_timestamp;
      cli::SubcommandDefaults defaults;
      defaults.radio.model = settings.radio.model.value_or("");
      defaults.radio.device = settings.radio.device.value_or("");
      defaults.radio.speed = settings.radio.speed.value_or(0);
      if (settings.radio.address) defaults.radio.address = std::to_string(*settings.radio.address);
      defaults.radio.origin.path = settings_path;
      defaults.serve.port = settings.serve.port;
      defaults.serve.address = settings.serve.address;
      subcommands.set_defaults(defaults);
      return subcommands.run(devices);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tarnwell: stopped: %s\n", error.what());
      return 1;
    }
  }
  try {
    platform::NcursesTerminal terminal;
    platform::SteadyTickClock clock;
    platform::DiskFiles files(".");
    std::unique_ptr<console::Printer> printer;
    if (!settings.printer) {
      printer = std::make_unique<platform::LprPrinter>();
    } else {
      printer = std::make_unique<platform::FilePrinter>(*settings.printer);
    }
    platform::LinuxJoystick joystick;
    std::unique_ptr<civ::SerialPortOpener> ports;
    // Device paths go to termios; "tcp:" and "rfc2217://" addresses to a network serial server.
    const std::string com1 = settings.com1.value_or(options.com1);
    const std::string com2 = settings.com2.value_or(options.com2);
    platform::TermiosPortOpener local_ports(com1, com2);
    if (options.simulate) {
      ports = std::make_unique<sim::SimulatedPorts>();
    } else {
      ports = std::make_unique<net::AddressPortOpener>(com1, com2, local_ports);
    }
    auto file_note = [&](const std::optional<std::string>& given, const std::string& com,
                         const std::optional<std::string>& from_file) {
      if (given || !from_file || options.simulate) return std::string();
      return " (the device of " + com + " from " + settings_path + ")";
    };
    SettingsNamedPorts named_ports(
        *ports, {file_note(options.given.com1, "COM1", settings_read.settings.com1),
                 file_note(options.given.com2, "COM2", settings_read.settings.com2)});
    app::Program program({terminal, clock, files, *printer, joystick, named_ports});
    program.console.set_trace(options.trace);
    int status = program.run();
    terminal.close_leaving_screen();
    if (!program.exit_message.empty())
      std::fprintf(stderr, "tarnwell: %s\n", program.exit_message.c_str());
    return status;
  } catch (const platform::TerminalError& error) {
    std::fprintf(stderr, "tarnwell: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Anything else that ends the run: by now the terminal and the port have been put back.
    std::fprintf(stderr, "tarnwell: stopped: %s\n", error.what());
    return 1;
  }
}
