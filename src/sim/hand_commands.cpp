/*
 * Parses and runs the typed commands that work simulated radios by hand. A line is split into
 * words and dispatched on its first word. Each radio command goes through on_radio, which checks
 * the word count, resolves the radio name through the bus, runs a lambda that parses the remaining
 * words and calls the radio's hand operation, and then shows the radio's summary. A lambda returns
 * an empty string on success or the reason it refused.
 */
#include "sim/hand_commands.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "sim/civ_commands.h"
#include "sim/radio.h"
#include "sim/radio_report.h"
#include "sim/radio_traits.h"

namespace sim {

namespace {

constexpr std::string_view kUsage =
    "tune R +MHZ | freq R MHZ | mode R NAME [FILTER] | channel R N | vfo R [A|B] |"
    " transceive R on|off | state [R] | help";

// Splits on any run of whitespace, so extra blanks between words are ignored.
std::vector<std::string> words(std::string_view line) {
  std::istringstream stream{std::string(line)};
  std::vector<std::string> found;
  for (std::string word; stream >> word;) found.push_back(word);
  return found;
}

bool all_hex(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string error(const std::string& why) {
  return "error: " + why + "\n";
}

// The six-digit cap keeps std::stoi far from int overflow. Signs and blanks are refused, so a
// negative number never gets through.
std::optional<int> whole_number(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::stoi(text);
}

// Runs a hand operation on a radio and shows its state afterwards.
template <typename Operation>
std::string on_radio(Bus& bus, const std::vector<std::string>& args, std::size_t arguments,
                     Operation operation) {
  // args holds the command word and the radio name in front of the operation's own arguments;
  // "channel 10 5" needs arguments 1, so three words.
  if (args.size() != arguments + 2) return error("usage: " + std::string(kUsage));
  std::optional<std::uint8_t> address = parse_radio_name(args[1]);
  Radio* radio = address ? bus.radio(*address) : nullptr;
  if (radio == nullptr) return error("no radio '" + args[1] + "' on the bus");
  std::string refusal = operation(*radio);
  if (!refusal.empty()) return error(refusal);
  return radio_summary(*radio) + "\n";
}

std::string state(Bus& bus, const std::vector<std::string>& args) {
  if (args.size() > 2) return error("usage: state [R]");
  if (args.size() == 2) {
    std::optional<std::uint8_t> address = parse_radio_name(args[1]);
    Radio* radio = address ? bus.radio(*address) : nullptr;
    if (radio == nullptr) return error("no radio '" + args[1] + "' on the bus");
    return radio_report(*radio);
  }
  std::string all;
  for (Radio* radio : bus.radios()) all += radio_report(*radio);
  return all;
}

}  // namespace

std::optional<std::uint8_t> parse_radio_name(std::string_view text) {
  std::string_view digits = text;
  // "0x" alone has no digits after the prefix, so it falls through to the model-name lookup
  // unchanged.
  if (digits.size() > 2 && (digits.substr(0, 2) == "0x" || digits.substr(0, 2) == "0X")) {
    digits.remove_prefix(2);
  } else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H')) {
    digits.remove_suffix(1);
  }
  // At most two hex digits keeps the value within one byte; "10", "0x10" and "10h" all give 0x10.
  if (digits.size() <= 2 && all_hex(digits)) {
    return static_cast<std::uint8_t>(std::stoi(std::string(digits), nullptr, 16));
  }
  // The untrimmed text is looked up, so "IC-275" is never cut down by the suffix rule.
  return model_address_by_name(text);
}

// Builds whole hertz as digits: the MHz digits followed by exactly six decimal digits. "+0.01"
// gives whole "0" and decimals "010000", so 10000 Hz; "-.0125" gives "012500", so -12500 Hz.
std::optional<std::int64_t> parse_megahertz(std::string_view text) {
  int sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // A lone sign or "." has neither part; five whole digits cap the value below 100000 MHz.
  if ((whole.empty() && fraction.empty()) || whole.size() > 5 || fraction.size() > 6) {
    return std::nullopt;
  }
  std::int64_t hertz = 0;
  for (char c : whole) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    hertz = hertz * 10 + (c - '0');
  }
  std::string decimals(fraction);
  // Pads the fraction to microhertz-of-MHz, i.e. hertz, so "435.0" is read as 435000000.
  decimals.resize(6, '0');
  for (char c : decimals) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    hertz = hertz * 10 + (c - '0');
  }
  return sign * hertz;
}

