// The write subcommand: a channel list into a radio's memory channels.

#include "cli/radio_target.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"
#include "cli/write_command.h"
#include "exchange/format.h"

namespace cli {
namespace {

// Holds the parsed options between add_to and run: the parser writes into these members while it
// parses, so run must come after parsing and the object must outlive the parser's use of them.
class WriteSubcommand : public Subcommand {
 public:
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand("write", "a channel list into a radio's memory channels");
    add_radio_options(*command_, write_options_.radio);
    // FILE is bound to write_options_.file and is required, so parsing fails without it.
    command_->add_option("FILE", write_options_.file, "the channel list (- is standard input)")
        ->required();
    command_
        ->add_option("--channels", write_options_.channels,
                     "write this range, A-B or N, and clear its channels FILE leaves empty")
        ->option_text("A-B");
    // The --from name is kept as text in write_from_ and is only turned into a format in run, by
    // exchange::format_named.
    add_format_option(*command_, "--from", write_from_, input_format_help("FILE"));
    command_->add_flag("--dry-run", write_options_.dry_run,
                       "print the channels that would change, be refused or be skipped, and why; "
                       "write nothing (status 1 when any would)");
    command_->add_flag("--all", write_options_.all, "write every channel, changed or not");
    command_->add_flag("--no-verify", write_options_.no_verify,
                       "do not read the written channels back");
    command_->add_flag("--no-backup", write_options_.no_backup,
                       "do not save what the radio held first");
    add_verbosity_flags(*command_, quiet_, verbose_);
    // The footer joins the shared radio text with this write-specific description and examples,
    // and is shown with the subcommand's help.
    command_->footer(
        radio_footer() +
        "\n"
        "First the channels to be written are read and saved under\n"
        "$XDG_STATE_HOME/tarnwell/backups (~/.local/state/tarnwell/backups), with those that\n"
        "were empty; then the channels whose mode, frequency or shift differ are written, and\n"
        "each is read back.  A channel's shift is sent explicitly (simplex when FILE gives\n"
        "none, left as the radio has it when FILE marks it ?); a radio that cannot report its\n"
        "shift gets every such channel written.  A channel the radio refuses (NG) is reported\n"
        "and the status is 1.  Writing a backup back restores the channels it covers, clearing\n"
        "those that were empty.  Afterwards the radio is back in VFO mode on what it showed.\n"
        "\n"
        "Examples:\n"
        "  tarnwell write -m IC-275 -r /dev/ttyUSB0 repeaters.csv\n"
        "  tarnwell write -m IC-275 -r /dev/ttyUSB0 --dry-run IC-275.DAT");
  }

  // Completes the radio options from the defaults, converts the --from name and the two verbosity
  // flags into write_options_, then returns whatever write_command returns.
  int run(SubcommandDevices& devices, const SubcommandDefaults& defaults) override {
    fill_from_settings(write_options_.radio, defaults.radio);
    write_options_.from = exchange::format_named(write_from_);
    write_options_.verbosity = verbosity(quiet_, verbose_);
    return write_command(devices, write_options_);
  }

 private:
  WriteOptions write_options_;
  std::string write_from_;
  // quiet_ and verbose_ are set by the verbosity flags and only become one setting when run calls
  // verbosity().
  bool quiet_ = false;
  bool verbose_ = false;
};

}  // namespace

// Each call gives a new WriteSubcommand with its own empty options.
std::unique_ptr<Subcommand> write_subcommand() {
  return std::make_unique<WriteSubcommand>();
}

}  // namespace cli
