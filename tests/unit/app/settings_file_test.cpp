/*
 * Tests the settings reader in layers: parse_settings on TOML text with a path used only in
 * messages, read_settings_file over a TextFileReader whose results tell read, missing, failed and
 * unreachable apart, default_settings_path from the XDG_CONFIG_HOME and HOME values,
 * merge_settings of the file's values with the command line's, and load_settings, which chooses
 * the file to read. A map-backed fake reader stands in for the file system, so no real file is
 * opened. Refusals are expected as "PATH:LINE: reason", while unknown keys become warnings and
 * reading goes on.
 */
#include "app/settings_file.h"

#include <map>

#include <gtest/gtest.h>

namespace app {
namespace {

// In the parse tests this path only appears in messages; in the reader tests it is also the key
// the fake reader looks up.
constexpr const char* kPath = "/home/op/.config/tarnwell/config.toml";

TEST(SettingsFile, AFullFileGivesEveryValue) {
  SettingsRead read = parse_settings(R"(# the shack
com1 = "/dev/ttyUSB0"
com2 = "/dev/serial/by-id/usb-FTDI-if00-port0"
printer = "/home/op/printout.txt"

[radio]
model = "IC-275"
device = "/dev/ttyUSB1"
speed = 1200
address = 0x10
)",
                                     kPath);
  // No warnings here, because every key in the text is one the reader knows.
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.found);
  EXPECT_TRUE(read.warnings.empty());
  const Settings& settings = read.settings;
  EXPECT_EQ(settings.com1, "/dev/ttyUSB0");
  EXPECT_EQ(settings.com2, "/dev/serial/by-id/usb-FTDI-if00-port0");
  EXPECT_EQ(settings.printer, "/home/op/printout.txt");
  EXPECT_EQ(settings.radio.model, "IC-275");
  EXPECT_EQ(settings.radio.device, "/dev/ttyUSB1");
  EXPECT_EQ(settings.radio.speed, 1200);
  EXPECT_EQ(settings.radio.address, 0x10);
}

TEST(SettingsFile, WhatTheFileLeavesOutStaysUnset) {
  // Settings fields are optional values: EXPECT_FALSE on one means the file left it unset.
  SettingsRead read = parse_settings("com2 = \"/dev/ttyACM0\"\n[radio]\nspeed = 9600\n", kPath);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.settings.com1);
  EXPECT_EQ(read.settings.com2, "/dev/ttyACM0");
  EXPECT_FALSE(read.settings.printer);
  EXPECT_FALSE(read.settings.radio.model);
  EXPECT_EQ(read.settings.radio.speed, 9600);

  // Empty text is a valid file that sets nothing.
  SettingsRead empty = parse_settings("", kPath);
  ASSERT_TRUE(empty.ok);
  EXPECT_FALSE(empty.settings.com1);
}

TEST(SettingsFile, TheServeTableGivesWhereTheServerListens) {
  SettingsRead read = parse_settings("[serve]\nport = 4533\naddress = \"0.0.0.0\"\n", kPath);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.settings.serve.port, 4533);
  EXPECT_EQ(read.settings.serve.address, "0.0.0.0");
  EXPECT_TRUE(read.warnings.empty());
}

TEST(SettingsFile, AModelIsANameFromTheRadioTableOrHamlibsNumber) {
  SettingsRead by_name = parse_settings("[radio]\nmodel = \"ic-r71a\"\n", kPath);
  ASSERT_TRUE(by_name.ok) << by_name.error;
  EXPECT_EQ(by_name.settings.radio.model, "ic-r71a");
  // A bare number as the model is kept as its text, "3004".
  SettingsRead by_number = parse_settings("[radio]\nmodel = 3004\n", kPath);
  ASSERT_TRUE(by_number.ok) << by_number.error;
  EXPECT_EQ(by_number.settings.radio.model, "3004");
}

