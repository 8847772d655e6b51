/*
 * Builds the program's command-line parser on CLI11 and turns each parse into a CommandLineParse.
 * The constructor binds every option to a field of options_, except --config, which goes to
 * config_file_. parse runs the parser and then copies into options_.given only the options that
 * were actually named. A refused line is traced to the deepest subcommand reached and reported as
 * a one-line reason, that command's usage and a hint for finding its help; a help request counts
 * as a successful parse with options_.help set.
 */
#include "app/command_line.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::string_view kProgramName = "tarnwell";
constexpr std::string_view kDescription =
    "Computer control of classic ICOM radios over the CI-V bus: memory channels,\n"
    "channel data files, direct radio control, two-radio tracking and a software scan.\n"
    "Every setting is asked at each start; the options only map the program onto this machine.";
// Width of the option column in the help text.
constexpr std::size_t kHelpColumn = 22;

// The command the parse got deepest into: a subcommand's refusal comes with its own usage.
const CLI::App& deepest_command(const CLI::App& parser) {
  // Walks down from the top parser, following the first chosen subcommand at each level, until a
  // command has none chosen.
  const CLI::App* command = &parser;
  for (;;) {
    std::vector<CLI::App*> chosen = command->get_subcommands();
    if (chosen.empty()) return *command;
    command = chosen.front();
  }
}

// Where a refused command line finds its help: "try 'tarnwell convert --help'".
std::string help_hint(const CLI::App& command) {
  std::string path;
  // Prepends each name while climbing to the root, so a "convert" subcommand under "tarnwell"
  // gives the path "tarnwell convert".
  for (const CLI::App* at = &command; at != nullptr; at = at->get_parent()) {
    path = at->get_name() + (path.empty() ? "" : " ") + path;
  }
  return "try '" + path + " --help'";
}

// The option a CLI11 message names before its first colon ("--com1: 1 required TEXT missing").
std::string named_option(const std::string& message) {
  // A message with no colon has find return npos, and substr then keeps the whole message.
  return message.substr(0, message.find(':'));
}

// One line that says why the command line was refused, in the program's words where CLI11's
// words name no argument.
std::string refusal_reason(const CLI::ParseError& error, const CLI::App& command) {
  std::string message = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    std::vector<std::string> extras = command.remaining();
    if (!extras.empty()) {
      const std::string& extra = extras.front();
      // A leftover such as "-x" or "--foo" is called an unknown option; a lone "-" is too short
      // for that and is called an unexpected argument.
      if (extra.size() > 1 && extra[0] == '-') return "unknown option '" + extra + "'";
      return "unexpected argument '" + extra + "'";
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (message.find("required") != std::string::npos &&
        message.find("missing") != std::string::npos) {
      return "option '" + named_option(message) + "' needs a value";
    }
    if (message.find("flag override") != std::string::npos) {
      // Takes the text before the first space as the option's bare name and puts "--" in front of
      // it.
      return "option '--" + message.substr(0, message.find(' ')) + "' takes no value";
    }
  }
  // Line breaks are removed so that the reason always fits on one line.
  message.erase(std::remove(message.begin(), message.end(), '\n'), message.end());
  return message;
}

// Help that opens with the usage line, as command-line tools do, and names the program before a
// subcommand's name.
class UsageFirstFormatter : public CLI::Formatter {
 public:
  // The description is emptied here so that make_usage can print it after the usage line instead
  // of before it.
  std::string make_description(const CLI::App*) const override { return ""; }
  std::string make_usage(const CLI::App* command, std::string name) const override {
    // A subcommand's usage then reads "tarnwell convert ..." rather than just "convert ...".
    if (command->get_parent() != nullptr) name = command->get_parent()->get_name() + " " + name;
    return CLI::Formatter::make_usage(command, name) + "\n" +
           CLI::Formatter::make_description(command);
  }
};

}  // namespace

CommandLineParser::CommandLineParser()
    : parser_(std::string(kDescription), std::string(kProgramName)) {
  auto formatter = std::make_shared<UsageFirstFormatter>();
  formatter->column_width(kHelpColumn);
  parser_.formatter(formatter);
  parser_.set_help_flag("-h,--help", "show this help and exit");
  // With override disabled, a value such as "--version=1" is refused, and refusal_reason reports
  // that the option takes no value.
  parser_.add_flag("--version", options_.version, "show the revision and exit")
      ->disable_flag_override();
  parser_
      .add_flag("--simulate", options_.simulate,
                "COM1 and COM2 lead to a built-in simulated CI-V bus (no radio needed)")
      ->disable_flag_override();
  // If --com1 is given twice, the last value wins; the same policy is used for --com2, --printer
  // and --config.
  parser_
      .add_option("--com1", options_.com1,
                  "the serial device behind COM1: a path, tcp:HOST:PORT or "
                  "rfc2217://HOST:PORT (default /dev/ttyS0)")
      ->option_text("PATH")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  parser_
      .add_option("--com2", options_.com2,
                  "the serial device behind COM2: a path, tcp:HOST:PORT or "
                  "rfc2217://HOST:PORT (default /dev/ttyS1)")
      ->option_text("PATH")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  parser_
      .add_option("--printer", options_.printer,
                  "append printer lines to FILE instead of printing with lpr")
      ->option_text("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  parser_.add_flag("--trace", options_.trace, "switch the debug trace on from the start")
      ->disable_flag_override();
  // Bound to config_file_ rather than to options_.config_file, so that the optional is filled only
  // when --config is really given.
  parser_
      .add_option("--config", config_file_,
                  "read the settings from FILE instead of ~/.config/tarnwell/config.toml")
      ->option_text("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  parser_.add_flag("--no-config", options_.no_config, "read no settings file")
      ->disable_flag_override();
  // Allows either no subcommand or exactly one.
  parser_.require_subcommand(0, 1);
}

CommandLineParse CommandLineParser::parse(const std::vector<std::string>& arguments) {
  CommandLineParse parse;
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    parser_.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help is not a refusal: parsing goes on to the checks below, and ok ends up true.
    options_.help = true;
  } catch (const CLI::ParseError& error) {
    const CLI::App& command = deepest_command(parser_);
    parse.error = refusal_reason(error, command);
    parse.usage = command.help();
    parse.help_hint = help_hint(command);
    return parse;
  }
  parse.usage = deepest_command(parser_).help();
  // The parser itself is not told that these two options conflict, so the conflict is checked here
  // after parsing.
  if (parser_.count("--config") > 0 && options_.no_config) {
    parse.error = "options '--config' and '--no-config' exclude each other";
    parse.help_hint = help_hint(parser_);
    return parse;
  }
  if (parser_.count("--config") > 0) options_.config_file = config_file_;
  // Only options that were named are copied, so after "--com1 X" alone, given.com1 is X while
  // given.com2 is left as it was.
  if (parser_.count("--com1") > 0) options_.given.com1 = options_.com1;
  if (parser_.count("--com2") > 0) options_.given.com2 = options_.com2;
  if (parser_.count("--printer") > 0) options_.given.printer = options_.printer;
  parse.options = options_;
  parse.ok = true;
  return parse;
}

}  // namespace app
