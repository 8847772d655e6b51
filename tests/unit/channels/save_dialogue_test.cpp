/*
 * Checks save_dialogue, which asks whether to save the channel table to the current data file or
 * under another name, then copies the old file to a .BAK backup and writes the table. SaveTest
 * fills 12 channels in SetUp, and save passes name by reference, so tests can see which name a
 * save makes current. Typed lines answer the question and the name prompt, and a typed key answers
 * each HIT A KEY. FaultyFiles, file modes and file locks drive the failing paths.
 */
#include "channels/save_dialogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "channel_fixture.h"
#include "channels/data_file_load.h"
#include "sim/faulty_files.h"

namespace channels {
namespace {

// Old data-file content, used to tell whether a backup holds the bytes from before the save.
constexpr const char* kOldContent = "FM,145.5 OLD\r\n";

struct SaveTest : ::testing::Test, ChannelFixture {
  std::string name = "IC-735.DAT";
  void SetUp() override {
    blank_channels(table, 12);
    set(1, "FM", "146.52000", "+ 2M REPEATER");
    set(2, "", "", "");  // empty fields are saved as the empty-channel texts
    set(4, "USB", "014.20000", "20M NET, SUNDAYS");
  }
  // The dialogue updates name only when a save under a new name succeeds.
  void save(console::Files& with) { save_dialogue(vc.console, with, table, 12, name); }
};

TEST_F(SaveTest, SaveThenLoadGivesTheSameBytesAndRecords) {
  vc.terminal.type_line("y");
  save(files);
  std::string saved = directory.read("IC-735.DAT");
  std::string expected =
      "FM,146.52000 + 2M REPEATER\r\n---,---------- \r\n---,---------- \r\n"
      "USB,014.20000 20M NET, SUNDAYS\r\n";
  // Each channel is written as mode, comma, frequency, blank and comment, ending in CR LF. Channel
  // 3, channels 5 to 12 and the emptied channel 2 get the saved empty-channel line with its
  // trailing blank.
  for (int n = 5; n <= 12; ++n) expected += "---,---------- \r\n";
  EXPECT_EQ(saved, expected);
  // The save also writes the dash texts into channel 2's empty fields in the table.
  EXPECT_EQ(table.at(2).mode_text, "---");
  EXPECT_EQ(table.at(2).frequency_text, "----------");
  EXPECT_FALSE(table.blank_file);

  ChannelTable loaded;
  // Loading into a fresh table must give back every field, and the duplex mark comes back from the
  // leading + of the comment.
  load_data_file(vc.console, files, loaded, "IC-735.DAT", 12);
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(loaded.at(n).mode_text, table.at(n).mode_text);
    EXPECT_EQ(loaded.at(n).frequency_text, table.at(n).frequency_text);
    EXPECT_EQ(loaded.at(n).comment, table.at(n).comment);
  }
  EXPECT_EQ(loaded.at(1).duplex_mark, "+");
  EXPECT_EQ(loaded.record_count, 4);

