/*
 * Checks that data_file_chooser lists the data files of the fixture's directory as numbered
 * entries in two columns, sorted with letters taken as capitals, and fills a FileChoiceList with
 * their names in the same order. Each test writes files through add, calls run, then compares
 * screen rows and the list. The entry and two_entries helpers build the expected rows, so the
 * column widths are set in one place.
 */
#include "channels/data_file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "channel_fixture.h"

namespace channels {
namespace {

struct ChooserTest : ::testing::Test, ChannelFixture {
  FileChoiceList choices;
  // Writes size bytes of 'x', so the size shown is 1234 unless a test passes another; a size of 0
  // makes a file the chooser leaves out.
  void add(const std::string& name, std::size_t size = 1234) {
    directory.write(name, std::string(size, 'x'));
  }
  void run() { data_file_chooser(vc.console, files, choices); }
  // What one entry shows: "#", its number, its name and its size, in 28 columns.
  static std::string entry(int number, const std::string& name, const std::string& size) {
    std::string text = "# " + std::to_string(number);
    text.resize(8, ' ');
    text += name;
    text.resize(23, ' ');
    // For entry(1, "A.DAT", "1234"), "# 1" is padded to 8 columns and the name to 23, then one
    // blank and the four digits are added, for 28 characters in all; a size of five or more
    // characters gets no padding.
    return text + std::string(5 - std::min<std::size_t>(5, size.size()), ' ') + size;
  }
  static std::string two_entries(const std::string& left, const std::string& right) {
    // The right entry starts at column 40, so the left one must be at most 39 characters;
    // 28-column entries always fit.
    return left + std::string(39 - left.size(), ' ') + right;
  }
};

TEST_F(ChooserTest, SortedTwoColumnListWithSizes) {
  add("C.DAT", 3);
  add("A.DAT", 1234);
  add("B.DAT", 99999);
  run();
  EXPECT_EQ(vc.row(1), two_entries(entry(1, "A.DAT", "1234"), entry(2, "B.DAT", "99999")));
  EXPECT_EQ(vc.row(2), entry(3, "C.DAT", "3"));
  EXPECT_EQ(vc.row(3), "");
  EXPECT_EQ(vc.screen().row(), 3);  // the data-file prompt follows below
  EXPECT_EQ(vc.screen().column(), 1);
  EXPECT_EQ(choices.names, (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT"}));
  EXPECT_EQ(choices.count(), 3);
}

// Only files ending in ".DAT" in either case, with a non-empty body and a name of at most 12
// characters, are listed; a bare "DAT" and a directory are left out.
TEST_F(ChooserTest, OnlyNonEmptyDataFilesOfTwelveCharactersAtMost) {
  add("GOOD.DAT");
  add("lower.dat");
  add("EMPTY.DAT", 0);
  add("NOTES.TXT");
  add("TOOLONGNAME.DAT");  // 15 characters
  add("ABCDEFGH.DAT");     // 12 characters
  add("DAT");
  std::filesystem::create_directory(directory.path_of("FOLDER.DAT"));
  run();
  EXPECT_EQ(choices.names, (std::vector<std::string>{"ABCDEFGH.DAT", "GOOD.DAT", "lower.dat"}));
}

// '_' sorts after the capitals but before lower case, so "b.dat" ahead of "_X.DAT" shows it was
// compared as "B.DAT".
TEST_F(ChooserTest, NameOrderTakesLettersAsCapitals) {
  for (const char* name : {"b.dat", "_X.DAT", "AB.DAT", "A.DAT", "1.DAT"}) add(name);
  run();
  EXPECT_EQ(choices.names,
            (std::vector<std::string>{"1.DAT", "A.DAT", "AB.DAT", "b.dat", "_X.DAT"}));
}

TEST_F(ChooserTest, SizeTooWideForTheFieldGetsPercent) {
  add("BIG.DAT", 123456);
  run();
  EXPECT_EQ(vc.row(1), "# 1     BIG.DAT        %123456");
}

TEST_F(ChooserTest, FortyThreeFilesPageAfterFortyTwo) {
  for (int n = 1; n <= 43; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.DAT", n);
    add(name);
  }
  // The typed key answers the single HIT A KEY wait after 42 entries fill rows 1 to 21; the 43rd
  // entry then starts a fresh page on row 1.
  vc.terminal.type("x");
  run();
  ASSERT_EQ(vc.terminal.snapshots.size(), 1u);
  EXPECT_EQ(vc.row_at_wait(0, 1),
            two_entries(entry(1, "F01.DAT", "1234"), entry(2, "F02.DAT", "1234")));
  EXPECT_EQ(vc.row_at_wait(0, 21),
            two_entries(entry(41, "F41.DAT", "1234"), entry(42, "F42.DAT", "1234")));
  EXPECT_EQ(vc.row_at_wait(0, 22), "HIT A KEY");
  EXPECT_EQ(vc.row(1), entry(43, "F43.DAT", "1234"));
  EXPECT_EQ(vc.row(2), "");
  EXPECT_EQ(choices.count(), 43);
  EXPECT_EQ(choices.names[42], "F43.DAT");
}

TEST_F(ChooserTest, SmallerListAfterALargerOne) {
  for (const char* name : {"A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT", "F.DAT"}) add(name);
  run();
  ASSERT_EQ(choices.count(), 6);
  for (const char* name : {"D.DAT", "E.DAT", "F.DAT"})
    std::filesystem::remove(directory.path_of(name));
  run();
  EXPECT_EQ(choices.names, (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT"}));
  EXPECT_EQ(vc.row(2), entry(3, "C.DAT", "1234"));
  // The second listing must clear the rows left by the six-file list, so row 3 is empty.
  EXPECT_EQ(vc.row(3), "");
}

TEST_F(ChooserTest, MoreThanFiveHundredFilesGiveTheLimitMessageAndNoList) {
  add("OLD.DAT");
  run();
  ASSERT_EQ(choices.count(), 1);
  // With OLD.DAT this makes 501 files, one past the limit, so the list from the first run must be
  // emptied rather than kept.
  for (int n = 1; n <= 500; ++n) add("F" + std::to_string(n) + ".DAT", 1);
  vc.console.clear_screen();
  vc.terminal.type("x");
  run();
  EXPECT_EQ(vc.row(1), "TOO MANY DATA FILES FOR THE PROGRAM TO SORT, MAX =  500");
  EXPECT_EQ(vc.row(2), "HIT A KEY");
  EXPECT_EQ(choices.count(), 0);
  // The typed key is used up by the HIT A KEY wait.
  EXPECT_EQ(vc.terminal.keys_left(), 0u);
}

TEST_F(ChooserTest, NoDataFilesShowNothingAndEmptyTheList) {
  add("ONLY.DAT");
  run();
  std::filesystem::remove(directory.path_of("ONLY.DAT"));
  // Text written before the run must stay, because an empty directory shows nothing and does not
  // clear the screen.
  vc.console.write_line("DEFAULT FILE IS X");
  run();
  EXPECT_EQ(choices.count(), 0);
  EXPECT_EQ(vc.row(2), "DEFAULT FILE IS X");  // no clear
}

}  // namespace
}  // namespace channels
