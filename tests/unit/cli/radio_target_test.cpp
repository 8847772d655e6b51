/*
 * Checks that values filled in from the settings file keep that file as their origin, so describe,
 * open_advice and the errors of resolve_target name its path, while values from the command line
 * win over it and are named as given with -r.
 */
#include "cli/radio_target.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

constexpr const char* kSettings = "/home/op/.config/tarnwell/config.toml";

// Only the model, the device and the origin are set, as a settings file holding those two values
// would give them.
RadioOptions from_settings_file() {
  RadioOptions file;
  file.model = "IC-275";
  file.device = "/dev/ttyUSB0";
  file.origin.path = kSettings;
  return file;
}

TEST(RadioTarget, ValuesFromTheSettingsFileAreNamedAsTheFilesInFailures) {
  struct Row {
    const char* name;
    RadioOptions command_line;
    const char* described;
    const char* advice;
  } rows[] = {
      {"model and device from the file",
       {},
       "IC-275 at CI-V address 10h on /dev/ttyUSB0 at 1200 baud (the model and the device from "
       "/home/op/.config/tarnwell/config.toml)",
       ": check the device set in /home/op/.config/tarnwell/config.toml, and that no other "
       "program holds it"},
      {"the device given with -r",
       {"", "/dev/ttyS1", 1200, "", false, {}},
       "IC-275 at CI-V address 10h on /dev/ttyS1 at 1200 baud (the model from "
       "/home/op/.config/tarnwell/config.toml)",
       ": check the device or address given with -r, and that no other program holds it"},
      {"everything on the command line",
       {"IC-735", "/dev/ttyS1", 9600, "0x04", false, {}},
       "IC-735 at CI-V address 04h on /dev/ttyS1 at 9600 baud",
       ": check the device or address given with -r, and that no other program holds it"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadioOptions options = row.command_line;
    // Fills from the file only what the command line left empty: in the second row the device from
    // -r stays while the model comes from the file.
    fill_from_settings(options, from_settings_file());
    std::string error;
    std::optional<RadioTarget> target = resolve_target(options, error);
    ASSERT_TRUE(target.has_value()) << error;
    EXPECT_EQ(describe(*target), row.described);
    EXPECT_EQ(open_advice(target->origin), row.advice);
  }
}

TEST(RadioTarget, ABadAddressFromTheFileIsRefusedAsTheFiles) {
  RadioOptions file = from_settings_file();
  // 0xEE is 238, above the 223 (0xDF) that the message gives as the largest address.
  file.address = "0xEE";
  RadioOptions options;
  fill_from_settings(options, file);
  std::string error;
  EXPECT_FALSE(resolve_target(options, error).has_value());
  EXPECT_EQ(error,
            "'0xEE' (from /home/op/.config/tarnwell/config.toml) is no CI-V address: give 1 to "
            "223, or 0x01 to 0xDF");
}

}  // namespace
}  // namespace cli
