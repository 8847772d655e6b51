#include "app/command_line.h"

namespace app {

CommandLineParse parse_command_line(const std::vector<std::string>& arguments) {
  CommandLineParse parse;
  CommandLine& options = parse.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string* value_for = nullptr;
    std::string inline_value;
    bool has_inline = false;
    std::string name = argument;
    if (std::size_t equals = argument.find('=');
        argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = argument.substr(0, equals);
      inline_value = argument.substr(equals + 1);
      has_inline = true;
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--simulate") {
      options.simulate = true;
    } else if (name == "--trace") {
      options.trace = true;
    } else if (name == "--com1") {
      value_for = &options.com1;
    } else if (name == "--com2") {
      value_for = &options.com2;
    } else if (name == "--printer") {
      value_for = &options.printer;
    } else {
      parse.error = "unknown option '" + argument + "'";
      return parse;
    }
    if (value_for == nullptr) {
      if (has_inline) {
        parse.error = "option '" + name + "' takes no value";
        return parse;
      }
      continue;
    }
    if (has_inline) {
      *value_for = inline_value;
    } else if (i + 1 < arguments.size()) {
      *value_for = arguments[++i];
    } else {
      parse.error = "option '" + name + "' needs a value";
      return parse;
    }
    if (value_for->empty()) {
      parse.error = "option '" + name + "' needs a value";
      return parse;
    }
  }
  parse.ok = true;
  return parse;
}

std::string usage_text() {
  return "Usage: tarnwell [OPTION]...\n"
         "Computer control of classic ICOM radios over the CI-V bus: memory channels,\n"
         "channel data files, direct radio control, two-radio tracking and a software scan.\n"
         "Every setting is asked at each start; the options only map the program onto this "
         "machine.\n"
         "\n"
         "  --simulate        COM1 and COM2 lead to a built-in simulated CI-V bus (no radio "
         "needed)\n"
         "  --com1 PATH       the serial device behind COM1 (default /dev/ttyS0)\n"
         "  --com2 PATH       the serial device behind COM2 (default /dev/ttyS1)\n"
         "  --printer FILE    append printer lines to FILE instead of printing with lpr\n"
         "  --trace           switch the debug trace on from the start\n"
         "  --help            show this help and exit\n"
         "  --version         show the revision and exit\n";
}

}  // namespace app
