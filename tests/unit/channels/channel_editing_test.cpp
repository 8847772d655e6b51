/*
 * Tests for the channel editing dialogues (data update, move and memory clear) and for frequency
 * normalisation. EditingTest gives channels 1 to 8 FM records whose frequency and comment carry
 * the channel number, and puts a duplex mark on channel 3. That way a test can tell where each
 * record went and whether the mark moved with it. Answers are queued on the snapshot console's
 * terminal before each call. row_at_wait reads the screen as it stood at a given key wait, and row
 * reads the final screen. Tests that loop over rows call SetUp again to restore the table.
 */
#include "channels/channel_editing.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "channels/data_file_format.h"

namespace channels {
namespace {

struct EditingTest : ::testing::Test, ChannelFixture {
  void SetUp() override {
    blank_channels(table, 100);
    // For example, n = 7 gives mode FM, frequency 147.00000 and comment C7.
    for (int n = 1; n <= 8; ++n) {
      set(n, "FM", "14" + std::to_string(n) + ".00000", "C" + std::to_string(n));
    }
    table.at(3).duplex_mark = "+";
  }
  // Joins mode and frequency so that one comparison checks both fields.
  std::string mode_and_frequency(int n) {
    return table.at(n).mode_text + "," + table.at(n).frequency_text;
  }
};

// Short values are padded with zeros on both sides to three digits before the point and nine
// characters in all. 1296 keeps its four digits and so gets one fewer decimal. Extra decimals are
// cut rather than rounded: 145.123456 gives 145.12345, not 145.12346.
TEST(NormaliseFrequency, NineCharactersWithThreeDigitsBeforeThePoint) {
  struct Row {
    const char* typed;
    const char* stored;
  } rows[] = {{"145.5", "145.50000"},    {"145", "145.00000"},       {"14.2", "014.20000"},
              {"7", "007.00000"},        {".5", "000.50000"},        {"1296", "1296.0000"},
              {"1296.125", "1296.1250"}, {"145.123456", "145.12345"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(normalise_frequency(row.typed), row.stored);
  }
}

TEST_F(EditingTest, DataUpdateScreensAndNewRecord) {
  // The answers are channel 7, yes, the three fields, then "n" to the question for channel 8.
  vc.terminal.type_line("7");
  vc.terminal.type_line("Y");
  vc.terminal.type_line("  usb ");
  vc.terminal.type_line("14.2");
  vc.terminal.type_line("NEW, COMMENT");
  vc.terminal.type_line("n");
  // 12 is the channel count that bounds which channels the dialogue offers.
  data_update(vc.console, table, 12);

  // The channel question, as it stood before the answer.
  EXPECT_EQ(vc.row_at_wait(0, 1), "");
  EXPECT_EQ(vc.row_at_wait(0, 2), "====== 3, DATA UPDATE  =========");
  EXPECT_EQ(vc.row_at_wait(0, 13), " MEMORY CHANNEL? (RETURN TO EXIT) ?");
  EXPECT_EQ(vc.row_at_wait(0, 15), "   'RETURN' = RETURN TO MENU");

  // The mode echo keeps the typed blanks while the stored mode is trimmed and uppercased. The
  // comment answer shows with no "?" before it.
  const char* expected[] = {
      "OLD DATA     CH 7           FM,147.00000, C7",
      "UPDATE Y/N ? Y",
      "",
      "ENTER THE MODE, FREQUENCY, INFO DELIMITED WITH COMMAS.",
      "",
      "INPUT MODE",
      "?   usb",
      "",
      "INPUT FREQUENCY",
      "? 14.2",
      "",
      "INPUT COMMENTS",
      "NEW, COMMENT",
      "",
      "NEW DATA FOR CHANNEL  7 :",
      "USB,014.20000 NEW, COMMENT",
      "",
      "OLD DATA     CH 8           FM,148.00000, C8",
      "UPDATE Y/N ? n",
  };
  for (int r = 1; r <= 19; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(vc.row(r), expected[r - 1]);
  }
  EXPECT_EQ(vc.row(1).find("FM"), 28u);  // the record starts in the print zone at column 29
  // The record keeps USB and the normalised frequency.
  EXPECT_EQ(mode_and_frequency(7), "USB,014.20000");
  EXPECT_EQ(table.at(7).comment, "NEW, COMMENT");
  // Channel 8 was declined and is unchanged.
  EXPECT_EQ(mode_and_frequency(8), "FM,148.00000");
}

TEST_F(EditingTest, DataUpdateAnswersKeepOrChangeFields) {
  struct Row {
    const char* name;
    const char* mode;
    const char* frequency;
    std::string comment;
    const char* stored_mode;
    const char* stored_frequency;
    std::string stored_comment;
  } rows[] = {
      {"empty answers keep everything", "", "", "", "FM", "141.00000", "C1"},
      {"narrow FM keeps its small n", "fmn", "145", "", "FMn", "145.00000", "C1"},
      {"large frequency", "LSB", "1296", "", "LSB", "1296.0000", "C1"},
      {"long comment cut at 69", "", "", std::string(80, 'X'), "FM", "141.00000",
       std::string(69, 'X')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Restores channels 1 to 8, so each row starts from the same table.
    SetUp();
    vc.terminal.type_line("1");
    vc.terminal.type_line("y");
    vc.terminal.type_line(row.mode);
    vc.terminal.type_line(row.frequency);
    vc.terminal.type_line(row.comment);
    // The empty answer declines channel 2 and ends the dialogue. keys_left being 0 shows that
    // every queued answer was read and no other question was asked.
    vc.terminal.type_line("");
    data_update(vc.console, table, 12);
    EXPECT_EQ(table.at(1).mode_text, row.stored_mode);
    EXPECT_EQ(table.at(1).frequency_text, row.stored_frequency);
    EXPECT_EQ(table.at(1).comment, row.stored_comment);
    // Channel 1 never had a duplex mark, and the update does not add one.
    EXPECT_EQ(table.at(1).duplex_mark, "");
    EXPECT_EQ(vc.terminal.keys_left(), 0u);
  }
}

TEST_F(EditingTest, DataUpdateAsksAgainForEntriesThatWouldReadBackAsOtherFields) {
  struct Row {
    const char* name;
    const char* mode;         // typed first
    const char* frequency;    // typed first
    const char* refused;      // the entry that is asked for again
    const char* asked_again;  // the entry after "Redo from start"
  } rows[] = {
      {"a quoted mode with a comma", "\"F,M\"", "14.2", "? \"F,M\"", "? usb"},
      {"a quoted frequency with a blank", "usb", "\"14 2\"", "? \"14 2\"", "? 14.2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    vc.terminal.type_line("1");
    vc.terminal.type_line("y");
    vc.terminal.type_line(row.mode);
    // The corrected answer is typed only for a row whose first entry gets refused.
    if (std::string(row.mode).find(',') != std::string::npos) vc.terminal.type_line("usb");
    vc.terminal.type_line(row.frequency);
    if (std::string(row.frequency).find(' ') != std::string::npos) {
      vc.terminal.type_line("14.2");
    }
    vc.terminal.type_line("NOTE");
    vc.terminal.type_line("");
    data_update(vc.console, table, 12);
    EXPECT_EQ(vc.terminal.keys_left(), 0u);
    int refused = row_holding(row.refused);
    // row_holding returns 0 when the text is absent, so the ASSERT guards the row arithmetic
    // below.
    ASSERT_GT(refused, 0);
    EXPECT_EQ(vc.row(refused + 1), "Redo from start");
    EXPECT_EQ(vc.row(refused + 2), row.asked_again);
    // The record reads back from its data file line as the same fields.
    ChannelRecord read_back;
    // The round trip through data_file_line and read_channel_line shows that the accepted fields
    // survive the data file format.
    read_channel_line(data_file_line(table.at(1)), read_back);
    EXPECT_EQ(read_back.mode_text, "USB");
    EXPECT_EQ(read_back.frequency_text, "014.20000");
    EXPECT_EQ(read_back.comment, "NOTE");
  }
}

TEST_F(EditingTest, DataUpdateLeavesAtOnceOrAtTheLastChannel) {
  struct Row {
    const char* name;
    const char* channel;
    int prompts;  // "UPDATE Y/N" questions asked
  } rows[] = {{"empty answer", "", 0},
              {"above the channel count", "13", 0},
              {"negative channel", "-1", 0},
              {"last channel, then no next one", "12", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh fixture with every channel blank, not the EditingTest table.
    ChannelFixture f;
    blank_channels(f.table, 100);
    f.vc.terminal.type_line(row.channel);
    for (int k = 0; k < row.prompts; ++k) {
      f.vc.terminal.type_line("Y");
      // Three empty answers keep the fields of the offered channel.
      for (int field = 0; field < 3; ++field) f.vc.terminal.type_line("");
    }
    data_update(f.vc.console, f.table, 12);
    EXPECT_EQ(f.vc.terminal.keys_left(), 0u);
    // No record past the channel count is ever offered.
    EXPECT_EQ(f.row_holding("OLD DATA     CH 13"), 0);
  }
}

TEST_F(EditingTest, MoveExamples) {
  struct Row {
    const char* name;
    const char* range;
    const char* store_to;
    std::vector<const char*> after;  // channels 0 to 8
  } rows[] = {
      {"1,3 to 2",
       "1,3",
       "2",
       {"---,----------", "---,----------", "FM,141.00000", "FM,142.00000", "FM,143.00000",
        "FM,145.00000", "FM,146.00000", "FM,147.00000", "FM,148.00000"}},
      {"5,6 to 1",
       "5,6",
       "1",
       {"---,----------", "FM,145.00000", "FM,146.00000", "FM,143.00000", "FM,144.00000",
        "---,----------", "---,----------", "FM,147.00000", "FM,148.00000"}},
      {"empty destination is channel 0",
       "2,3",
       "",
       {"FM,142.00000", "FM,143.00000", "---,----------", "---,----------", "FM,144.00000",
        "FM,145.00000", "FM,146.00000", "FM,147.00000", "FM,148.00000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    // Channel 0 is blanked first so its expected value is known.
    blank_mode_and_frequency(table.at(0));
    vc.terminal.type_line(row.range);
    vc.terminal.type_line(row.store_to);
    move_channels(vc.console, table, 12);
    for (int n = 0; n <= 8; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(mode_and_frequency(n), row.after[static_cast<std::size_t>(n)]);
      if (n > 0) {
        // Comments stay with channel numbers; only mode and frequency move.
        EXPECT_EQ(table.at(n).comment, "C" + std::to_string(n));
      }
    }
    // The duplex mark stays on channel 3 in every case.
    EXPECT_EQ(table.at(3).duplex_mark, "+");
  }
}

TEST_F(EditingTest, MoveScreens) {
  vc.terminal.type_line("1,3");
  vc.terminal.type_line("2");
  move_channels(vc.console, table, 12);
  EXPECT_EQ(vc.row_at_wait(0, 12), "         ==  4.  MOVE MEMORY CHANNELS  ======");
  EXPECT_EQ(vc.row_at_wait(0, 13), "           MOVE FROM MEMORY CHANNELS L TO H (L,H)  ?");
  EXPECT_EQ(vc.row_at_wait(0, 15), "             [,] = EXIT AND RETURN TO MENU");
  std::size_t store_to_wait = 4;  // after the keys 1 , 3 Enter
  EXPECT_EQ(vc.row_at_wait(store_to_wait, 13), "             STORE TO MEMORY CHANNELS L ?");
  // The dialogue ends on a cleared screen, equal to a fresh ScreenModel.
  EXPECT_EQ(vc.screen().dump(), console::ScreenModel().dump());
}

TEST_F(EditingTest, RangesThatLeadBackChangeNothing) {
  struct Row {
    const char* name;
    std::vector<const char*> answers;
    int channel_count;
  } rows[] = {
      {"bare comma", {","}, 12},
      {"high below low after clamping", {"20,30"}, 12},
      {"high below low", {"5,3"}, 12},
      {"negative low channel", {"-1,3"}, 12},
      {"destination past the table", {"1,3", "99"}, 99},
      {"negative destination", {"1,3", "-1"}, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    // A copy of the table, used to prove that every channel is unchanged.
    ChannelTable before = table;
    for (const char* answer : row.answers) vc.terminal.type_line(answer);
    move_channels(vc.console, table, row.channel_count);
    EXPECT_EQ(vc.terminal.keys_left(), 0u);
    // Every channel of the table is compared, not only those up to the channel count.
    for (int n = 0; n <= table.last_channel(); ++n) {
      ASSERT_EQ(mode_and_frequency(n), before.at(n).mode_text + "," + before.at(n).frequency_text)
          << "channel " << n;
    }
    // Rows with one answer give the same range to memory_clear, which must also leave channel 1
    // alone.
    if (row.answers.size() == 1) {
      vc.terminal.type_line(row.answers[0]);
      memory_clear(vc.console, table, row.channel_count);
      EXPECT_EQ(mode_and_frequency(1), "FM,141.00000");
    }
  }
}

TEST_F(EditingTest, MoveWithinTheTablePastTheChannelCount) {
  vc.terminal.type_line("1,2");
  // Destination 99 with two channels writes 99 and 100. The move is allowed past the channel count
  // because channel 100 is still in the table.
  vc.terminal.type_line("99");
  move_channels(vc.console, table, 99);
  EXPECT_EQ(mode_and_frequency(99), "FM,141.00000");
  EXPECT_EQ(mode_and_frequency(100), "FM,142.00000");
}

TEST_F(EditingTest, MemoryClearBlanksModeAndFrequencyAndKeepsComments) {
  vc.terminal.type_line("3,5");
  // Channels 3 to 5 are cleared; 2 and 6 mark the edges of the range.
  memory_clear(vc.console, table, 12);
  EXPECT_EQ(vc.row_at_wait(0, 1), " ====== 5.  MEMORY CLEAR ==========");
  EXPECT_EQ(vc.row_at_wait(0, 13), "           MEMORY CHANNEL L TO H (L,H) ?");
  EXPECT_EQ(vc.row_at_wait(0, 15), "             [,] = RETURN TO MMENU");
  EXPECT_EQ(mode_and_frequency(2), "FM,142.00000");
  for (int n = 3; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(mode_and_frequency(n), "---,----------");
    EXPECT_EQ(table.at(n).comment, "C" + std::to_string(n));
  }
  // Clearing keeps the duplex mark as well as the comments.
  EXPECT_EQ(table.at(3).duplex_mark, "+");
  EXPECT_EQ(mode_and_frequency(6), "FM,146.00000");
  EXPECT_EQ(vc.screen().dump(), console::ScreenModel().dump());
}

TEST_F(EditingTest, MemoryClearHighEndLoweredToTheChannelCount) {
  for (int n = 9; n <= 14; ++n) set(n, "FM", "145.00000");
  // 50 is lowered to the count of 12, so 8 to 12 are cleared and 13 keeps its record.
  vc.terminal.type_line("8,50");
  memory_clear(vc.console, table, 12);
  EXPECT_EQ(mode_and_frequency(12), "---,----------");
  EXPECT_EQ(mode_and_frequency(13), "FM,145.00000");
}

}  // namespace
}  // namespace channels
