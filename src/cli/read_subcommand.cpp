// The read subcommand: a radio's memory channels to a channel list.

#include "cli/radio_target.h"
#include "cli/read_command.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"
#include "exchange/format.h"

namespace cli {
namespace {

// Registers the read subcommand's options and, when run, passes them on to read_command.
class ReadSubcommand : public Subcommand {
 public:
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand("read", "a radio's memory channels to a channel list");
    // The default with_model is true, so read has -m, and -s and -c fall back to the model's
    // values.
    add_radio_options(*command_, read_options_.radio);
    command_
        ->add_option("--channels", read_options_.channels,
                     "the channels to read, A-B or N (default: all the model has)")
        ->option_text("A-B");
    command_->add_option("-o,--output", read_options_.output, "the file to write (default: - )")
        ->option_text("FILE");
    add_format_option(*command_, "--to", read_to_, output_format_help("the output"));
    add_verbosity_flags(*command_, quiet_, verbose_);
    // The footer begins with the shared radio text and then adds notes specific to read.
    command_->footer(
        radio_footer() +
        "\n"
        "Every frequency digit the radio sends is kept in CSV files; a data file keeps 10 Hz.\n"
        "The output is written only when every channel was read.\n"
        "\n"
        "Example:\n"
        "  tarnwell read -m IC-275 -r /dev/ttyUSB0 -s 9600 -o IC-275.DAT");
  }

  int run(SubcommandDevices& devices, const SubcommandDefaults& defaults) override {
    // Settings fill only what the command line left empty; this runs at run time because the
    // options are parsed by then.
    fill_from_settings(read_options_.radio, defaults.radio);
    // The --to name becomes a format here; output_format_for in read_command then combines it with
    // the output file.
    read_options_.to = exchange::format_named(read_to_);
    // Turns the -q and -v flags into one Verbosity value.
    read_options_.verbosity = verbosity(quiet_, verbose_);
    return read_command(devices, read_options_);
  }

 private:
  ReadOptions read_options_;
  std::string read_to_;
  bool quiet_ = false;
  bool verbose_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> read_subcommand() {
  return std::make_unique<ReadSubcommand>();
}

}  // namespace cli
