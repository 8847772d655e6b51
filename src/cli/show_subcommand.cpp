// The show subcommand: a channel list as the listing screen shows it.

#include "cli/show_command.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"
#include "exchange/format.h"

namespace cli {
namespace {

// Keeps --from as a plain name until run, where it becomes the optional format that show_command
// takes.
class ShowSubcommand : public Subcommand {
 public:
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand("show", "a channel list as the listing screen shows it");
    command_->add_option("FILE", show_options_.file, "the channel list (- is standard input)")
        ->required();
    // The allowed values come from the format table through add_format_option, so an unknown name
    // is refused during the parse.
    add_format_option(*command_, "--from", show_from_, input_format_help("FILE"));
    command_->footer(
        "One line per channel on standard output: channel, mode, frequency in MHz, comment.\n"
        "\n"
        "Example:\n"
        "  tarnwell show repeaters.csv");
  }

  int run(SubcommandDevices& devices, const SubcommandDefaults& /*defaults*/) override {
    // The name is converted only here, after the parse, because ShowOptions holds a format rather
    // than a string.
    show_options_.from = exchange::format_named(show_from_);
    return show_command(devices, show_options_);
  }

 private:
  ShowOptions show_options_;
  std::string show_from_;
};

}  // namespace

// Maker listed in subcommands.cpp, where show comes second in the usage.
std::unique_ptr<Subcommand> show_subcommand() {
  return std::make_unique<ShowSubcommand>();
}

}  // namespace cli
