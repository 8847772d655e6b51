/*
 * Tests for the channel sort. sort_gaps gives the gap sequence. data_sort asks for a channel range
 * and orders those channels by comparing frequency text character by character. Whole records move
 * (mode, frequency and comment) while duplex marks stay with channel numbers. Channels outside the
 * range, or past the channel count, stay where they are.
 */
#include "channels/channel_sort.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"

namespace channels {
namespace {

// Each gap is one less than a power of two and below n, largest first. Since 127 > 99 the sequence
// starts at 63, and n = 1 has nothing to compare.
TEST(SortGaps, PowersOfTwoLessOne) {
  struct Row {
    int n;
    std::vector<int> gaps;
  } rows[] = {{99, {63, 31, 15, 7, 3, 1}}, {12, {7, 3, 1}}, {2, {1}}, {1, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    EXPECT_EQ(sort_gaps(row.n), row.gaps);
  }
}

struct SortTest : ::testing::Test, ChannelFixture {
  void SetUp() override { blank_channels(table, 100); }
  std::vector<std::string> frequencies(int low, int high) {
    std::vector<std::string> texts;
    for (int n = low; n <= high; ++n) texts.push_back(table.at(n).frequency_text);
    return texts;
  }
};

TEST_F(SortTest, ExampleSortsByTextAndRecordsMoveWhole) {
  set(1, "FM", "146.52000", "A");
  set(2, "---", "----------", "B");
  set(3, "USB", "144.20000", "C");
  set(4, "FMn", "146.52000", "D");
  set(5, "LSB", "29.600000", "E");
  table.at(1).duplex_mark = "+";
  table.at(5).duplex_mark = "S";
  set(6, "AM", "000.10000", "OUTSIDE");
  vc.terminal.type_line("1,5");
  data_sort(vc.console, table, 99);

  // Dashes sort before digits, and 29.600000 sorts last because '2' follows '1'; value plays no
  // part.
  EXPECT_EQ(frequencies(1, 5), (std::vector<std::string>{"----------", "144.20000", "146.52000",
                                                         "146.52000", "29.600000"}));
  EXPECT_EQ(table.at(1).mode_text, "---");
  EXPECT_EQ(table.at(1).comment, "B");
  EXPECT_EQ(table.at(2).mode_text, "USB");
  EXPECT_EQ(table.at(2).comment, "C");
  EXPECT_EQ(table.at(5).mode_text, "LSB");
  EXPECT_EQ(table.at(5).comment, "E");
  // Duplex marks stay with their channel numbers; channels outside the range do not move.
  EXPECT_EQ(table.at(1).duplex_mark, "+");
  EXPECT_EQ(table.at(5).duplex_mark, "S");
  EXPECT_EQ(table.at(6).comment, "OUTSIDE");
  EXPECT_EQ(vc.screen().dump(), console::ScreenModel().dump());
}

TEST_F(SortTest, ScreenOfTheRangeQuestion) {
  vc.terminal.type_line(",");
  data_sort(vc.console, table, 99);
  EXPECT_EQ(vc.row_at_wait(0, 12), "         ========  6. DATA SORT  ===========");
  EXPECT_EQ(vc.row_at_wait(0, 13), "           MEMORY CHANNEL L TO H (L,H) ?");
  EXPECT_EQ(vc.row_at_wait(0, 15), "             [,] = RETURN TO MENU");
}

TEST_F(SortTest, RangesAndOrders) {
  struct Row {
    const char* name;
    const char* range;
    int channel_count;
    std::vector<std::string> before;  // channels 1 to 4
    std::vector<std::string> after;
  } rows[] = {
      {"two channels out of order",
       "3,4",
       99,
       {"3", "2", "146.0", "145.0"},
       {"3", "2", "145.0", "146.0"}},
      {"bare comma changes nothing", ",", 99, {"3", "2", "1", "0"}, {"3", "2", "1", "0"}},
      {"one channel changes nothing", "2,2", 99, {"3", "2", "1", "0"}, {"3", "2", "1", "0"}},
      {"high end lowered to the channel count",
       "1,50",
       2,
       {"9", "8", "7", "6"},
       {"8", "9", "7", "6"}},
      {"negative channel changes nothing", "-2,3", 99, {"3", "2", "1", "0"}, {"3", "2", "1", "0"}},
      {"empty forms first, nine dashes first",
       "1,4",
       99,
       {"145.50000", "----------", "1296.0000", "---------"},
       {"---------", "----------", "1296.0000", "145.50000"}},
      {"layouts sort by characters",
       "1,4",
       99,
       {"145.50000", "14.550000", "014.20000", "145.50000"},
       {"014.20000", "14.550000", "145.50000", "145.50000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row overwrites channels 1 to 4 and leaves their comments empty.
    for (int n = 1; n <= 4; ++n) set(n, "FM", row.before[static_cast<std::size_t>(n - 1)]);
    vc.terminal.type_line(row.range);
    data_sort(vc.console, table, row.channel_count);
    EXPECT_EQ(frequencies(1, 4), row.after);
  }
}

TEST_F(SortTest, NinetyNineChannelsEndInOrder) {
  for (int n = 1; n <= 99; ++n) {
    char text[16];
    // 37 and the prime 101 share no factor, so the 99 frequencies are distinct. For example, n = 3
    // gives 111 % 101 = 10, "010.00000", and the zero padding makes text order match numeric
    // order.
    std::snprintf(text, sizeof text, "%03d.00000", (n * 37) % 101);
    set(n, "FM", text, text);
  }
  sort_by_frequency(table, 1, 99);
  for (int n = 2; n <= 99; ++n) {
    SCOPED_TRACE(n);
    EXPECT_LE(table.at(n - 1).frequency_text, table.at(n).frequency_text);
    // Each comment equals its frequency, so this checks that the comments moved with their
    // records.
    EXPECT_EQ(table.at(n).comment, table.at(n).frequency_text);
  }
}

}  // namespace
}  // namespace channels
