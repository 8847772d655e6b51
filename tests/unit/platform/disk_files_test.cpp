/*
 * Tests DiskFiles, which reads, copies, replaces and locks files named relative to one directory.
 * A replace writes a temporary file named after the target with a leading dot, next to the file
 * the name resolves to, and then puts it in place. The signal cleanup hooks remove that temporary
 * file if the process is ended in the middle. Reads and copies accept only regular files up to
 * kLargestFileRead bytes. A lock belongs to one DiskFiles instance and moves with the next
 * lock_file call.
 */
#include "platform/disk_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/signal_cleanup.h"
#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

TEST(DiskFiles, ASaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
  TempDirectory here;
  TempDirectory elsewhere;
  elsewhere.write("REAL.DAT", "OLD\r\n");
  // The link lives in one directory and its target in another, so any change made to the link
  // itself would show in here.
  std::filesystem::create_symlink(elsewhere.path_of("REAL.DAT"), here.path_of("LINK.DAT"));
  DiskFiles files(here.path());
  console::DeviceStatus status = files.write_file("LINK.DAT", "NEW\r\n");
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_TRUE(std::filesystem::is_symlink(here.path_of("LINK.DAT")));
  EXPECT_EQ(elsewhere.read("REAL.DAT"), "NEW\r\n");
  EXPECT_EQ(files.read_file("LINK.DAT"), "NEW\r\n");
  // The temporary file was made beside the target and is gone.
  std::size_t entries = 0;
  // The only entry left in here is the link itself, so the save did not turn the link into a
  // regular file.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(here.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(DiskFiles, AFileTheUserMayNotWriteIsNeverReplaced) {
  TempDirectory directory;
  directory.write("LOCKED.DAT", "KEEP\r\n");
  // Mode 0444 makes the file read-only. The message expected is the code's own text and not the
  // system's.
  ASSERT_EQ(::chmod(directory.path_of("LOCKED.DAT").c_str(), 0444), 0);
  DiskFiles files(directory.path());
  console::DeviceStatus status = files.write_file("LOCKED.DAT", "NEW\r\n");
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "cannot write LOCKED.DAT: it is write-protected");
  EXPECT_EQ(directory.read("LOCKED.DAT"), "KEEP\r\n");
  // Nor through a copy, the way the backup is made.
  directory.write("SOURCE.DAT", "OTHER\r\n");
  // copy_file into the protected name is refused too, and the old content stays.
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
  // Locking a name again through the instance that already holds it succeeds.
  EXPECT_TRUE(first.lock_file("A.DAT").ok);  // its own lock again

  // Both instances live in this one process, so the holder named in the refusal is this process's
  // own pid. Locks are kept apart per instance, not only per process.
  const std::string in_use = "A.DAT is in use by process " + std::to_string(::getpid());
  console::DeviceStatus refused = second.lock_file("A.DAT");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, in_use);

  // Reading, backing up and replacing the file keep the lock on what the name holds.
  EXPECT_EQ(first.read_file("A.DAT"), "A\r\n");
  ASSERT_TRUE(first.copy_file("A.DAT", "A.BAK").ok);
  // write_file puts a new file in place under the name. The second instance is still refused
  // afterwards, so the lock goes on covering the file the name now holds.
  ASSERT_TRUE(first.write_file("A.DAT", "A2\r\n").ok);
  EXPECT_EQ(second.lock_file("A.DAT").message, in_use);

  // Another file is free to the second; a name with no file changes nothing for the first.
  EXPECT_TRUE(second.lock_file("B.DAT").ok);
  // B.DAT is now held by the second instance, so the first is refused. That refusal does not give
  // up A.DAT either, as the check at the end shows.
  EXPECT_FALSE(first.lock_file("B.DAT").ok);
  // A name with no file behind it is accepted and leaves the first instance's lock on A.DAT in
  // place.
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
    // Locking B.DAT gives up A.DAT, which the other instance can then take.
    ASSERT_TRUE(first.lock_file("B.DAT").ok);
    EXPECT_TRUE(other.lock_file("A.DAT").ok);
    EXPECT_FALSE(other.lock_file("B.DAT").ok);
  }
  // Destroying the first instance gave up its lock on B.DAT.
  EXPECT_TRUE(other.lock_file("B.DAT").ok);
}

// The names in the directory that start with this text.
std::vector<std::string> names_starting(const TempDirectory& directory, const std::string& start) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    std::string name = entry.path().filename().string();
    // Temporary save files begin with ".NAME.", so matching by prefix finds them whatever follows.
    if (name.starts_with(start)) names.push_back(name);
  }
  return names;
}

