#include "platform/disk_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

TEST(DiskFiles, ASaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
  TempDirectory here;
  TempDirectory elsewhere;
  elsewhere.write("REAL.DAT", "OLD\r\n");
  std::filesystem::create_symlink(elsewhere.path_of("REAL.DAT"), here.path_of("LINK.DAT"));
  DiskFiles files(here.path());
  console::DeviceStatus status = files.write_file("LINK.DAT", "NEW\r\n");
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_TRUE(std::filesystem::is_symlink(here.path_of("LINK.DAT")));
  EXPECT_EQ(elsewhere.read("REAL.DAT"), "NEW\r\n");
  EXPECT_EQ(files.read_file("LINK.DAT"), "NEW\r\n");
  // The temporary file was made beside the target and is gone.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(here.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(DiskFiles, AFileTheUserMayNotWriteIsNeverReplaced) {
  TempDirectory directory;
  directory.write("LOCKED.DAT", "KEEP\r\n");
  ASSERT_EQ(::chmod(directory.path_of("LOCKED.DAT").c_str(), 0444), 0);
  DiskFiles files(directory.path());
  console::DeviceStatus status = files.write_file("LOCKED.DAT", "NEW\r\n");
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "cannot write LOCKED.DAT: it is write-protected");
  EXPECT_EQ(directory.read("LOCKED.DAT"), "KEEP\r\n");
  // Nor through a copy, the way the backup is made.
  directory.write("SOURCE.DAT", "OTHER\r\n");
  EXPECT_FALSE(files.copy_file("SOURCE.DAT", "LOCKED.DAT").ok);
  EXPECT_EQ(directory.read("LOCKED.DAT"), "KEEP\r\n");
}

TEST(DiskFiles, ALockedFileIsRefusedToAnotherInstanceUntilLetGo) {
  TempDirectory directory;
  directory.write("A.DAT", "A\r\n");
  directory.write("B.DAT", "B\r\n");
  DiskFiles first(directory.path());
  DiskFiles second(directory.path());
  ASSERT_TRUE(first.lock_file("A.DAT").ok);
  EXPECT_TRUE(first.lock_file("A.DAT").ok);  // its own lock again

  const std::string in_use = "A.DAT is in use by process " + std::to_string(::getpid());
  console::DeviceStatus refused = second.lock_file("A.DAT");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, in_use);

  // Reading, backing up and replacing the file keep the lock on what the name holds.
  EXPECT_EQ(first.read_file("A.DAT"), "A\r\n");
  ASSERT_TRUE(first.copy_file("A.DAT", "A.BAK").ok);
  ASSERT_TRUE(first.write_file("A.DAT", "A2\r\n").ok);
  EXPECT_EQ(second.lock_file("A.DAT").message, in_use);

  // Another file is free to the second; a name with no file changes nothing for the first.
  EXPECT_TRUE(second.lock_file("B.DAT").ok);
  EXPECT_FALSE(first.lock_file("B.DAT").ok);
  EXPECT_TRUE(first.lock_file("NOT-THERE.DAT").ok);
  EXPECT_EQ(second.lock_file("A.DAT").message, in_use);
}

TEST(DiskFiles, ALockIsLetGoWhenAnotherFileIsLockedOrTheInstanceEnds) {
  TempDirectory directory;
  directory.write("A.DAT", "A\r\n");
  directory.write("B.DAT", "B\r\n");
  DiskFiles other(directory.path());
  {
    DiskFiles first(directory.path());
    ASSERT_TRUE(first.lock_file("A.DAT").ok);
    ASSERT_TRUE(first.lock_file("B.DAT").ok);
    EXPECT_TRUE(other.lock_file("A.DAT").ok);
    EXPECT_FALSE(other.lock_file("B.DAT").ok);
  }
  EXPECT_TRUE(other.lock_file("B.DAT").ok);
}

}  // namespace
}  // namespace platform