  // Saving what was loaded writes the very same bytes again.
  vc.terminal.type_line("Y");
  save_dialogue(vc.console, files, loaded, 12, name);
  EXPECT_EQ(directory.read("IC-735.DAT"), saved);
}

TEST_F(SaveTest, ScreenShowsQuestionEchoAndBackupLine) {
  vc.terminal.type_line("y");
  save(files);
  EXPECT_EQ(vc.row(1), "");
  EXPECT_EQ(vc.row(2), "WANT TO SAVE THE DATA TO DISK FILE IC-735.DAT? (Y/N)");
  EXPECT_EQ(vc.row(3), "? y");
  EXPECT_EQ(vc.row(4), "FM,146.52000 + 2M REPEATER");
  // Rows 4 to 15 echo the 12 lines as they are written, with empty channels shown as
  // "---,----------", and row 16 reports the backup.
  EXPECT_EQ(vc.row(5), "---,----------");
  EXPECT_EQ(vc.row(15), "---,----------");
  EXPECT_EQ(vc.row(16), "A BACKUP '.BAK' WAS MADE OF THE DATA FILE.");
}

TEST_F(SaveTest, BackupHoldsTheContentFromBeforeTheSave) {
  directory.write("IC-735.DAT", kOldContent);
  directory.write("IC-735.BAK", "OLDER BACKUP\r\n");
  vc.terminal.type_line("YES");
  save(files);
  // The older backup is replaced by the file's content from before the save.
  EXPECT_EQ(directory.read("IC-735.BAK"), kOldContent);
  EXPECT_NE(directory.read("IC-735.DAT"), kOldContent);
}

TEST_F(SaveTest, NewNameGetsDatAndBecomesCurrent) {
  struct Row {
    const char* typed;
    const char* saved_as;
    const char* backup;
  } rows[] = {{"myrig", "myrig.DAT", "myrig.BAK"},
              {"  myrig.txt ", "myrig.txt", "myrig.BAK"},
              {"NEW.DAT", "NEW.DAT", "NEW.BAK"}};
  // Typed names are trimmed and get ".DAT" only when they have no point. The backup name comes
  // from the part before the first point. Each row first writes kOldContent under the target name,
  // so the backup can be checked.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    name = "IC-735.DAT";
    directory.write(row.saved_as, kOldContent);
    vc.terminal.type_line("n");
    vc.terminal.type_line(row.typed);
    save(files);
    EXPECT_EQ(name, row.saved_as);
    EXPECT_EQ(directory.read(row.backup), kOldContent);
    EXPECT_EQ(directory.read(row.saved_as).substr(0, 28), "FM,146.52000 + 2M REPEATER\r\n");
  }
  // Every save went to a new name, so the file under the starting name never came into being.
  EXPECT_FALSE(directory.exists("IC-735.DAT"));
}

TEST_F(SaveTest, NameWithoutAFileHasNothingToBackUpAndSaves) {
  vc.terminal.type_line("N");
  vc.terminal.type_line("FRESH");
  save(files);
  EXPECT_TRUE(directory.exists("FRESH.DAT"));
  EXPECT_FALSE(directory.exists("FRESH.BAK"));
  EXPECT_EQ(name, "FRESH.DAT");
  EXPECT_EQ(vc.row(4), "PLEASE INPUT THE DATA FILE NAME TO SAVE TO:");
  // The backup message appears even though there was no old file to copy.
  EXPECT_NE(row_holding("A BACKUP '.BAK' WAS MADE OF THE DATA FILE."), 0);
}

TEST_F(SaveTest, EmptyAnswerSavesNothing) {
  // An empty answer to the question ends the dialogue before the name prompt, so row 4 stays empty
  // and nothing is written.
  vc.terminal.type_line("");
  save(files);
  EXPECT_FALSE(directory.exists("IC-735.DAT"));
  EXPECT_EQ(vc.row(4), "");
}

TEST_F(SaveTest, EmptyNameIsReportedAndNothingChanges) {
  directory.write("IC-735.DAT", kOldContent);
  vc.terminal.type_line("N");
  // A name of only blanks counts as no name; the report waits for a key, and the file, its backup
  // and the current name all stay unchanged.
  vc.terminal.type_line("   ");
  vc.terminal.type("x");
  save(files);
  EXPECT_EQ(vc.row(6), "DATA NOT SAVED: no file name was given");
  EXPECT_EQ(vc.row(7), "HIT A KEY");
  EXPECT_EQ(name, "IC-735.DAT");
  EXPECT_EQ(directory.read("IC-735.DAT"), kOldContent);
  EXPECT_FALSE(directory.exists("IC-735.BAK"));
}

