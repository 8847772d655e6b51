#include "cli/subcommands.h"

#include "cli/exit_status.h"
#include "cli/radio_choice.h"

namespace cli {

namespace {

const std::vector<std::string> kFormatNames = {"dat", "chirp", "rigmem"};

CLI::Option* add_format_option(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& what) {
  return command.add_option(name, value, what)
      ->option_text("FORMAT")
      ->check(CLI::IsMember(kFormatNames));
}

}  // namespace

Subcommands::Subcommands(CLI::App& parser) {
  convert_ = parser.add_subcommand("convert", "a channel list from one format to another");
  convert_->add_option("IN", convert_options_.input, "the channel list to read")->required();
  convert_->add_option("OUT", convert_options_.output, "the file to write")->required();
  add_format_option(*convert_, "--from", from_,
                    "IN's format (default: .DAT is dat, else the CSV's first line tells)");
  add_format_option(*convert_, "--to", to_, "OUT's format (default: .DAT is dat, .csv chirp)");
  convert_->add_flag("--strict", convert_options_.strict,
                     "fail and write nothing when anything would be reported");
  convert_
      ->add_option("-m,--model", model_,
                   "also report the channels this radio cannot hold (a name such as IC-275, "
                   "or Hamlib's model number)")
      ->option_text("MODEL");
  convert_->footer(
      "Formats: dat (the program's .DAT data file), chirp (CHIRP's generic CSV), rigmem\n"
      "(Hamlib's rigmem CSV).  What OUT cannot hold is reported on standard error, one line\n"
      "per row and field; OUT is replaced only when the command succeeds.  - is standard\n"
      "input or output.\n"
      "\n"
      "Example:\n"
      "  tarnwell convert IC-275.DAT repeaters.csv\n"
      "  tarnwell convert --model IC-275 repeaters.csv IC-275.DAT");

  show_ = parser.add_subcommand("show", "a channel list as the listing screen shows it");
  show_->add_option("FILE", show_options_.file, "the channel list (- is standard input)")
      ->required();
  add_format_option(*show_, "--from", show_from_,
                    "FILE's format (default: .DAT is dat, else the CSV's first line tells)");
  show_->footer(
      "One line per channel on standard output: channel, mode, frequency in MHz, comment.\n"
      "\n"
      "Example:\n"
      "  tarnwell show repeaters.csv");

  diff_ = parser.add_subcommand("diff", "two channel lists compared channel by channel");
  diff_->add_option("A", diff_options_.first, "the first channel list")->required();
  diff_->add_option("B", diff_options_.second, "the second channel list")->required();
  diff_->footer(
      "One line per channel that differs: the channel number, then both sides.  Exit status 0\n"
      "when A and B hold the same channels, 1 when they differ, 2 when a file cannot be read.\n"
      "\n"
      "Example:\n"
      "  tarnwell diff IC-275.DAT repeaters.csv");
  parser.footer(
      "Without a subcommand Tarnwell is the menu program.  The subcommands work on channel\n"
      "lists without the menus; tarnwell SUBCOMMAND --help tells more.\n"
      "\n"
      "Examples:\n"
      "  tarnwell convert IC-275.DAT repeaters.csv   a data file as CHIRP CSV\n"
      "  tarnwell show repeaters.csv                 the channels, one per line\n"
      "  tarnwell diff IC-275.DAT repeaters.csv      the channels that differ");
}

bool Subcommands::chosen() const {
  return convert_->parsed() || show_->parsed() || diff_->parsed();
}

int Subcommands::run(Devices& devices) {
  if (convert_->parsed()) {
    convert_options_.from = exchange::format_named(from_);
    convert_options_.to = exchange::format_named(to_);
    if (!model_.empty()) {
      convert_options_.model = find_radio(model_);
      if (!convert_options_.model) {
        devices.err << "tarnwell: unknown model '" << model_ << "': give one of " << radio_names()
                    << ", or Hamlib's model number for it\n";
        return kBadUsage;
      }
    }
    return convert_command(devices, convert_options_);
  }
  if (show_->parsed()) {
    show_options_.from = exchange::format_named(show_from_);
    return show_command(devices, show_options_);
  }
  if (diff_->parsed()) return diff_command(devices, diff_options_);
  return kBadUsage;
}

}  // namespace cli