// Unknown keys are named with their line and skipped; what is known is still read.
TEST(SettingsFile, UnknownKeysAreWarningsAndReadingGoesOn) {
  SettingsRead read = parse_settings(R"(com1 = "/dev/ttyUSB0"
colour = "green"
[radio]
speed = 9600
baud = 1200
[logging]
level = 3
)",
                                     kPath);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.settings.com1, "/dev/ttyUSB0");
  EXPECT_EQ(read.settings.radio.speed, 9600);
  ASSERT_EQ(read.warnings.size(), 3u);
  EXPECT_EQ(read.warnings[0], std::string(kPath) + ":2: unknown key 'colour' (ignored)");
  EXPECT_EQ(read.warnings[1], std::string(kPath) + ":5: unknown key 'radio.baud' (ignored)");
  EXPECT_EQ(read.warnings[2], std::string(kPath) + ":6: unknown key 'logging' (ignored)");
}

// A file that cannot be understood is refused whole, naming the line and what is wrong there.
TEST(SettingsFile, ABadFileNamesItsLineAndReason) {
  struct Row {
    const char* name;
    const char* text;
    int line;
    // Some rows give an empty reason; for them find("") always matches, so only the "PATH:LINE: "
    // head and a non-empty rest are checked.
    const char* reason;  // part of the message after "PATH:LINE: "
  };
  const Row rows[] = {
      {"not TOML", "com1 = \"/dev/ttyUSB0\"\ncom2 = /dev/ttyS1\n", 2, ""},
      {"unclosed quote", "\n\ncom1 = \"/dev/ttyUSB0\n", 3, ""},
      {"a key twice", "com1 = \"a\"\ncom1 = \"b\"\n", 2, ""},
      {"a device as a number", "com1 = 0\n", 1, "'com1' must be a text in quotes"},
      {"an empty device", "\ncom2 = \"\"\n", 2, "'com2' is empty"},
      {"a printer as a table", "[printer]\nfile = \"x\"\n", 1, "'printer' must be a text"},
      {"radio not a table", "radio = \"IC-275\"\n", 1, "'radio' must be a table"},
      {"an unknown model", "[radio]\nmodel = \"IC-7300\"\n", 2,
       "'IC-7300' is not a radio model of this program"},
      {"speed as text", "[radio]\nspeed = \"9600\"\n", 2, "'speed' must be a whole number"},
      {"speed zero", "[radio]\n\nspeed = 0\n", 3, "'speed' must be a whole number from 300"},
      {"address too high", "[radio]\naddress = 0xE0\n", 2,
       "'address' must be a whole number from 1 to 223, such as 0x10"},
      {"address as a float", "[radio]\naddress = 16.0\n", 2, "'address' must be a whole number"},
      {"serve not a table", "serve = 4532\n", 1, "'serve' must be a table"},
      {"a TCP port out of range", "[serve]\nport = 70000\n", 2,
       "'port' must be a whole number from 1 to 65535"},
      {"a listening address as a number", "[serve]\naddress = 127\n", 2,
       "'address' must be a text in quotes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SettingsRead read = parse_settings(row.text, kPath);
    EXPECT_FALSE(read.ok);
    // For example "/home/op/.config/tarnwell/config.toml:2: " for a row whose line is 2.
    std::string head = std::string(kPath) + ":" + std::to_string(row.line) + ": ";
    EXPECT_EQ(read.error.rfind(head, 0), 0u) << read.error;
    EXPECT_NE(read.error.find(row.reason), std::string::npos) << read.error;
    EXPECT_GT(read.error.size(), head.size()) << "no reason given";
    // Even in rows whose com1 line is valid, such as "not TOML", com1 stays unset: the whole file
    // is dropped.
    EXPECT_FALSE(read.settings.com1) << "nothing of a refused file is used";
  }
}

// Any path missing from the map reads as kMissing with the text "No such file or directory".
class FakeReader : public TextFileReader {
 public:
  std::map<std::string, TextFile> files;
  TextFile read(const std::string& path) const override {
    auto found = files.find(path);
    if (found != files.end()) return found->second;
    return {TextFile::State::kMissing, "", "No such file or directory"};
  }
};

TEST(SettingsFile, NoFileAtTheDefaultPlaceIsNoSettingsButANamedFileMustExist) {
  FakeReader reader;
  // The last argument says whether the file was named by the user; false means the default place,
  // where a missing file is no error and found is false.
  SettingsRead absent = read_settings_file(reader, kPath, false);
  EXPECT_TRUE(absent.ok);
  EXPECT_FALSE(absent.found);
  EXPECT_TRUE(absent.warnings.empty());

  SettingsRead named = read_settings_file(reader, "/tmp/shack.toml", true);
  EXPECT_FALSE(named.ok);
  // The error is the path, ": ", and the reader's message.
  EXPECT_EQ(named.error, "/tmp/shack.toml: No such file or directory");
}

TEST(SettingsFile, AFileThatCannotBeReadIsAnErrorWhereverItIs) {
  FakeReader reader;
  reader.files[kPath] = {TextFile::State::kFailed, "", "Permission denied"};
  // A kFailed read is refused both at the default place and when named, unlike a missing file.
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "default place");
    SettingsRead read = read_settings_file(reader, kPath, named);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, std::string(kPath) + ": Permission denied");
  }
  // The same path now reads successfully, and its values come through with found set.
  reader.files[kPath] = {TextFile::State::kRead, "[radio]\nspeed = 1200\n", ""};
  SettingsRead read = read_settings_file(reader, kPath, false);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.settings.radio.speed, 1200);
}