TEST(DiskFiles, NamesThatAreNoRegularFileOrTooLargeAreNeitherOpenedNorRead) {
  // Each of these would block the open, never end, or fill memory if it were read.
  struct Row {
    const char* name;
    std::function<void(const std::string& path)> make;
  } rows[] = {
      {"a FIFO without a writer",
       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to /dev/zero",
       [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
      {"a file over 16 MB",
       [](const std::string& path) {
         std::ofstream{path};
         // resize_file extends the empty file to one byte over the limit without writing its
         // content.
         std::filesystem::resize_file(path, console::kLargestFileRead + 1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    DiskFiles files(directory.path());
    row.make(directory.path_of("X.DAT"));
    // read_file gives no content for each row, so the size and the file type are checked before
    // anything is read.
    EXPECT_EQ(files.read_file("X.DAT"), std::nullopt);
    console::DeviceStatus copied = files.copy_file("X.DAT", "X.BAK");
    EXPECT_FALSE(copied.ok);
    // A refused copy leaves no partial backup behind.
    EXPECT_FALSE(directory.exists("X.BAK"));
  }
  // A file of exactly the limit is still read.
  TempDirectory directory;
  DiskFiles files(directory.path());
  // Exactly kLargestFileRead bytes is within the limit: the bound allows sizes up to and including
  // it.
  directory.write("BIG.DAT", std::string(console::kLargestFileRead, '\n'));
  std::optional<std::string> content = files.read_file("BIG.DAT");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->size(), console::kLargestFileRead);
}

TEST(DiskFiles, ACopyFromAFifoSaysItIsNoRegularFile) {
  TempDirectory directory;
  DiskFiles files(directory.path());
  ASSERT_EQ(::mkfifo(directory.path_of("PIPE.DAT").c_str(), 0600), 0);
  // exists reports false for a FIFO, so only regular files count as present.
  EXPECT_FALSE(files.exists("PIPE.DAT"));
  console::DeviceStatus copied = files.copy_file("PIPE.DAT", "PIPE.BAK");
  EXPECT_EQ(copied.message, "cannot read PIPE.DAT: not a regular file");
}

TEST(DiskFiles, ASignalInTheMiddleOfASaveTakesTheTemporaryFileWithIt) {
  // A child saves a large file and is ended by SIGTERM while it writes; its handler does what the
  // terminal's does before the program dies.
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    TempDirectory directory;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The handler runs the cleanup, then restores the default action and raises the signal
      // again. The child therefore dies by that signal, which the WIFSIGNALED check below relies
      // on.
      struct sigaction action {};
      action.sa_handler = [](int number) {
        run_signal_cleanup();
        ::signal(number, SIG_DFL);
        ::raise(number);
      };
      ::sigaction(signal_number, &action, nullptr);
      DiskFiles files(directory.path());
      // 64 MiB makes the write last long enough for the parent to see the temporary file and
      // signal the child during it.
      files.write_file("RIG.DAT", std::string(64 * 1024 * 1024, 'X'));
      ::_exit(0);
    }
    // The parent waits up to 20 seconds, polling every millisecond, for the temporary file to
    // appear.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (names_starting(directory, ".RIG.DAT.").empty() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(names_starting(directory, ".RIG.DAT.").empty());
    ::kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));  // the save was cut short
    // The target was never created, so the rename did not happen before the signal. The empty
    // prefix list afterwards shows the cleanup removed the temporary file.
    EXPECT_FALSE(directory.exists("RIG.DAT"));
    EXPECT_TRUE(names_starting(directory, ".RIG.DAT.").empty());
  }
}

// The cleanup removes the registered file only if it holds exactly the registered text. A change
// of any byte, or an extra line, keeps it.
TEST(SignalCleanup, ABlankFileGoesOnlyWhileItHoldsWhatWasWritten) {
  struct Row {
    const char* name;
    const char* on_disk;
    bool removed;
  } rows[] = {
      {"still blank", "---,----------\r\n---,----------\r\n", true},
      {"filled meanwhile", "FM,145.50000 \r\n---,----------\r\n", false},
      {"longer now", "---,----------\r\n---,----------\r\n---,----------\r\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    directory.write("RIG.DAT", row.on_disk);
    remove_at_signal_if_unchanged(directory.path_of("RIG.DAT"),
                                  "---,----------\r\n---,----------\r\n");
    run_signal_cleanup();
    // After the cleanup has run, the registration is replaced with empty arguments before this
    // row's directory goes away.
    remove_at_signal_if_unchanged("", "");
    EXPECT_EQ(directory.exists("RIG.DAT"), !row.removed);
  }
}

}  // namespace
}  // namespace platform
