// The probe subcommand: which radios answer on a bus, at which address and rate.

#include "cli/probe_command.h"
#include "cli/radio_target.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"

namespace cli {
namespace {

class ProbeSubcommand : public Subcommand {
 public:
  void add_to(CLI::App& parser) override {
    command_ =
        parser.add_subcommand("probe", "which radios answer on a bus, at which address and rate");
    add_radio_options(*command_, probe_options_.radio, false);
    add_verbosity_flags(*command_, quiet_, verbose_);
    command_->footer(
        "Asks every address of the radio table (and -c) once at each rate (1200 and 9600, or -s),\n"
        "and prints one line for each radio that answers: model, address, rate, frequency, mode.\n"
        "Exit status 1 when none answers.\n"
        "\n"
        "Example:\n"
        "  tarnwell probe -r /dev/ttyUSB0");
  }

  int run(SubcommandDevices& devices, const SubcommandDefaults& defaults) override {
    if (probe_options_.radio.device.empty() && !defaults.radio.device.empty()) {
      probe_options_.radio.device = defaults.radio.device;
      probe_options_.radio.origin.path = defaults.radio.origin.path;
      probe_options_.radio.origin.device = true;
    }
    probe_options_.verbosity = verbosity(quiet_, verbose_);
    return probe_command(devices, probe_options_);
  }

 private:
  ProbeOptions probe_options_;
  bool quiet_ = false;
  bool verbose_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> probe_subcommand() {
  return std::make_unique<ProbeSubcommand>();
}

}  // namespace cli
