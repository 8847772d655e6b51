// The convert subcommand: a channel list from one format to another.

#include "cli/convert_command.h"
#include "cli/exit_status.h"
#include "cli/radio_choice.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"
#include "exchange/format.h"
#include "text/text.h"

namespace cli {
namespace {

// The formats paragraph is broken into lines of at most this many characters.
constexpr std::size_t kFooterWidth = 86;

// Registers convert with the CLI parser; after parsing, run turns the option texts into
// ConvertOptions and hands off to convert_command.
class ConvertSubcommand : public Subcommand {
 public:
  // The options are bound to members, so the parser fills them after add_to and run reads them
  // afterwards; IN and OUT go straight into convert_options_, while --from, --to and --model are
  // kept as text until run.
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand("convert", "a channel list from one format to another");
    command_->add_option("IN", convert_options_.input, "the channel list to read")->required();
    command_->add_option("OUT", convert_options_.output, "the file to write")->required();
    add_format_option(*command_, "--from", from_, input_format_help("IN"));
    add_format_option(*command_, "--to", to_, output_format_help("OUT"));
    command_->add_flag("--strict", convert_options_.strict,
                       "fail and write nothing when anything would be reported");
    command_
        ->add_option("-m,--model", model_,
                     "also report the channels this radio cannot hold (a name such as IC-275, "
                     "or Hamlib's model number)")
        ->option_text("MODEL");
    // Only the formats paragraph is wrapped to kFooterWidth; the example lines are added after it
    // as they are.
    command_->footer(
        text::wrap_words("Formats: " + exchange::formats_described() +
                             ".  What OUT cannot hold is reported on standard error, one line "
                             "per row and field; OUT is replaced only when the command succeeds.  "
                             "- is standard input or output.",
                         kFooterWidth) +
        "\n"
        "\n"
        "Example:\n"
        "  tarnwell convert IC-275.DAT repeaters.csv\n"
        "  tarnwell convert --model IC-275 repeaters.csv IC-275.DAT");
  }

  int run(SubcommandDevices& devices, const SubcommandDefaults& /*defaults*/) override {
    // The named formats are stored as they come; when either gives nothing, output_format_for and
    // load_list tell the format from the file's name and content.
    convert_options_.from = exchange::format_named(from_);
    convert_options_.to = exchange::format_named(to_);
    // An unknown model name is a usage error (status 2), told before any file is read.
    if (!model_.empty()) {
      convert_options_.model = find_radio(model_);
      if (!convert_options_.model) {
        devices.err << "tarnwell: " << unknown_model(model_) << '\n';
        return kBadUsage;
      }
    }
    return convert_command(devices, convert_options_);
  }

 private:
  ConvertOptions convert_options_;
  // Format names as typed, turned into formats only in run.
  std::string from_;
  std::string to_;
  std::string model_;
};

}  // namespace

std::unique_ptr<Subcommand> convert_subcommand() {
  return std::make_unique<ConvertSubcommand>();
}

}  // namespace cli
