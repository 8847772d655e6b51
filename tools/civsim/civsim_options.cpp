/*
 * Turns civsim's arguments into an Options value. Arguments are taken in order, and an option that
 * takes a value consumes the next argument. The first unknown option or bad value stops the parse
 * with false and a message, leaving whatever Options already received. Channels are parsed by
 * parse_channel from R:N:MODE:MHZ[:DUPLEX], and usage_text gives the help shown for --help or
 * after a refusal.
 */
#include "civsim_options.h"

#include <sstream>

#include "sim/civ_commands.h"
#include "sim/hand_commands.h"

namespace civsim {

namespace {

// getline yields no part for a trailing separator. So "a:" splits into one part, "a::b" into
// three, and an empty text into none.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Only the exact texts match, so "09600" or "9600 " is refused, and a matching text always fits
// stoi.
bool is_line_rate(const std::string& text) {
  return text == "1200" || text == "9600" || text == "19200";
}

// R:N:MODE:MHZ[:DUPLEX], duplex S, + or -.
bool parse_channel(const std::string& text, ChannelLoad& load) {
  // For example, "10:7:FM:145.6:-" splits into five parts: radio, channel 7, mode FM, frequency
  // 145.6 and minus duplex.
  std::vector<std::string> parts = split(text, ':');
  if (parts.size() < 4 || parts.size() > 5) return false;
  std::optional<std::uint8_t> address = sim::parse_radio_name(parts[0]);
  std::optional<std::uint8_t> mode = sim::mode_from_name(parts[2]);
  std::optional<std::int64_t> hertz = sim::parse_megahertz(parts[3]);
  if (!address || !mode || !hertz || *hertz < 0) return false;
  // One to four digits only, so stoi below can neither throw nor overflow. 0 passes here, and
  // whether the radio has that channel is left to the caller.
  if (parts[1].empty() || parts[1].size() > 4 ||
      parts[1].find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  load.address = *address;
  load.channel = std::stoi(parts[1]);
  // Every channel starts wide and simplex; only a fifth part changes the duplex.
  load.setting = {*hertz, *mode, sim::kFilterWide, sim::Duplex::kSimplex};
  if (parts.size() == 5) {
    if (parts[4] == "+") {
      load.setting.duplex = sim::Duplex::kPlus;
    } else if (parts[4] == "-") {
      load.setting.duplex = sim::Duplex::kMinus;
    } else if (parts[4] != "S" && parts[4] != "s") {
      return false;
    }
  }
  return true;
}

}  // namespace

bool parse_options(const std::vector<std::string>& arguments, Options& options,
                   std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    bool takes_value = option == "--baud" || option == "--radio" || option == "--channel" ||
                       option == "--fill" || option == "--radio-baud";
    // Checked before arguments[++i] below, so a value is never read past the end; "--baud" as the
    // last argument is refused here.
    if (takes_value && i + 1 >= arguments.size()) {
      error = "option '" + option + "' needs a value";
      return false;
    }
    if (option == "--baud") {
      // The ++i consumes the value, so the loop goes on with the argument after it.
      const std::string& value = arguments[++i];
      if (!is_line_rate(value)) {
        error = "the line rate is 1200, 9600 or 19200, not '" + value + "'";
        return false;
      }
      options.baud = std::stoi(value);
    } else if (option == "--radio" || option == "--fill") {
      std::optional<std::uint8_t> address = sim::parse_radio_name(arguments[++i]);
      if (!address) {
        error = "'" + arguments[i] + "' is neither a model name nor a hex address";
        return false;
      }
      (option == "--radio" ? options.radios : options.fill).push_back(*address);
    } else if (option == "--radio-baud") {
      std::vector<std::string> parts = split(arguments[++i], ':');
      std::optional<std::uint8_t> address =
          parts.size() == 2 ? sim::parse_radio_name(parts[0]) : std::nullopt;
      if (!address || !is_line_rate(parts[1])) {
        error = "a radio's rate is given as RADIO:BAUD (1200, 9600 or 19200), not '" +
                arguments[i] + "'";
        return false;
      }
      options.radio_bauds.emplace_back(*address, std::stoi(parts[1]));
    } else if (option == "--channel") {
      ChannelLoad load;
      if (!parse_channel(arguments[++i], load)) {
        error = "a channel is given as RADIO:N:MODE:MHZ[:DUPLEX], not '" + arguments[i] + "'";
        return false;
      }
      options.channels.push_back(load);
    } else if (option == "--blank") {
      options.blank = true;
    } else if (option == "--transceive") {
      options.transceive = true;
    } else if (option == "--silent-unknown") {
      options.silent_unknown = true;
    } else if (option == "--trace") {
      options.trace = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else {
      // A bare value with no option before it also lands here.
      error = "unknown option '" + option + "'";
      return false;
    }
  }
  // No arguments at all is accepted and leaves every default.
  return true;
}

// The option list mirrors the options parse_options accepts.
std::string usage_text() {
  return "Usage: civsim [OPTION]...\n"
         "A simulated CI-V bus of ICOM radios on a pseudo-terminal.  The first line printed is\n"
         "the path of the serial device to give to a CI-V controller.  Radios answer at their\n"
         "CI-V addresses; lines typed on standard input work them by hand (type 'help').\n"
         "The line 'line' shows how the controller set the serial line (speed, data bits,\n"
         "parity, stop bits, flow control).  Each radio's interface is set to a rate: bytes the\n"
         "controller sends at another (the speed it set its port to) reach that radio garbled,\n"
         "as on a real line; a port left at its own default speed talks at the line rate.\n"
         "Ends on SIGINT or SIGTERM, or on the line 'quit'.\n"
         "\n"
         "  --baud N             line rate, and every radio's: 1200, 9600 (default) or 19200\n"
         "  --radio-baud R:N     radio R set to N baud instead; may be repeated\n"
         "  --radio R            a radio on the bus, by model name (IC-275) or hex address (10);\n"
         "                       may be repeated; default: one at every address of the model "
         "table\n"
         "  --blank              no demonstration channels in the memories\n"
         "  --channel R:N:MODE:MHZ[:DUPLEX]\n"
         "                       fills a memory channel, e.g. 10:7:FM:145.6:- (duplex S, + or -)\n"
         "  --fill R             fills every memory channel of radio R with values of its own\n"
         "                       (for benchmarks), adding R to the bus; may be repeated\n"
         "  --transceive         radios broadcast the changes made by hand\n"
         "  --silent-unknown     radios do not answer commands they do not know (default: FA)\n"
         "  --trace              every byte on the line, on standard error\n"
         "  -h, --help           this text\n";
}

}  // namespace civsim
