// The serve subcommand: one radio shared over Hamlib's network protocol.

#include "cli/radio_target.h"
#include "cli/serve_command.h"
#include "cli/subcommand.h"
#include "cli/subcommand_options.h"
#include "text/text.h"

namespace cli {
namespace {

// Registers "serve" and turns the parse into ServeOptions. Port and address are kept as optionals
// so run can tell whether the command line gave them. Only when it did not does run fall back to
// the settings file's [serve] table, and then to 4532 and 127.0.0.1.
class ServeSubcommand : public Subcommand {
 public:
  void add_to(CLI::App& parser) override {
    command_ = parser.add_subcommand(
        "serve", "share a radio with WSJT-X, fldigi, gpredict and loggers (Hamlib NET rigctl)");
    add_radio_options(*command_, options_.radio);
    // CLI11 checks the range during the parse, so a port such as 70000 is refused as bad usage
    // before run is reached.
    command_->add_option("-t,--port", port_, "the TCP port to listen on (default: 4532)")
        ->option_text("PORT")
        ->check(CLI::Range(0, 65535));
    command_
        ->add_option("-T,--listen-addr", address_,
                     "the address to listen on (default: 127.0.0.1, this machine only)")
        ->option_text("ADDRESS");
    command_->add_flag("--read-only", options_.read_only,
                       "refuse every command that would change the radio");
    command_
        ->add_option("--ptt", options_.ptt,
                     "how T 1 keys the transmitter: civ (the radio's command), rts or dtr (a "
                     "modem line of the radio's serial port), none (default: civ where the radio "
                     "has the command, else none)")
        ->option_text("LINE");
    command_
        ->add_option("--tx-limit", options_.transmit_limit_seconds,
                     "release a transmitter keyed longer than this (default: 180)")
        ->option_text("SECONDS")
        ->check(CLI::Range(1, 3600));
    add_verbosity_flags(*command_, quiet_, options_.verbose);
    command_->footer(
        text::wrap_words(
            std::string(kRadioOptionsHelp) +
                "  Programs reach the radio as Hamlib's model 2, \"NET rigctl\", at "
                "127.0.0.1:4532; every request goes to the radio one at a time.  The protocol has "
                "no authentication: -T with another address lets anyone who reaches it tune and "
                "key the radio.  A [serve] table in the settings file may give port and address.  "
                "Runs until Ctrl-C or SIGTERM: exit status 130 or 143; 1 when the radio or the "
                "port cannot be had, 2 bad usage.",
            kHelpWidth) +
        "\n"
        "\n"
        "Example:\n"
        "  tarnwell serve -m IC-275 -r /dev/ttyUSB0 -s 9600\n"
        "  rigctl -m 2 -r 127.0.0.1:4532 f");
  }

  // Order of precedence for the port: -t 5000 gives 5000; no -t with a [serve] port of 7000 gives
  // 7000; neither gives 4532. The address is chosen the same way.
  int run(SubcommandDevices& devices, const SubcommandDefaults& defaults) override {
    // Hands fill_from_settings the radio the settings file names, before the options go to
    // serve_command.
    fill_from_settings(options_.radio, defaults.radio);
    options_.port = port_.value_or(defaults.serve.port.value_or(4532));
    options_.address = address_.value_or(defaults.serve.address.value_or("127.0.0.1"));
    return serve_command(devices, options_);
  }

 private:
  ServeOptions options_;
  std::optional<int> port_;
  std::optional<std::string> address_;
  bool quiet_ = false;
};

}  // namespace

// Maker listed in subcommands.cpp's TARNWELL_SUBCOMMANDS, which creates one instance of it.
std::unique_ptr<Subcommand> serve_subcommand() {
  return std::make_unique<ServeSubcommand>();
}

}  // namespace cli
