/*
 * Tests DiskPathFiles::read on a full path. The result either holds the content or tells why it is
 * absent: too large, or stopped by the signal number that the stop check returned. The check is a
 * callable that is polled while a read waits for input.
 */
#include "platform/disk_path_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

TEST(DiskPathFiles, AReadIsBoundedAndAStopSignalEndsAWaitForInput) {
  struct Row {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool too_large;
    int stopped_by;
  } rows[] = {
      {"a file over 16 MB",
       [](const std::string& path) {
         std::ofstream{path};
         std::filesystem::resize_file(path, console::kLargestFileRead + 1);
       },
       true, 0},
      {"a FIFO that no process writes",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false, SIGTERM},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    row.make(directory.path_of("IN"));
    // A stop asked for comes at the third look, after the read has begun to wait.
    int looks = 0;
    // The stop check returns the row's signal only from its third call on, and 0 before that, so
    // the read has to poll it again while it waits.
    DiskPathFiles files([&] { return row.stopped_by != 0 && ++looks >= 3 ? row.stopped_by : 0; });
    console::FileContent file = files.read(directory.path_of("IN"));
    // A file just over the limit is refused as too large without a stop. A FIFO with no writer
    // waits until the stop and reports SIGTERM.
    EXPECT_FALSE(file.content);
    EXPECT_EQ(file.too_large, row.too_large);
    EXPECT_EQ(file.stopped_by, row.stopped_by);
  }
  // A file of exactly the limit is read whole.
  TempDirectory directory;
  directory.write("IN", std::string(console::kLargestFileRead, '\n'));
  // A default-built DiskPathFiles has no stop check set, and it reads a file of exactly the limit
  // whole.
  console::FileContent file = DiskPathFiles().read(directory.path_of("IN"));
  ASSERT_TRUE(file.content);
  EXPECT_EQ(file.content->size(), console::kLargestFileRead);
}

}  // namespace
}  // namespace platform
