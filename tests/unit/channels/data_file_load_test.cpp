/*
 * Checks load_data_file, which reads a named data file through the given Files into a ChannelTable
 * sized for a radio's channel count, and creates a blank file when none is there. Each test builds
 * its own ChannelFixture, writes a file or sets up a failing one, and loads it. It then checks
 * table fields, file bytes, screen rows and virtual time.
 */
#include "channels/data_file_load.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "channels/data_file_format.h"
#include "sim/faulty_files.h"

namespace channels {
namespace {

TEST(Load, MissingOrEmptyFileIsCreatedBlankSilently) {
  struct Row {
    const char* name;
    bool present;
  } rows[] = {{"missing file", false}, {"zero-length file", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChannelFixture f;
    if (row.present) f.directory.write("IC-735.DAT", "");
    // Cleared first, so the check below proves that the load set the flag.
    f.table.blank_file = false;
    load_data_file(f.vc.console, f.files, f.table, "IC-735.DAT", 12);
    std::string expected;
    for (int n = 0; n < 12; ++n) expected += "---,----------\r\n";
    EXPECT_EQ(f.directory.read("IC-735.DAT"), expected);
    EXPECT_TRUE(f.table.blank_file);
    EXPECT_EQ(f.table.record_count, 0);
    EXPECT_EQ(f.table.at(12).mode_text, "---");
    EXPECT_EQ(f.vc.screen().dump(), console::ScreenModel().dump());  // nothing shown
  }
}

TEST(Load, SurplusLinesWarnOnlyFromTheSecondOne) {
  struct Row {
    const char* name;
    int lines;
    bool warned;
  } rows[] = {{"13 lines for 12 channels", 13, false}, {"14 lines for 12 channels", 14, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChannelFixture f;
    std::string content;
    for (int n = 1; n <= row.lines; ++n) content += "FM,145.5 CH" + std::to_string(n) + "\r\n";
    f.directory.write("IC-735.DAT", content);
    sim::Nanos before = f.vc.clock.now();
    load_data_file(f.vc.console, f.files, f.table, "IC-735.DAT", 12);
    EXPECT_EQ(f.table.at(12).comment, "CH12");
    EXPECT_EQ(f.table.at(13).comment, "");
    EXPECT_EQ(f.table.record_count, 12);
    if (row.warned) {
      EXPECT_EQ(f.vc.row(1), "THERE ARE MORE RECORDS THAN CAN FIT INTO YOUR RADIO.");
      EXPECT_EQ(f.vc.row(2),
                "YOU SHOULD BREAK UP THE FILE INTO SMALLER PIECES TO USE THE LAST RECORDS.");
      // The pause lasts 35 to 36 ticks of virtual time.
      EXPECT_GE(f.vc.clock.now() - before, 35 * sim::kTickNanos);
      EXPECT_LE(f.vc.clock.now() - before, 36 * sim::kTickNanos);
    } else {
      EXPECT_EQ(f.vc.row(1), "");
      EXPECT_EQ(f.vc.clock.now(), before);
    }
  }
}

TEST(Load, SecondLoadStartsAfresh) {
  ChannelFixture f;
  f.directory.write("A.DAT", "FM,146.52000 + RPT\r\nUSB,014.20000 NET\r\nFM,145.5 - X\r\n");
  f.directory.write("B.DAT", "LSB,---- NOTHING\r\n");
  load_data_file(f.vc.console, f.files, f.table, "A.DAT", 99);
  EXPECT_EQ(f.table.record_count, 3);
  EXPECT_EQ(f.table.at(1).duplex_mark, "+");
  EXPECT_EQ(f.table.at(3).duplex_mark, "-");
  f.table.at(100).mode_text = "FM";  // past the radio's channels, inside the table

  // The second load must reset every channel of the table, including channel 100, and drop the
  // duplex marks and comments left by A.DAT.
  load_data_file(f.vc.console, f.files, f.table, "B.DAT", 99);
  EXPECT_EQ(f.table.record_count, 0);
  EXPECT_FALSE(f.table.blank_file);  // LSB is a mode
  EXPECT_EQ(f.table.at(1).mode_text, "LSB");
  EXPECT_EQ(f.table.at(1).duplex_mark, "");  // the old file's marks are gone
  EXPECT_EQ(f.table.at(2).mode_text, "---");
  EXPECT_EQ(f.table.at(2).comment, "");
  EXPECT_EQ(f.table.at(3).duplex_mark, "");
  EXPECT_EQ(f.table.at(100).mode_text, "---");
}

TEST(Load, LargeRadioGetsEveryChannel) {
  ChannelFixture f;
  // A missing file for a 999-channel radio is created with 999 lines, and the table reaches
  // channel 999.
  load_data_file(f.vc.console, f.files, f.table, "IC-R9000.DAT", 999);
  ASSERT_EQ(f.table.last_channel(), 999);
  EXPECT_EQ(data_file_lines(f.directory.read("IC-R9000.DAT")).size(), 999u);

  // Each of the 998 empty lines uses up a channel, so the one line with text lands on channel 999.
  f.directory.write("BIG.DAT", std::string(998, '\n') + "FM,1296.0000 LAST\n");
  load_data_file(f.vc.console, f.files, f.table, "BIG.DAT", 999);
  EXPECT_EQ(f.table.at(999).frequency_text, "1296.0000");
  EXPECT_EQ(f.table.record_count, 1);  // empty lines are not counted
}

TEST(Load, LfOnlyFileWithEndOfFileByteLoads) {
  ChannelFixture f;
  // LF line endings and a trailing 0x1A byte load the same as CR LF lines.
  f.directory.write("X.DAT", "FM,146.52000 A\nUSB,014.20000 B\n\x1A");
  load_data_file(f.vc.console, f.files, f.table, "X.DAT", 12);
  EXPECT_EQ(f.table.at(1).comment, "A");
  EXPECT_EQ(f.table.at(2).mode_text, "USB");
  EXPECT_EQ(f.table.at(2).comment, "B");
  EXPECT_EQ(f.table.record_count, 2);
}

TEST(Load, FileThatIsThereButCannotBeReadIsNeverReplaced) {
  ChannelFixture f;
  f.directory.write("KEEP.DAT", "FM,146.52000 PRECIOUS\r\n");
  sim::FaultyFiles faulty(f.files);
  // The read fails although the file exists; the load must report it rather than create a blank
  // file over it.
  faulty.fail(sim::FileOperation::kRead, "KEEP.DAT", "Permission denied");
  f.vc.terminal.type("x");
  load_data_file(f.vc.console, faulty, f.table, "KEEP.DAT", 12);
  EXPECT_EQ(f.directory.read("KEEP.DAT"), "FM,146.52000 PRECIOUS\r\n");
  EXPECT_EQ(f.vc.row(1),
            "DATA FILE NOT READ: cannot read KEEP.DAT: it is there but cannot be opened");
  EXPECT_EQ(f.vc.row(2), "HIT A KEY");
  EXPECT_EQ(f.table.at(1).mode_text, "---");
  EXPECT_FALSE(f.table.blank_file);  // so that quit does not delete the user's file
}

TEST(Load, FileThatCannotBeCreatedIsReported) {
  ChannelFixture f;
  sim::FaultyFiles faulty(f.files);
  faulty.fail(sim::FileOperation::kWrite, "NEW.DAT", "Read-only file system");
  // The key answers the HIT A KEY wait that follows the report.
  f.vc.terminal.type("x");
  load_data_file(f.vc.console, faulty, f.table, "NEW.DAT", 12);
  EXPECT_EQ(f.vc.row(1), "DATA FILE NOT CREATED: cannot write NEW.DAT: Read-only file system");
  EXPECT_EQ(f.vc.row(2), "HIT A KEY");
  EXPECT_EQ(f.vc.terminal.keys_left(), 0u);
  // No file is left behind, and the table stays empty.
  EXPECT_FALSE(f.directory.exists("NEW.DAT"));
  EXPECT_EQ(f.table.record_count, 0);
}

}  // namespace
}  // namespace channels
