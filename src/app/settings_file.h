#pragma once
// The settings file: which devices stand behind COM1 and COM2, where printing goes, and the radio
// that the subcommands use when the command line names none.
//
// Principle of operation: the file is TOML, read through a TextFileReader so that tests can hand
// in text without a disk.  A file that is missing from the default place means no settings at all;
// one that exists but cannot be read, parsed or understood is an error that names the path and
// line.  A key the program does not know is a warning, and reading goes on.  What the command line
// gives wins over the file: the caller merges, this module only reads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_file.h"

namespace app {

// The radio the subcommands talk to unless the command line says otherwise.
struct RadioDefaults {
  std::optional<std::string> model;   // a name from the radio table, or Hamlib's model number
  std::optional<std::string> device;  // a serial device path (or a network port)
  std::optional<int> speed;           // baud
  std::optional<int> address;         // CI-V address of the radio
};

// Where tarnwell serve listens unless the command line says otherwise.
struct ServeDefaults {
  std::optional<int> port;             // TCP port
  std::optional<std::string> address;  // the address it listens on
};

struct Settings {
  std::optional<std::string> com1;     // the serial device behind COM1
  std::optional<std::string> com2;     // the serial device behind COM2
  std::optional<std::string> printer;  // a file or device that printer lines are appended to
  RadioDefaults radio;
  ServeDefaults serve;
};

// The reader of small text files is a device interface; the disk one is the platform's.
using console::TextFile;
using console::TextFileReader;

struct SettingsRead {
  bool ok = true;
  bool found = false;  // a file was read (false: no settings file, nothing to apply)
  Settings settings;
  std::vector<std::string> warnings;  // "PATH:LINE: ..." for each key that is not understood
  std::string error;                  // "PATH:LINE: reason" when ok is false
};

// Reads settings from TOML text; path names the file in the messages.
SettingsRead parse_settings(std::string_view text, const std::string& path);

// Reads the settings file at path.  A missing file is no settings unless the user named the file
// (--config), in which case it is an error like any other file that cannot be read; so is one
// that cannot even be looked for (an unreadable home), which is otherwise only a warning.
SettingsRead read_settings_file(const TextFileReader& reader, const std::string& path,
                                bool named_by_user);

// Which settings file the command line asks for.
struct SettingsChoice {
  std::optional<std::string> config_file;  // --config FILE
  bool no_config = false;                  // --no-config
};

// Reads the settings that the choice asks for: none with --no-config, the named file with
// --config, otherwise the file at the default place (below) when there is one.
SettingsRead load_settings(const TextFileReader& reader, const SettingsChoice& choice,
                           const char* xdg_config_home, const char* home);

// The settings in force: each value the command line gives, otherwise the file's.
Settings merge_settings(const Settings& from_file, const Settings& from_command_line);

// $XDG_CONFIG_HOME/tarnwell/config.toml, or ~/.config/tarnwell/config.toml when XDG_CONFIG_HOME is
// unset, empty or not absolute; empty when neither gives a place.  Takes the variables' values
// (nullptr when unset).
std::string default_settings_path(const char* xdg_config_home, const char* home);

}  // namespace app
