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
#include <thread>

#include "platform/signal_cleanup.h"
#include "support/temp_directory.h"

namespace platform {
namespace {

using testing_support::TempDirectory;

// The names in the directory that start with this text.
std::vector<std::string> names_starting(const TempDirectory& directory, const std::string& start) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    std::string name = entry.path().filename().string();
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
         std::filesystem::resize_file(path, console::kLargestFileRead + 1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDirectory directory;
    DiskFiles files(directory.path());
    row.make(directory.path_of("X.DAT"));
    EXPECT_EQ(files.read_file("X.DAT"), std::nullopt);
    console::DeviceStatus copied = files.copy_file("X.DAT", "X.BAK");
    EXPECT_FALSE(copied.ok);
    EXPECT_FALSE(directory.exists("X.BAK"));
  }
  // A file of exactly the limit is still read.
  TempDirectory directory;
  DiskFiles files(directory.path());
  directory.write("BIG.DAT", std::string(console::kLargestFileRead, '\n'));
  std::optional<std::string> content = files.read_file("BIG.DAT");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->size(), console::kLargestFileRead);
}

TEST(DiskFiles, ACopyFromAFifoSaysItIsNoRegularFile) {
  TempDirectory directory;
  DiskFiles files(directory.path());
  ASSERT_EQ(::mkfifo(directory.path_of("PIPE.DAT").c_str(), 0600), 0);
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
      struct sigaction action {};
      action.sa_handler = [](int number) {
        run_signal_cleanup();
        ::signal(number, SIG_DFL);
        ::raise(number);
      };
      ::sigaction(signal_number, &action, nullptr);
      DiskFiles files(directory.path());
      files.write_file("RIG.DAT", std::string(64 * 1024 * 1024, 'X'));
      ::_exit(0);
    }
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
    EXPECT_FALSE(directory.exists("RIG.DAT"));
    EXPECT_TRUE(names_starting(directory, ".RIG.DAT.").empty());
  }
}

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
    remove_at_signal_if_unchanged("", "");
    EXPECT_EQ(directory.exists("RIG.DAT"), !row.removed);
  }
}

}  // namespace
}  // namespace platform
