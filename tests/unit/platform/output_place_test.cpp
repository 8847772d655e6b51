// Whether an output can be written, asked before a radio is: the place where the file would land
// (a link's target included) takes a new file, a directory or a write-protected file does not,
// and a device is written straight into.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/disk_path_files.h"
#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

TEST(OutputPlace, TheFilesLandingPlaceIsCheckedAndLeftAsItWas) {
  TempDirectory here;
  TempDirectory elsewhere;
  here.write("LOCKED.DAT", "OLD\r\n");
  ::chmod(here.path_of("LOCKED.DAT").c_str(), 0444);
  std::filesystem::create_directory(here.path_of("taken.csv"));
  std::filesystem::create_symlink(elsewhere.path_of("REAL.csv"), here.path_of("link.csv"));
  std::filesystem::create_symlink(here.path_of("gone/REAL.csv"), here.path_of("dangling.csv"));
  struct Case {
    const char* name;
    std::string path;
    const char* failure;  // nullptr: it can be written
  };
  const Case kCases[] = {
      {"a new file", here.path_of("radio.csv"), nullptr},
      {"a directory that is not there", here.path_of("gone/radio.csv"),
       "No such file or directory"},
      {"a directory", here.path_of("taken.csv"), "Is a directory"},
      {"a write-protected file", here.path_of("LOCKED.DAT"), "it is write-protected"},
      {"a link to a place that takes it", here.path_of("link.csv"), nullptr},
      {"a link into a directory that is not there", here.path_of("dangling.csv"),
       "No such file or directory"},
      {"a device", "/dev/null", nullptr},
  };
  DiskPathFiles files;
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    console::DeviceStatus status = files.can_replace(row.path);
    if (row.failure == nullptr) {
      EXPECT_TRUE(status.ok) << status.message;
    } else {
      EXPECT_FALSE(status.ok);
      EXPECT_EQ(status.message, row.failure);
    }
  }
  // Nothing was left behind by the checks.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(here.path()))
    ++entries;
  EXPECT_EQ(entries, 4u);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

}  // namespace
}  // namespace platform
