/*
 * Builds a RadioTarget from the radio options. The steps run in order: add_radio_options registers
 * the options, fill_from_settings fills gaps from the settings file and records which values came
 * from it in SettingsOrigin, and resolve_target checks and completes the result. describe,
 * origin_note and open_advice read that origin back, so that messages name the settings file's
 * path for the values it supplied.
 */
#include "cli/radio_target.h"

#include <cstdio>
#include <vector>

#include "cli/radio_choice.h"

namespace cli {

// The probe subcommand passes false: it has no -m, and -s and -c get help texts that narrow the
// rates or add an address.
void add_radio_options(CLI::App& command, RadioOptions& options, bool with_model) {
  if (with_model) {
    command
        .add_option("-m,--model", options.model,
                    "the radio: a name such as IC-275, or Hamlib's model number (3004)")
        ->option_text("MODEL");
  }
  command
      .add_option("-r,--device", options.device,
                  "the serial device: a path, tcp:HOST:PORT or rfc2217://HOST:PORT")
      ->option_text("DEVICE");
  // A probe asks every rate and every address of the table; -s and -c narrow or add to them.
  command
      .add_option("-s,--speed", options.speed,
                  with_model ? "the line rate in baud (default: the model's usual)"
                             : "ask at this line rate only (default: 1200 and 9600)")
      ->option_text("BAUD")
      ->check(CLI::IsMember({1200, 9600}));
  command
      .add_option("-c,--civaddr", options.address,
                  with_model ? "the radio's CI-V address, decimal or 0x10 (default: the model's)"
                             : "ask this CI-V address too, decimal or 0x10")
      ->option_text("ADDRESS");
  command.add_flag("--simulate", options.simulate,
                   "the built-in simulated bus, with its demonstration channels");
}

std::optional<std::uint8_t> parse_civ_address(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  // "0x" alone is too short to count as hex, so it is checked as decimal and refused because 'x'
  // is not a digit.
  bool hex = text.size() > 2 && (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0);
  std::string digits = hex ? text.substr(2) : text;
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
  // At most 6 characters, and 4 digits after "0x", so std::stol can neither overflow nor throw
  // here.
  long value = std::stol(digits, nullptr, hex ? 16 : 10);
  // 00 is the broadcast address, E0 and above the controllers' and the frame bytes.
  if (value < 0x01 || value >= 0xE0) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

void fill_from_settings(RadioOptions& options, const RadioOptions& from_file) {
  // The path is always copied, even when no value gets taken from the file, so origin.path names
  // the file either way.
  options.origin.path = from_file.origin.path;
  // A value is taken only while the command line left it empty and the file has one; the speed
  // counts 0 as empty. The matching origin flag is set only when the file's value is used.
  auto fill = [](auto& value, const auto& file_value, auto empty, bool& from_file_flag) {
    if (value != empty || file_value == empty) return;
    value = file_value;
    from_file_flag = true;
  };
  fill(options.model, from_file.model, std::string(), options.origin.model);
  fill(options.device, from_file.device, std::string(), options.origin.device);
  // The literal 0 makes empty an int, so the speed is compared as an int.
  fill(options.speed, from_file.speed, 0, options.origin.speed);
  fill(options.address, from_file.address, std::string(), options.origin.address);
}

std::optional<RadioTarget> resolve_target(const RadioOptions& options, std::string& error) {
  RadioTarget target;
  target.simulate = options.simulate;
  target.device = options.device;
  target.origin = options.origin;
  // A value from the settings file is refused as the file's, so that the file is mended.
  auto from_file = [&](bool came_from_file) {
    return came_from_file ? " (from " + options.origin.path + ")" : std::string();
  };
  std::optional<std::uint8_t> address;
  // The address is checked first, so a bad -c is reported even when the model is also wrong or
  // missing.
  if (!options.address.empty()) {
    address = parse_civ_address(options.address);
    if (!address) {
      error = "'" + options.address + "'" + from_file(options.origin.address) +
              " is no CI-V address: give 1 to 223, or 0x01 to 0xDF";
      return std::nullopt;
    }
  }
  // A named model takes precedence: with both -m and -c, the address only overrides the model's
  // default address.
  if (!options.model.empty()) {
    target.model = find_radio(options.model);
    if (target.model == nullptr) {
      error = unknown_model(options.model, from_file(options.origin.model));
      return std::nullopt;
    }
  } else if (address) {
    // With no -m, a valid -c alone picks the model whose address it is; with neither, the next
    // check refuses.
    target.model = civ::find_model_by_address(*address);
  }
  if (target.model == nullptr) {
    error = "which radio? name it with -m MODEL (one of " + radio_names() + ")";
    return std::nullopt;
  }
  if (!target.simulate && target.device.empty()) {
    error = "which serial device? name it with -r DEVICE (or use --simulate)";
    return std::nullopt;
  }
  // A given address replaces the model's own; the speed falls back to the model's usual rate when
  // unset (0).
  target.address = address.value_or(target.model->address);
  target.speed = options.speed > 0 ? options.speed : target.model->usual_baud_rate;
  return target;
}

std::string address_text(std::uint8_t address) {
  char text[8];
  // Two uppercase hex digits and an "h": 16 gives "10h", 5 gives "05h".
  std::snprintf(text, sizeof text, "%02Xh", address);
  return text;
}

std::string describe(const RadioTarget& target) {
  std::string device = target.simulate ? "the simulated bus" : target.device;
  return std::string(target.model->model_name) + " at CI-V address " +
         address_text(target.address) + " on " + device + " at " + std::to_string(target.speed) +
         " baud" + origin_note(target.origin, target.simulate);
}

// With model, rate and address from the file it gives " (the model, the rate and the address from
// PATH)"; two names are joined by " and " alone.
std::string origin_note(const SettingsOrigin& origin, bool simulate) {
  std::vector<std::string> named;
  if (origin.model) named.push_back("the model");
  // A device from the file is left unnamed under --simulate, because the simulated bus does not
  // use it.
  if (origin.device && !simulate) named.push_back("the device");
  if (origin.speed) named.push_back("the rate");
  if (origin.address) named.push_back("the address");
  if (named.empty()) return {};
  std::string list = named.front();
  for (std::size_t i = 1; i < named.size(); ++i) {
    list += (i + 1 == named.size() ? " and " : ", ") + named[i];
  }
  return " (" + list + " from " + origin.path + ")";
}

// The text begins with ": " so that it can follow the port's reason directly.
std::string open_advice(const SettingsOrigin& origin) {
  std::string where =
      origin.device ? "the device set in " + origin.path : "the device or address given with -r";
  return ": check " + where + ", and that no other program holds it";
}

}  // namespace cli
