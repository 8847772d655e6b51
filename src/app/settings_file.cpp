/*
 * Turns TOML settings text into a Settings value plus warnings and at most one error, and decides
 * which file to read. load_settings picks the file from the command-line choice or the default
 * path, read_settings_file sorts the reader's result into no settings, a warning or an error, and
 * parse_settings walks the top-level keys and hands the radio and serve tables to their readers.
 * All value readers share one Refusal, and the first error it holds stops every loop. The settings
 * are then emptied, so no part of a refused file is applied. merge_settings stands apart and only
 * combines two Settings values.
 */
#include "app/settings_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>

#include "civ/radio_models.h"

namespace app {

namespace {

// A value that the program cannot use: the error names the line it stands on.
struct Refusal {
  // Empty means nothing has been refused yet; every loop checks it after each key and stops at the
  // first error.
  std::string error;
};

// Builds the "PATH:LINE: " prefix that line_of later reads back; the line comes from the source
// region that toml++ keeps for each node and key.
std::string at(const std::string& path, const toml::source_region& where) {
  return path + ":" + std::to_string(where.begin.line) + ": ";
}

// A non-empty text value, such as a device path.
std::optional<std::string> text_value(const toml::node& node, std::string_view name,
                                      const std::string& path, Refusal& refusal) {
  std::optional<std::string> value = node.value<std::string>();
  // Only a TOML string passes, so device = 9600 is refused with the quoted-text hint.
  if (!node.is_string() || !value) {
    refusal.error = at(path, node.source()) + "'" + std::string(name) +
                    "' must be a text in quotes, such as \"/dev/ttyUSB0\"";
    return std::nullopt;
  }
  if (value->empty()) {
    refusal.error = at(path, node.source()) + "'" + std::string(name) + "' is empty";
    return std::nullopt;
  }
  return value;
}

// A whole number from low to high; example shows how to write one.
std::optional<int> number_value(const toml::node& node, std::string_view name, long long low,
                                long long high, std::string_view example, const std::string& path,
                                Refusal& refusal) {
  // A float such as 9600.0 fails is_integer and gets the same message as an out-of-range value;
  // the range is checked on the 64-bit value, so the later cast to int stays within the limits.
  std::optional<std::int64_t> value = node.is_integer() ? node.value<std::int64_t>() : std::nullopt;
  if (!value || *value < low || *value > high) {
    refusal.error = at(path, node.source()) + "'" + std::string(name) +
                    "' must be a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", such as " + std::string(example);
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// A model from the radio table ("IC-275"), or Hamlib's model number (3004), kept as text for the
// subcommands to look up.
std::optional<std::string> model_value(const toml::node& node, const std::string& path,
                                       Refusal& refusal) {
  // An integer is passed on as text without a table check: model = 3004 gives "3004". Only names
  // are checked.
  if (node.is_integer()) return std::to_string(*node.value<std::int64_t>());
  std::optional<std::string> name = text_value(node, "model", path, refusal);
  if (!name) return std::nullopt;
  // An unknown name is refused, and the message lists every built-in model name, separated by
  // commas.
  if (civ::find_model_by_name(*name) == nullptr) {
    std::string known;
    for (const civ::RadioModel& model : civ::radio_models()) {
      known += (known.empty() ? "" : ", ") + std::string(model.model_name);
    }
    refusal.error = at(path, node.source()) + "'" + *name +
                    "' is not a radio model of this program (" + known + ")";
    return std::nullopt;
  }
  return name;
}

void read_radio(const toml::table& table, const std::string& path, SettingsRead& read,
                Refusal& refusal) {
  // A failed reader still overwrites its field with nullopt; parse_settings clears all settings
  // once an error is held.
  RadioDefaults& radio = read.settings.radio;
  for (const auto& [key, node] : table) {
    std::string_view name = key.str();
    if (name == "model") {
      radio.model = model_value(node, path, refusal);
    } else if (name == "device") {
      radio.device = text_value(node, "device", path, refusal);
    } else if (name == "speed") {
      radio.speed = number_value(node, "speed", 300, 115200, "9600", path, refusal);
    } else if (name == "address") {
      // The limits print in decimal, so the message reads "from 1 to 223, such as 0x10".
      radio.address = number_value(node, "address", 0x01, 0xDF, "0x10", path, refusal);
    } else {
      read.warnings.push_back(at(path, key.source()) + "unknown key 'radio." + std::string(name) +
                              "' (ignored)");
    }
    // Stopping here leaves the first refusal in key iteration order as the only error.
    if (!refusal.error.empty()) return;
  }
}

void read_serve(const toml::table& table, const std::string& path, SettingsRead& read,
                Refusal& refusal) {
  ServeDefaults& serve = read.settings.serve;
  for (const auto& [key, node] : table) {
    std::string_view name = key.str();
    if (name == "port") {
      serve.port = number_value(node, "port", 1, 65535, "4532", path, refusal);
    } else if (name == "address") {
      serve.address = text_value(node, "address", path, refusal);
    } else {
      read.warnings.push_back(at(path, key.source()) + "unknown key 'serve." + std::string(name) +
                              "' (ignored)");
    }
    if (!refusal.error.empty()) return;
  }
}

// The line number of a "PATH:LINE: ..." message.
unsigned long line_of(const std::string& message, const std::string& path) {
  // Each message passed in starts with path and ':', so the number is read from just after them
  // and stoul stops at the next ':'. For example, "a.toml:12: ..." gives 12.
  return std::stoul(message.substr(path.size() + 1));
}

}  // namespace

SettingsRead parse_settings(std::string_view text, const std::string& path) {
  SettingsRead read;
  // found is set before parsing, so a file with a parse or value error still counts as read.
  read.found = true;
  toml::table document;
  try {
    // A syntax error is reported with the line where toml++ stopped and its own description; no
    // settings or warnings are kept.
    document = toml::parse(text, path);
  } catch (const toml::parse_error& error) {
    read.ok = false;
    read.error = path + ":" + std::to_string(error.source().begin.line) + ": " +
                 std::string(error.description());
    return read;
  }
  Refusal refusal;
  Settings& settings = read.settings;
  for (const auto& [key, node] : document) {
    std::string_view name = key.str();
    // The three top-level texts share one reader, and the name is tested again to choose the
    // field.
    if (name == "com1" || name == "com2" || name == "printer") {
      std::optional<std::string> value = text_value(node, name, path, refusal);
      if (name == "com1") settings.com1 = value;
      if (name == "com2") settings.com2 = value;
      if (name == "printer") settings.printer = value;
    } else if (name == "radio") {
      if (const toml::table* radio = node.as_table()) {
        read_radio(*radio, path, read, refusal);
      } else {
        refusal.error = at(path, node.source()) + "'radio' must be a table: a line [radio]";
      }
    } else if (name == "serve") {
      if (const toml::table* serve = node.as_table()) {
        read_serve(*serve, path, read, refusal);
      } else {
        refusal.error = at(path, node.source()) + "'serve' must be a table: a line [serve]";
      }
    } else {
      read.warnings.push_back(at(path, key.source()) + "unknown key '" + std::string(name) +
                              "' (ignored)");
    }
    if (!refusal.error.empty()) break;
  }
  // The table keeps its keys in name order; the user reads the file from the top.
  std::stable_sort(read.warnings.begin(), read.warnings.end(), [&](const auto& a, const auto& b) {
    return line_of(a, path) < line_of(b, path);
  });
  if (!refusal.error.empty()) {
    read.ok = false;
    read.error = refusal.error;
    // Warnings survive a refusal and only the settings are dropped.
    read.settings = {};
  }
  return read;
}

SettingsRead read_settings_file(const TextFileReader& reader, const std::string& path,
                                bool named_by_user) {
  TextFile file = reader.read(path);
  SettingsRead read;
  // A missing default file is silent: ok stays true and found false, the same as having no file.
  if (file.state == TextFile::State::kMissing && !named_by_user) return read;
  // An unreachable default place only warns, and the program goes on with no settings.
  if (file.state == TextFile::State::kUnreachable && !named_by_user) {
    read.warnings.push_back("cannot look for the settings file " + path + " (" + file.reason +
                            "): going on without it");
    return read;
  }
  // Every other unread case, including a named file that is missing or unreachable, is an error
  // with path and reason but no line.
  if (file.state != TextFile::State::kRead) {
    read.ok = false;
    read.found = true;
    read.error = path + ": " + file.reason;
    return read;
  }
  return parse_settings(file.text, path);
}

SettingsRead load_settings(const TextFileReader& reader, const SettingsChoice& choice,
                           const char* xdg_config_home, const char* home) {
  // no_config is tested first, so it wins when --config is also given.
  if (choice.no_config) return {};
  if (choice.config_file) return read_settings_file(reader, *choice.config_file, true);
  std::string path = default_settings_path(xdg_config_home, home);
  // With no usable XDG_CONFIG_HOME or HOME there is nothing to look for, which gives no settings
  // and no error.
  if (path.empty()) return {};
  return read_settings_file(reader, path, false);
}

Settings merge_settings(const Settings& from_file, const Settings& from_command_line) {
  // Any optional that holds a value wins, even an empty string; only nullopt falls back to the
  // file's value.
  auto pick = [](const auto& command_line, const auto& file) {
    return command_line ? command_line : file;
  };
  const Settings& a = from_command_line;
  const Settings& b = from_file;
  Settings merged;
  merged.com1 = pick(a.com1, b.com1);
  merged.com2 = pick(a.com2, b.com2);
  merged.printer = pick(a.printer, b.printer);
  merged.radio.model = pick(a.radio.model, b.radio.model);
  merged.radio.device = pick(a.radio.device, b.radio.device);
  merged.radio.speed = pick(a.radio.speed, b.radio.speed);
  merged.radio.address = pick(a.radio.address, b.radio.address);
  merged.serve.port = pick(a.serve.port, b.serve.port);
  merged.serve.address = pick(a.serve.address, b.serve.address);
  return merged;
}

std::string default_settings_path(const char* xdg_config_home, const char* home) {
  const std::string kTail = "/tarnwell/config.toml";
  // An empty or relative value such as "cfg" falls through to HOME.
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return xdg_config_home + kTail;
  if (home != nullptr && home[0] == '/') {
    std::string base = home;
    // HOME starts with '/' here, so back() has a character; "/home/u" gives
    // "/home/u/.config/tarnwell/config.toml".
    if (base.back() != '/') base += '/';
    return base + ".config" + kTail;
  }
  return "";
}

}  // namespace app