TEST_F(SaveTest, FailingSaveLeavesDataFileAndBackupWhole) {
  struct Row {
    const char* name;
    sim::FileOperation operation;
    const char* file;
    const char* message;
    const char* backup_after;
  } rows[] = {
      {"backup cannot be written", sim::FileOperation::kWrite, "IC-735.BAK",
       "DATA NOT SAVED: cannot write IC-735.BAK: No space left on device", "OLDER BACKUP\r\n"},
      {"data file cannot be written", sim::FileOperation::kWrite, "IC-735.DAT",
       "DATA NOT SAVED: cannot write IC-735.DAT: No space left on device", kOldContent},
      {"old file cannot be read", sim::FileOperation::kRead, "IC-735.DAT",
       "DATA NOT SAVED: cannot read IC-735.DAT: No space left on device", "OLDER BACKUP\r\n"},
  };
  // The rows show the order of the steps: the old file is read, then the backup is written, then
  // the data file. A failing read stops before the backup, and a failing backup write leaves the
  // older backup. A failing data write comes after the backup has already taken kOldContent. In
  // every row the data file keeps its old bytes and no backup message appears.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    directory.write("IC-735.DAT", kOldContent);
    directory.write("IC-735.BAK", "OLDER BACKUP\r\n");
    sim::FaultyFiles faulty(files);
    faulty.fail(row.operation, row.file, "No space left on device");
    // Clears the screen, so row_holding finds only this row's report.
    vc.console.clear_screen();
    vc.terminal.type_line("Y");
    vc.terminal.type("x");
    save(faulty);
    EXPECT_EQ(directory.read("IC-735.DAT"), kOldContent);
    EXPECT_EQ(directory.read("IC-735.BAK"), row.backup_after);
    int report = row_holding(row.message);
    ASSERT_NE(report, 0) << vc.screen().dump();
    EXPECT_EQ(vc.row(report + 1), "HIT A KEY");
    EXPECT_EQ(row_holding("A BACKUP '.BAK'"), 0);
    EXPECT_EQ(vc.terminal.keys_left(), 0u);
  }
}

TEST_F(SaveTest, FailedSaveUnderANewNameKeepsTheCurrentName) {
  sim::FaultyFiles faulty(files);
  faulty.fail(sim::FileOperation::kWrite, "OTHER.DAT", "Permission denied");
  vc.terminal.type_line("N");
  vc.terminal.type_line("OTHER");
  vc.terminal.type("x");
  save(faulty);
  EXPECT_EQ(name, "IC-735.DAT");
  EXPECT_FALSE(directory.exists("OTHER.DAT"));
}

TEST_F(SaveTest, AWriteProtectedFileIsReportedAndKept) {
  directory.write("IC-735.DAT", kOldContent);
  // Read-only permission on the real file, not a simulated fault, must give the write-protected
  // report and keep the old content.
  ASSERT_EQ(::chmod(directory.path_of("IC-735.DAT").c_str(), 0444), 0);
  vc.terminal.type_line("Y");
  vc.terminal.type("x");
  save(files);
  EXPECT_EQ(directory.read("IC-735.DAT"), kOldContent);
  int report = row_holding("DATA NOT SAVED: cannot write IC-735.DAT: it is write-protected");
  ASSERT_NE(report, 0) << vc.screen().dump();
  EXPECT_EQ(vc.row(report + 1), "HIT A KEY");
  EXPECT_EQ(row_holding("A BACKUP '.BAK'"), 0);
}

