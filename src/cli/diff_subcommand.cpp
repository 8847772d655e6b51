// The diff subcommand: two channel lists compared channel by channel.

#include "cli/diff_command.h"
#include "cli/exit_status.h"
#include "cli/radio_choice.h"
#include "cli/subcommand.h"

namespace cli {
namespace {

// Registers diff with the parser and looks up --model by name before handing the two paths to
// diff_command.
class DiffSubcommand : public Subcommand {
 public:
  // A and B are bound straight into diff_options_, while the model name is kept as text and looked
  // up only in run.
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand("diff", "two channel lists compared channel by channel");
    command_->add_option("A", diff_options_.first, "the first channel list")->required();
    command_->add_option("B", diff_options_.second, "the second channel list")->required();
    command_
        ->add_option("-m,--model", diff_model_,
                     "compare only what this radio holds: mode, frequency, and the shift where it "
                     "has one (not comments)")
        ->option_text("MODEL");
    // The footer carries its own line breaks and states the same statuses diff_command returns.
    command_->footer(
        "One line per channel that differs: the channel number, then both sides.  Exit status 0\n"
        "when A and B hold the same channels, 1 when they differ, 2 when a file cannot be read.\n"
        "\n"
        "Example:\n"
        "  tarnwell diff IC-275.DAT repeaters.csv\n"
        "  tarnwell diff -m IC-275 before.DAT after.DAT   what a write changed in the radio");
  }

  // An unknown model ends with kTrouble, the status diff gives for trouble; it has the same value,
  // 2, as kBadUsage.
  int run(SubcommandDevices& devices, const SubcommandDefaults& /*defaults*/) override {
    if (!diff_model_.empty()) {
      diff_options_.model = find_radio(diff_model_);
      if (!diff_options_.model) {
        devices.err << "tarnwell: " << unknown_model(diff_model_) << '\n';
        return kTrouble;
      }
    }
    return diff_command(devices, diff_options_);
  }

 private:
  DiffOptions diff_options_;
  // Stays empty when -m is not given; diff_options_.model is then null and everything is compared.
  std::string diff_model_;
};

}  // namespace

std::unique_ptr<Subcommand> diff_subcommand() {
  return std::make_unique<DiffSubcommand>();
}

}  // namespace cli