TEST(SettingsFile, ASettingsFileThatCannotBeLookedForIsAWarningUnlessNamed) {
  // Under a home the user may not search (HOME of another user), nobody can tell whether the
  // file is there.
  FakeReader reader;
  // kUnreachable is a warning that names the path and reason when unnamed, but the same "PATH:
  // reason" error when the file was named.
  reader.files[kPath] = {TextFile::State::kUnreachable, "", "Permission denied"};
  SettingsRead unnamed = read_settings_file(reader, kPath, false);
  EXPECT_TRUE(unnamed.ok);
  EXPECT_FALSE(unnamed.found);
  EXPECT_EQ(unnamed.warnings,
            std::vector<std::string>{"cannot look for the settings file " + std::string(kPath) +
                                     " (Permission denied): going on without it"});
  SettingsRead named = read_settings_file(reader, kPath, true);
  EXPECT_FALSE(named.ok);
  EXPECT_EQ(named.error, std::string(kPath) + ": Permission denied");
}

// Per the rows: a relative or empty XDG_CONFIG_HOME is ignored in favour of HOME/.config, a HOME
// of "/" gives "/.config/..." with no doubled slash, and without an absolute HOME or
// XDG_CONFIG_HOME the path is empty.
TEST(SettingsFile, TheDefaultPlaceFollowsTheXdgRules) {
  struct Row {
    const char* name;
    const char* xdg_config_home;
    const char* home;
    std::string path;
  };
  const Row rows[] = {
      {"XDG_CONFIG_HOME set", "/srv/cfg", "/home/op", "/srv/cfg/tarnwell/config.toml"},
      {"XDG_CONFIG_HOME unset", nullptr, "/home/op", "/home/op/.config/tarnwell/config.toml"},
      {"XDG_CONFIG_HOME empty", "", "/home/op", "/home/op/.config/tarnwell/config.toml"},
      {"XDG_CONFIG_HOME relative", "cfg", "/home/op", "/home/op/.config/tarnwell/config.toml"},
      {"HOME is the root", nullptr, "/", "/.config/tarnwell/config.toml"},
      {"neither", nullptr, nullptr, ""},
      {"HOME relative", nullptr, "op", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(default_settings_path(row.xdg_config_home, row.home), row.path);
  }
}

TEST(SettingsFile, TheCommandLineWinsValueByValue) {
  Settings file;
  file.com1 = "/dev/ttyUSB0";
  file.com2 = "/dev/ttyUSB1";
  file.printer = "/tmp/file-printer";
  // In field order model, device, speed, address, as the assertions on the merged radio below
  // confirm.
  file.radio = {"IC-275", "/dev/ttyUSB0", 9600, 0x10};
  Settings command_line;
  command_line.com1 = "/dev/ttyACM0";
  command_line.radio.speed = 1200;
  command_line.radio.model = "IC-R71A";

  // The command line wins only where it sets a value: speed becomes 1200 over the file's 9600,
  // while the unset address keeps the file's 0x10.
  Settings merged = merge_settings(file, command_line);
  EXPECT_EQ(merged.com1, "/dev/ttyACM0");
  EXPECT_EQ(merged.com2, "/dev/ttyUSB1");
  EXPECT_EQ(merged.printer, "/tmp/file-printer");
  EXPECT_EQ(merged.radio.model, "IC-R71A");
  EXPECT_EQ(merged.radio.device, "/dev/ttyUSB0");
  EXPECT_EQ(merged.radio.speed, 1200);
  EXPECT_EQ(merged.radio.address, 0x10);

  // Merging two empty Settings gives one with nothing set.
  Settings nothing = merge_settings({}, {});
  EXPECT_FALSE(nothing.com1);
  EXPECT_FALSE(nothing.radio.address);
}

// Which file is read: --no-config none, --config the named one, otherwise the default place.
TEST(SettingsFile, TheCommandLineChoosesTheFile) {
  FakeReader reader;
  reader.files["/home/op/.config/tarnwell/config.toml"] = {TextFile::State::kRead,
                                                           "com1 = \"/dev/home\"\n", ""};
  reader.files["/srv/xdg/tarnwell/config.toml"] = {TextFile::State::kRead, "com1 = \"/dev/xdg\"\n",
                                                   ""};
  reader.files["/tmp/other.toml"] = {TextFile::State::kRead, "com1 = \"/dev/other\"\n", ""};
  // A key with no value after "=", so a file named with --config here must be refused.
  reader.files["/tmp/broken.toml"] = {TextFile::State::kRead, "com1 =\n", ""};
  struct Row {
    const char* name;
    const char* config_file;  // --config, or nullptr
    bool no_config;
    const char* xdg_config_home;
    const char* com1;  // nullptr: none
    bool ok;
  };
  // Per the rows: --config wins over XDG_CONFIG_HOME, --no-config reads nothing even where an XDG
  // file exists, and "/srv/empty" has no map entry, so a missing file at the default place still
  // reads as ok.
  const Row rows[] = {
      {"the default place", nullptr, false, nullptr, "/dev/home", true},
      {"XDG_CONFIG_HOME", nullptr, false, "/srv/xdg", "/dev/xdg", true},
      {"--config", "/tmp/other.toml", false, "/srv/xdg", "/dev/other", true},
      {"--config of a broken file", "/tmp/broken.toml", false, nullptr, nullptr, false},
      {"--config of a missing file", "/tmp/absent.toml", false, nullptr, nullptr, false},
      {"--no-config", nullptr, true, "/srv/xdg", nullptr, true},
      {"no file at the default place", nullptr, false, "/srv/empty", nullptr, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SettingsChoice choice;
    if (row.config_file != nullptr) choice.config_file = row.config_file;
    choice.no_config = row.no_config;
    // HOME is fixed at "/home/op", so with no XDG_CONFIG_HOME the default place is
    // "/home/op/.config/tarnwell/config.toml".
    SettingsRead read = load_settings(reader, choice, row.xdg_config_home, "/home/op");
    EXPECT_EQ(read.ok, row.ok) << read.error;
    // value_or("(none)") lets an unset com1 be compared with a row whose expected com1 is nullptr.
    EXPECT_EQ(read.settings.com1.value_or("(none)"), row.com1 ? row.com1 : "(none)");
  }
}

}  // namespace
}  // namespace app