std::string run_hand_command(Bus& bus, std::string_view line) {
  std::vector<std::string> args = words(line);
  if (args.empty()) return "";
  const std::string& command = args[0];
  if (command == "help") return std::string(kUsage) + "\n";
  if (command == "state") return state(bus, args);
  if (command == "tune" || command == "freq") {
    // tune adds the parsed value to the working frequency; freq sets it, so "freq R -1" is refused
    // by the radio's negative check.
    bool relative = command == "tune";
    return on_radio(bus, args, 1, [&](Radio& radio) -> std::string {
      std::optional<std::int64_t> hertz = parse_megahertz(args[2]);
      if (!hertz) return "not a frequency in MHz: " + args[2];
      bool done = relative ? radio.tune_by_hand(*hertz) : radio.set_frequency_by_hand(*hertz);
      return done ? "" : "the radio shows an empty memory channel";
    });
  }
  if (command == "mode") {
    // A fourth word means a filter was given; any other count still reaches on_radio, which
    // rejects it.
    std::size_t arguments = args.size() == 4 ? 2 : 1;
    return on_radio(bus, args, arguments, [&](Radio& radio) -> std::string {
      std::optional<std::uint8_t> mode = mode_from_name(args[2]);
      if (!mode) return "unknown mode " + args[2];
      // With no filter word the wide filter is used; the range check also rejects an unparsable
      // filter.
      std::optional<int> filter = arguments == 2 ? whole_number(args[3]) : kFilterWide;
      if (!filter || *filter < kFilterWide || *filter > kFilterNarrowest) {
        return "the filter is 1, 2 or 3";
      }
      bool done = radio.set_mode_by_hand(*mode, static_cast<std::uint8_t>(*filter));
      return done ? "" : "the radio shows an empty memory channel";
    });
  }
  if (command == "channel") {
    return on_radio(bus, args, 1, [&](Radio& radio) -> std::string {
      std::optional<int> number = whole_number(args[2]);
      // Both a non-number and a channel the radio lacks get the same reply, which states the
      // radio's channel range.
      if (!number || !radio.select_channel_by_hand(*number)) {
        return "the radio has channels " + std::to_string(radio.traits().first_channel) + " to " +
               std::to_string(radio.traits().channel_count);
      }
      return "";
    });
  }
  if (command == "vfo") {
    // Without a letter the current VFO is kept, so "vfo R" only leaves memory mode.
    std::size_t arguments = args.size() == 3 ? 1 : 0;
    return on_radio(bus, args, arguments, [&](Radio& radio) -> std::string {
      Vfo vfo = radio.state().vfo;
      if (arguments == 1) {
        if (args[2] != "A" && args[2] != "a" && args[2] != "B" && args[2] != "b")
          return "VFO A or B";
        vfo = args[2] == "A" || args[2] == "a" ? Vfo::kA : Vfo::kB;
      }
      radio.select_vfo_by_hand(vfo);
      return "";
    });
  }
  if (command == "transceive") {
    return on_radio(bus, args, 1, [&](Radio& radio) -> std::string {
      if (args[2] != "on" && args[2] != "off") return "transceive on or off";
      // Only switches transceive; nothing is broadcast until the next hand change.
      radio.set_transceive(args[2] == "on");
      return "";
    });
  }
  return error("unknown command '" + command + "'; " + std::string(kUsage));
}

}  // namespace sim