TEST_F(SaveTest, ANameAnotherInstanceHoldsIsNotSavedOverAndTheMarkFollowsASave) {
  directory.write("IC-735.DAT", kOldContent);
  directory.write("OTHER.DAT", "THEIRS\r\n");
  ASSERT_TRUE(files.lock_file("IC-735.DAT").ok);
  // A second DiskFiles on the same directory plays another instance; it holds OTHER.DAT while this
  // one holds the starting file.
  platform::DiskFiles other_instance(directory.path());
  ASSERT_TRUE(other_instance.lock_file("OTHER.DAT").ok);

  vc.terminal.type_line("N");
  vc.terminal.type_line("OTHER");
  vc.terminal.type("x");
  save(files);
  EXPECT_EQ(directory.read("OTHER.DAT"), "THEIRS\r\n");
  EXPECT_EQ(name, "IC-735.DAT");
  EXPECT_NE(row_holding("DATA NOT SAVED: OTHER.DAT is in use by process"), 0) << vc.screen().dump();
  EXPECT_FALSE(other_instance.lock_file("IC-735.DAT").ok);  // still marked as ours

  vc.terminal.type_line("N");
  vc.terminal.type_line("NEW");
  // A save under a free name moves this instance's mark from the starting file to NEW.DAT.
  save(files);
  EXPECT_EQ(name, "NEW.DAT");
  EXPECT_FALSE(other_instance.lock_file("NEW.DAT").ok);  // the mark went with the save
  EXPECT_TRUE(other_instance.lock_file("IC-735.DAT").ok);
}

// n channel lines that a save writes back byte for byte.
std::string channel_lines(int from, int to) {
  std::string content;
  for (int n = from; n <= to; ++n) content += "FM,146.52000 CHANNEL " + std::to_string(n) + "\r\n";
  return content;
}

// The empty-channel lines a save writes for channels from to to, each with its trailing blank.
std::string saved_blank_lines(int from, int to) {
  std::string content;
  for (int n = from; n <= to; ++n) content += "---,---------- \r\n";
  return content;
}

TEST_F(SaveTest, ASaveNeverWritesFewerLinesThanTheFileHad) {
  struct Row {
    const char* name;
    std::string content;
    int loaded_for;  // the channel count at the load
    int saved_for;   // and at the save
    std::string saved;
  } rows[] = {
      {"a file made for a larger radio", channel_lines(1, 150), 99, 99, channel_lines(1, 150)},
      {"a radio with fewer channels picked after the load", channel_lines(1, 99), 99, 12,
       channel_lines(1, 99)},
      {"a special radio with no channels", channel_lines(1, 5), 0, 0, channel_lines(1, 5)},
      {"a radio with more channels picked after the load", channel_lines(1, 20), 12, 30,
       channel_lines(1, 20) + saved_blank_lines(21, 30)},
  };
  // A save writes as many lines as the larger of the file's line count at the load and the channel
  // count at the save. For example, 20 lines loaded for 12 channels and saved for 30 give the 20
  // lines and then 10 blank ones. Saving twice makes the second backup a copy of the first save,
  // so both files must match.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    directory.write("BIG.DAT", row.content);
    ChannelTable loaded;
    load_data_file(vc.console, files, loaded, "BIG.DAT", row.loaded_for);
    std::string current = "BIG.DAT";
    for (int save = 0; save < 2; ++save) {
      vc.terminal.type_line("Y");
      save_dialogue(vc.console, files, loaded, row.saved_for, current);
    }
    EXPECT_EQ(directory.read("BIG.DAT"), row.saved);
    EXPECT_EQ(directory.read("BIG.BAK"), row.saved);
  }
}

TEST_F(SaveTest, AChannelEditedPastTheLoadedCountIsSavedAsEdited) {
  directory.write("BIG.DAT", channel_lines(1, 20));
  ChannelTable loaded;
  load_data_file(vc.console, files, loaded, "BIG.DAT", 12);
  loaded.at(15).mode_text = "USB";
  loaded.at(15).frequency_text = "014.20000";
  loaded.at(15).comment = "EDITED";
  std::string current = "BIG.DAT";
  vc.terminal.type_line("Y");
  save_dialogue(vc.console, files, loaded, 30, current);
  std::string expected = channel_lines(1, 14) + "USB,014.20000 EDITED\r\n" + channel_lines(16, 20) +
                         saved_blank_lines(21, 30);
  EXPECT_EQ(directory.read("BIG.DAT"), expected);
}

}  // namespace
}  // namespace channels
