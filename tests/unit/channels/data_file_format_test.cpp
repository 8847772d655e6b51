/*
 * Checks the data file text format. read_channel_line splits one line into mode, frequency,
 * comment and duplex mark, and data_file_lines cuts file content into lines. parse_data_file fills
 * a fixed number of channels and reports counts and flags. The tests also cover the texts written
 * back by blank_data_file, data_file_line and backup_name. Table rows run under SCOPED_TRACE so
 * that a failure names its row.
 */
#include "channels/data_file_format.h"

#include <gtest/gtest.h>

namespace channels {
namespace {

ChannelRecord blank() {
  ChannelRecord record;
  // Starts from the empty-channel texts "---" and "----------", so each row sees what a read
  // leaves unset.
  blank_mode_and_frequency(record);
  return record;
}

// Row names that count characters count the whole line: with no blank in the line, the frequency
// is kept at 8 and 13 characters but stays dashes at 4 and 14. A lone +, - or S as the first word
// of the comment becomes the duplex mark. A mode of "---" counts as a mode only when something,
// even a blank, comes before it.
TEST(LineGrammar, FillsModeFrequencyCommentAndDuplexMark) {
  struct Row {
    const char* name;
    const char* line;
    const char* mode;
    const char* frequency;
    const char* comment;
    const char* duplex;
    bool has_mode;
    bool has_frequency;
  } rows[] = {
      {"written layout with plus mark", "FM,146.52000 + 2M REPEATER", "FM", "146.52000",
       "+ 2M REPEATER", "+", true, true},
      {"minus mark", "FM,146.52000 - 600", "FM", "146.52000", "- 600", "-", true, true},
      {"simplex mark alone", "FM,146.52000 S", "FM", "146.52000", "S", "S", true, true},
      {"word starting with S is no mark", "FM,146.52000 SIMPLEX", "FM", "146.52000", "SIMPLEX", "",
       true, true},
      {"minus joined to digits is no mark", "FM,146.52000 -600", "FM", "146.52000", "-600", "",
       true, true},
      {"blank after the comma", "FM, 146.52000", "FM", "", "146.52000", "", true, false},
      {"8 characters without a blank", "LSB,14.2", "LSB", "14.2", "", "", true, true},
      {"14 characters without a blank", "LSB,0014.20000", "LSB", "----------", "", "", true, false},
      {"4 characters without a blank", "A,12", "A", "----------", "", "", true, false},
      {"13 characters without a blank", "USB,014.20000", "USB", "014.20000", "", "", true, true},
      {"no comma", "HELLO", "---", "----------", "", "", false, false},
      {"empty channel as saved", "---,---------- ", "---", "----------", "", "", false, false},
      {"blank-file line", "---,----------", "---", "----------", "", "", false, false},
      {"blank before the dashes counts as a mode", " ---,----------", "---", "----------", "", "",
       true, false},
      {"comment keeps commas, loses outer blanks", "USB,014.20000   20M NET, SUNDAYS  ", "USB",
       "014.20000", "20M NET, SUNDAYS", "", true, true},
      {"empty mode", ",146.52 X", "", "146.52", "X", "", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChannelRecord record = blank();
    LineEffect effect = read_channel_line(row.line, record);
    EXPECT_EQ(record.mode_text, row.mode);
    EXPECT_EQ(record.frequency_text, row.frequency);
    EXPECT_EQ(record.comment, row.comment);
    EXPECT_EQ(record.duplex_mark, row.duplex);
    // Every non-empty line is counted, even one with no comma that sets nothing.
    EXPECT_TRUE(effect.counted);
    EXPECT_EQ(effect.has_mode, row.has_mode);
    EXPECT_EQ(effect.has_frequency, row.has_frequency);
  }
}

TEST(LineGrammar, EmptyLineLeavesTheChannelBlankAndIsNotCounted) {
  ChannelRecord record = blank();
  LineEffect effect = read_channel_line("", record);
  EXPECT_FALSE(effect.counted);
  EXPECT_EQ(record.mode_text, "---");
  EXPECT_EQ(record.frequency_text, "----------");
}

// A line ends at CR LF, at LF or at a lone CR, and the last line needs no end. Empty lines are
// kept, and the byte 0x1A ends the content, so nothing after it becomes a line.
TEST(DataFileLines, AcceptsEveryLineEndAndStopsAtEndOfFileByte) {
  struct Row {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  } rows[] = {
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"LF only", "A\nB\n", {"A", "B"}},
      {"last line without an end", "A\r\nB", {"A", "B"}},
      {"empty line kept", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"lone CR ends a line", "A\rB\r\n", {"A", "B"}},
      {"DOS end-of-file byte", "A\r\nB\r\n\x1A", {"A", "B"}},
      {"bytes after the end-of-file byte",
       "A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"empty content", "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(data_file_lines(row.content), row.lines);
  }
}

TEST(ParseDataFile, ExampleGivesChannelsAndRecordCountOfThree) {
  ParsedDataFile parsed =
      parse_data_file("FM,146.52000 A\r\n---,---------- \r\n\r\nUSB,014.20000 B\r\n", 12);
  ASSERT_EQ(parsed.channels.size(), 12u);
  EXPECT_EQ(parsed.channels[0].frequency_text, "146.52000");
  EXPECT_EQ(parsed.channels[1].mode_text, "---");
  EXPECT_EQ(parsed.channels[2].mode_text, "---");
  EXPECT_EQ(parsed.channels[2].frequency_text, "----------");
  EXPECT_EQ(parsed.channels[3].mode_text, "USB");
  EXPECT_EQ(parsed.channels[3].comment, "B");
  EXPECT_EQ(parsed.record_count, 3);
  EXPECT_FALSE(parsed.blank_file);
  EXPECT_EQ(parsed.surplus_lines, 0);
}

TEST(ParseDataFile, LineWithoutCommaTakesItsChannelAndCounts) {
  ParsedDataFile parsed = parse_data_file("HELLO\nFM,145.5 X\n", 4);
  ASSERT_EQ(parsed.channels.size(), 4u);
  EXPECT_EQ(parsed.channels[0].mode_text, "---");
  EXPECT_EQ(parsed.channels[1].mode_text, "FM");
  EXPECT_EQ(parsed.record_count, 2);
}

TEST(ParseDataFile, BlankFileLinesKeepTheBlankFileFlag) {
  // Lines holding only the empty-channel texts leave the count at 0 and the file marked blank.
  ParsedDataFile parsed = parse_data_file(blank_data_file(12), 12);
  EXPECT_TRUE(parsed.blank_file);
  EXPECT_EQ(parsed.record_count, 0);
}

TEST(ParseDataFile, SurplusLinesPastTheChannelCount) {
  struct Row {
    const char* name;
    int lines;
    int surplus;
  } rows[] = {{"12 lines", 12, 0}, {"13 lines", 13, 1}, {"14 lines", 14, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string content;
    // Line n carries frequency 145.n, so channel 12 shows 145.12; lines past 12 only raise
    // surplus_lines, and the count stops at 12.
    for (int n = 1; n <= row.lines; ++n) content += "FM,145." + std::to_string(n) + " C\r\n";
    ParsedDataFile parsed = parse_data_file(content, 12);
    ASSERT_EQ(parsed.channels.size(), 12u);
    EXPECT_EQ(parsed.channels[11].frequency_text, "145.12");
    EXPECT_EQ(parsed.record_count, 12);
    EXPECT_EQ(parsed.surplus_lines, row.surplus);
  }
}

TEST(DataFileText, BlankFileAndSavedLines) {
  EXPECT_EQ(blank_data_file(2), "---,----------\r\n---,----------\r\n");
  EXPECT_EQ(blank_data_file(0), "");
  ChannelRecord record{"FM", "146.52000", "+ 2M REPEATER", "+"};
  EXPECT_EQ(data_file_line(record), "FM,146.52000 + 2M REPEATER");
  // A record with an empty comment still gets a blank after the frequency, which blank_data_file
  // lines lack, so a saved empty channel differs from a blank-file line by one byte.
  EXPECT_EQ(data_file_line(blank()), "---,---------- ");
}

TEST(BackupName, PartBeforeTheFirstPointAndBak) {
  // The name is cut at its first point, so "A.B.DAT" gives "A.BAK", and a name with no point just
  // gets ".BAK" added.
  EXPECT_EQ(backup_name("IC-R71A.DAT"), "IC-R71A.BAK");
  EXPECT_EQ(backup_name("myrig.txt"), "myrig.BAK");
  EXPECT_EQ(backup_name("A.B.DAT"), "A.BAK");
  EXPECT_EQ(backup_name("PLAIN"), "PLAIN.BAK");
}

// holds_other_text marks content beyond empty channels: a line without a comma, binary bytes, or a
// surplus line with a mode. A surplus blank line and anything after 0x1A do not set it. blank_file
// stays true in all these rows except the one with a mode in range.
TEST(ParseDataFile, OtherTextMakesAFileMoreThanBlank) {
  struct Row {
    const char* name;
    std::string content;
    bool blank_file;
    bool other_text;
  } rows[] = {
      {"the blank file the program makes", blank_data_file(12), true, false},
      {"blank lines and empty lines", "---,----------\r\n\r\n---,---------- NOTE\r\n", true, false},
      {"a channel with a mode", "FM,145.5\r\n", false, false},
      {"a line without a comma", "---,----------\r\nhello\r\n", true, true},
      {"binary junk", std::string("\x01\x02\xFF\x00\x7F", 5), true, true},
      {"a surplus line with a mode", blank_data_file(12) + "FM,145.5\r\n", true, true},
      {"a surplus blank line", blank_data_file(13), true, false},
      {"junk after the end-of-file byte", "---,----------\r\n\x1Ajunk", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ParsedDataFile parsed = parse_data_file(row.content, 12);
    EXPECT_EQ(parsed.blank_file, row.blank_file);
    EXPECT_EQ(parsed.holds_other_text, row.other_text);
  }
}

// holds_only_blank_channels is true only when every line ends in CR LF and holds "---," with
// dashes and at most one trailing blank, as in a blank file or a blank save; nine dashes pass too.
// An empty line, a bare LF, a missing last line end, a 0x1A byte or any other text makes it false,
// and empty content is true.
TEST(HoldsOnlyBlankChannels, EveryByteAsTheProgramWritesABlankFile) {
  struct Row {
    const char* name;
    std::string content;
    bool blank;
  } rows[] = {
      {"the blank file the program makes", blank_data_file(12), true},
      {"a blank table as saved", "---,---------- \r\n---,---------- \r\n", true},
      {"empty channels as read from the radio", "---,--------- \r\n---,---------\r\n", true},
      {"no channels", "", true},
      {"a comment on an empty channel", "---,----------\r\n---,---------- NOTE\r\n", false},
      {"a frequency on an empty channel", "---,146.52000 \r\n", false},
      {"a channel with a mode", "FM,145.5\r\n", false},
      {"an empty line", "---,----------\r\n\r\n", false},
      {"line feeds alone", "---,----------\n", false},
      {"a last line without its end", "---,----------\r\n---,----------", false},
      {"text after the end-of-file byte",
       "---,----------\r\n\x1A"
       "FM,145.5\r\n",
       false},
      {"an end-of-file byte", "---,----------\r\n\x1A", false},
      {"binary junk", std::string("\x01\x02\xFF\x00\x7F", 5), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(holds_only_blank_channels(row.content), row.blank);
  }
}

}  // namespace
}  // namespace channels
