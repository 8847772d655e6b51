#include "cli/subcommands.h"

#include "cli/exit_status.h"
#include "cli/radio_choice.h"
#include "exchange/format.h"

namespace cli {

namespace {

// The formats' names, from the format table.
std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (const exchange::FormatRow& row : exchange::formats()) names.emplace_back(row.name);
  return names;
}

CLI::Option* add_format_option(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& what) {
  return command.add_option(name, value, what)
      ->option_text("FORMAT")
      ->check(CLI::IsMember(format_names()));
}

void add_verbosity_flags(CLI::App& command, bool& quiet, bool& verbose) {
  command.add_flag("-q,--quiet", quiet, "no progress line");
  command.add_flag("-v,--verbose", verbose, "every frame sent and heard, on standard error");
}

Verbosity verbosity(bool quiet, bool verbose) {
  if (verbose) return Verbosity::kVerbose;
  return quiet ? Verbosity::kQuiet : Verbosity::kNormal;
}

const char* const kRadioFooter =
    "Radio options as Hamlib's rigctl takes them: -m IC-275 (or -m 3004), -r /dev/ttyUSB0,\n"
    "-s 9600, -c 0x10.  A device may also be tcp:HOST:PORT or rfc2217://HOST:PORT.  Progress\n"
    "shows on standard error while it is a terminal.  Exit status 0 done, 1 failed, 2 bad\n"
    "usage, 130 stopped by Ctrl-C (129 by SIGHUP, 131 by SIGQUIT, 143 by SIGTERM).\n";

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
  diff_
      ->add_option("-m,--model", diff_model_,
                   "compare only what this radio holds: mode, frequency, and the shift where it "
                   "has one (not comments)")
      ->option_text("MODEL");
  diff_->footer(
      "One line per channel that differs: the channel number, then both sides.  Exit status 0\n"
      "when A and B hold the same channels, 1 when they differ, 2 when a file cannot be read.\n"
      "\n"
      "Example:\n"
      "  tarnwell diff IC-275.DAT repeaters.csv\n"
      "  tarnwell diff -m IC-275 before.DAT after.DAT   what a write changed in the radio");
  read_ = parser.add_subcommand("read", "a radio's memory channels to a channel list");
  add_radio_options(*read_, read_options_.radio);
  read_
      ->add_option("--channels", read_options_.channels,
                   "the channels to read, A-B or N (default: all the model has)")
      ->option_text("A-B");
  read_->add_option("-o,--output", read_options_.output, "the file to write (default: - )")
      ->option_text("FILE");
  add_format_option(*read_, "--to", read_to_,
                    "the output's format (default: .DAT is dat, .csv chirp)");
  add_verbosity_flags(*read_, quiet_, verbose_);
  read_->footer(
      std::string(kRadioFooter) +
      "\n"
      "Every frequency digit the radio sends is kept in CSV files; a data file keeps 10 Hz.\n"
      "The output is written only when every channel was read.\n"
      "\n"
      "Example:\n"
      "  tarnwell read -m IC-275 -r /dev/ttyUSB0 -s 9600 -o IC-275.DAT");

  write_ = parser.add_subcommand("write", "a channel list into a radio's memory channels");
  add_radio_options(*write_, write_options_.radio);
  write_->add_option("FILE", write_options_.file, "the channel list (- is standard input)")
      ->required();
  write_
      ->add_option("--channels", write_options_.channels,
                   "write this range, A-B or N, and clear its channels FILE leaves empty")
      ->option_text("A-B");
  add_format_option(*write_, "--from", write_from_,
                    "FILE's format (default: .DAT is dat, else the CSV's first line tells)");
  write_->add_flag("--dry-run", write_options_.dry_run,
                   "print the channels that would change, be refused or be skipped, and why; "
                   "write nothing (status 1 when any would)");
  write_->add_flag("--all", write_options_.all, "write every channel, changed or not");
  write_->add_flag("--no-verify", write_options_.no_verify,
                   "do not read the written channels back");
  write_->add_flag("--no-backup", write_options_.no_backup,
                   "do not save what the radio held first");
  add_verbosity_flags(*write_, quiet_, verbose_);
  write_->footer(
      std::string(kRadioFooter) +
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

  probe_ =
      parser.add_subcommand("probe", "which radios answer on a bus, at which address and rate");
  add_radio_options(*probe_, probe_options_.radio, false);
  add_verbosity_flags(*probe_, quiet_, verbose_);
  probe_->footer(
      "Asks every address of the radio table (and -c) once at each rate (1200 and 9600, or -s),\n"
      "and prints one line for each radio that answers: model, address, rate, frequency, mode.\n"
      "Exit status 1 when none answers.\n"
      "\n"
      "Example:\n"
      "  tarnwell probe -r /dev/ttyUSB0");

  parser.footer(
      "Without a subcommand Tarnwell is the menu program.  The subcommands work on channel\n"
      "lists and radios without the menus; tarnwell SUBCOMMAND --help tells more.\n"
      "\n"
      "Examples:\n"
      "  tarnwell convert IC-275.DAT repeaters.csv   a data file as CHIRP CSV\n"
      "  tarnwell show repeaters.csv                 the channels, one per line\n"
      "  tarnwell diff IC-275.DAT repeaters.csv      the channels that differ\n"
      "  tarnwell read -m IC-275 -r /dev/ttyUSB0     a radio's memories as a data file\n"
      "  tarnwell write -m IC-275 -r /dev/ttyUSB0 repeaters.csv\n"
      "                                              a channel list into a radio\n"
      "  tarnwell probe -r /dev/ttyUSB0              the radios that answer");
}

bool Subcommands::chosen() const {
  return convert_->parsed() || show_->parsed() || diff_->parsed() || read_->parsed() ||
         write_->parsed() || probe_->parsed();
}

int Subcommands::run(SubcommandDevices& devices) {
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
  if (diff_->parsed()) {
    if (!diff_model_.empty()) {
      diff_options_.model = find_radio(diff_model_);
      if (!diff_options_.model) {
        devices.err << "tarnwell: unknown model '" << diff_model_ << "': give one of "
                    << radio_names() << ", or Hamlib's model number for it\n";
        return kTrouble;
      }
    }
    return diff_command(devices, diff_options_);
  }
  if (read_->parsed()) {
    fill_from_settings(read_options_.radio, radio_defaults_);
    read_options_.to = exchange::format_named(read_to_);
    read_options_.verbosity = verbosity(quiet_, verbose_);
    return read_command(devices, read_options_);
  }
  if (write_->parsed()) {
    fill_from_settings(write_options_.radio, radio_defaults_);
    write_options_.from = exchange::format_named(write_from_);
    write_options_.verbosity = verbosity(quiet_, verbose_);
    return write_command(devices, write_options_);
  }
  if (probe_->parsed()) {
    if (probe_options_.radio.device.empty() && !radio_defaults_.device.empty()) {
      probe_options_.radio.device = radio_defaults_.device;
      probe_options_.radio.origin.path = radio_defaults_.origin.path;
      probe_options_.radio.origin.device = true;
    }
    probe_options_.verbosity = verbosity(quiet_, verbose_);
    return probe_command(devices, probe_options_);
  }
  return kBadUsage;
}

}  // namespace cli
