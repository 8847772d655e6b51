// Faults on disk around a whole session in virtual time: a save that cannot be made says why in
// one line and leaves the data file and its backup whole; a data file deleted or replaced while
// the program runs loses nothing; data files of junk, very long lines, LF alone or a trailing 1Ah
// load without harm and are never deleted at quit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "read_session.h"
#include "support/tmpfs_mount.h"

namespace reliability {
namespace {

using sim::FileOperation;
using sim::kSecond;

const std::string kOldBackup = "OLD BACKUP\r\n";

// The line the save shows under its echo of the channels, or "" when there is none.
std::string save_failure_line(ReadSession& s) {
  std::vector<std::string> screen = s.w.screen_when("DATA NOT SAVED");
  auto line = std::find_if(screen.begin(), screen.end(), [](const std::string& row) {
    return row.starts_with("DATA NOT SAVED");
  });
  return line == screen.end() ? "" : *line;
}

// Start-up with RIG.DAT (and an older RIG.BAK), then at `save_at` item 8 saving to RIG.DAT, a key
// for the failure's pause, and quit.
void script_save(ReadSession& s, sim::Nanos save_at) {
  s.w.directory.write("RIG.BAK", kOldBackup);
  s.w.start_with_model("3");
  s.w.terminal.type_line("RIG");
  s.w.terminal.press_at(save_at, '8');
  s.w.terminal.press(console::key::kEnter);
  s.w.terminal.type_line("Y");
  s.w.terminal.type(" ");
  s.w.terminal.type_line("12");
}

TEST(DiskFaults, FailedSaveSaysWhyAndKeepsFileAndBackup) {
  struct Row {
    const char* name;
    FileOperation operation;
    const char* file;
    const char* reason;
    const char* line;
    std::string backup_after;
  } rows[] = {
      {"the backup cannot be written", FileOperation::kWrite, "RIG.BAK", "Read-only file system",
       "DATA NOT SAVED: cannot write RIG.BAK: Read-only file system", kOldBackup},
      {"the data file cannot be written after its backup", FileOperation::kWrite, "RIG.DAT",
       "No space left on device", "DATA NOT SAVED: cannot write RIG.DAT: No space left on device",
       data_file_content()},
      {"the data file cannot be read for its backup", FileOperation::kRead, "RIG.DAT",
       "Input/output error", "DATA NOT SAVED: cannot read RIG.DAT: Input/output error", kOldBackup},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReadSession s;
    script_save(s, 10 * kSecond);
    s.w.clock.schedule_at(
        5 * kSecond, [&s, &row] { s.w.faulty_files.fail(row.operation, row.file, row.reason); });
    ASSERT_EQ(s.run(), 0);
    EXPECT_EQ(save_failure_line(s), row.line);
    EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
    EXPECT_EQ(s.w.directory.read("RIG.BAK"), row.backup_after);
    EXPECT_EQ(s.w.program.data_file_name, "RIG.DAT");
  }
}

TEST(DiskFaults, DataFileDeletedOrReplacedWhileTheProgramRuns) {
  const std::string replacement = "USB,014.20000 REPLACED\r\n";
  struct Row {
    const char* name;
    std::function<void(testing_support::TempDirectory&)> meanwhile;
    std::string backup_after;
  } rows[] = {
      {"deleted: nothing to back up",
       [](auto& d) { std::filesystem::remove(d.path_of("RIG.DAT")); }, kOldBackup},
      {"replaced: the replacement is the backup",
       [&replacement](auto& d) { d.write("RIG.DAT", replacement); }, replacement},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReadSession s;
    script_save(s, 10 * kSecond);
    s.w.clock.schedule_at(5 * kSecond, [&s, &row] { row.meanwhile(s.w.directory); });
    ASSERT_EQ(s.run(), 0);
    EXPECT_EQ(save_failure_line(s), "");
    EXPECT_EQ(s.w.directory.read("RIG.BAK"), row.backup_after);
    std::string saved = s.w.directory.read("RIG.DAT");
    EXPECT_TRUE(saved.starts_with(loaded_line(1) + "\r\n")) << saved.substr(0, 40);
  }
}

TEST(DiskFaults, OddDataFilesLoadAndStay) {
  struct Row {
    const char* name;
    std::string content;
    const char* channel_1;  // mode and frequency loaded for channel 1
  } rows[] = {
      {"binary junk",
       std::string("\x7F"
                   "ELF\x02\x01\x00\xFF\xFE\x1B[2J\x00\x00\x09",
                   16) +
           std::string(4096, '\x90'),
       "---,----------"},
      {"only LF", "FM,145.50000 A\nUSB,014.20000 B\n", "FM,145.50000"},
      {"a trailing 1Ah",
       "FM,145.50000 A\r\n\x1A"
       "CW,007.00000 AFTER THE END\r\n",
       "FM,145.50000"},
      {"a megabyte on one line",
       "FM,145.50000 " + std::string(1 << 20, 'X') + "\r\n" + std::string(1 << 20, 'Y'),
       "FM,145.50000"},
      {"text that is not a data file", "Dear diary\r\nToday I tuned 145.5\r\n", "---,----------"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReadSession s;
    s.w.directory.write("ODD.DAT", row.content);
    s.w.start_with_model("3");
    s.w.terminal.type_line("ODD");
    s.w.terminal.type_line("12");
    ASSERT_EQ(s.run(), 0);
    const channels::ChannelRecord& first = s.w.program.table.at(1);
    EXPECT_EQ(first.mode_text + "," + first.frequency_text, row.channel_1);
    EXPECT_EQ(s.w.directory.read("ODD.DAT"), row.content);  // untouched, and kept at quit
  }
}

TEST(DiskFaults, ABlankFileFilledMeanwhileIsKeptAtQuit) {
  const std::string filled = "FM,145.50000 WRITTEN BY ANOTHER PROGRAM\r\n";
  ReadSession s;
  s.w.start_with_model("3");
  s.w.terminal.type_line("NEW");             // not there: created blank
  s.w.terminal.press_at(10 * kSecond, '1');  // quit, with time for the other program
  s.w.terminal.type_line("2");
  s.w.clock.schedule_at(5 * kSecond, [&s, &filled] { s.w.directory.write("NEW.DAT", filled); });
  ASSERT_EQ(s.run(), 0);
  EXPECT_TRUE(s.w.program.table.blank_file);
  EXPECT_EQ(s.w.directory.read("NEW.DAT"), filled);
}

// The directory itself on a small tmpfs: read-only, or full, as no permission can fake for root.
class OnTmpfs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mount_.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    s_.w.directory.write("RIG.DAT", data_file_content());
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s_.w.directory.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Leaves `room` bytes free, in a file of its own.
  void fill_leaving(std::uint64_t room) {
    std::uint64_t free = mount_.free_bytes();
    ASSERT_GT(free, room);
    s_.w.directory.write("FILLER", std::string(free - room, 'F'));
  }

  ReadSession s_;
  testing_support::TmpfsMount mount_{s_.w.directory.path(), 64 * 1024};
};

TEST_F(OnTmpfs, SaveIntoAReadOnlyDirectory) {
  script_save(s_, 10 * kSecond);
  ASSERT_TRUE(mount_.make_read_only());
  ASSERT_EQ(s_.run(), 0);
  EXPECT_EQ(save_failure_line(s_), "DATA NOT SAVED: cannot write RIG.BAK: Read-only file system");
  EXPECT_EQ(s_.w.directory.read("RIG.DAT"), data_file_content());
  EXPECT_EQ(s_.w.directory.read("RIG.BAK"), kOldBackup);
  EXPECT_EQ(files(), (std::vector<std::string>{"RIG.BAK", "RIG.DAT"}));
}

TEST_F(OnTmpfs, SaveWithNoRoomForTheBackup) {
  script_save(s_, 10 * kSecond);
  fill_leaving(0);
  ASSERT_EQ(s_.run(), 0);
  EXPECT_EQ(save_failure_line(s_), "DATA NOT SAVED: cannot write RIG.BAK: No space left on device");
  EXPECT_EQ(s_.w.directory.read("RIG.DAT"), data_file_content());
  EXPECT_EQ(s_.w.directory.read("RIG.BAK"), kOldBackup);
  EXPECT_EQ(files(), (std::vector<std::string>{"FILLER", "RIG.BAK", "RIG.DAT"}));
}

TEST_F(OnTmpfs, SaveWithRoomForTheBackupOnly) {
  script_save(s_, 10 * kSecond);
  std::filesystem::remove(s_.w.directory.path_of("RIG.BAK"));  // its page would be freed
  fill_leaving(4096);                                          // one page: the backup's
  ASSERT_EQ(s_.run(), 0);
  EXPECT_EQ(save_failure_line(s_), "DATA NOT SAVED: cannot write RIG.DAT: No space left on device");
  EXPECT_EQ(s_.w.directory.read("RIG.DAT"), data_file_content());
  EXPECT_EQ(s_.w.directory.read("RIG.BAK"), data_file_content());
  EXPECT_EQ(files(), (std::vector<std::string>{"FILLER", "RIG.BAK", "RIG.DAT"}));
}

}  // namespace
}  // namespace reliability
