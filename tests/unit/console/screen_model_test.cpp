/*
 * Tests ScreenModel, an 80-column, 25-row text screen with a 1-based cursor. Writes wrap past
 * column 80, a line end below row 25 scrolls the screen up, and zone_advance jumps to the next
 * 14-column print zone.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(ScreenModel, WrapsAtColumn80WithoutAnExtraLine) {
  ScreenModel screen;
  screen.write(std::string(80, 'A'));
  // After 80 characters the cursor waits at column 81 on the same row; it wraps only when more
  // text is written.
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 81);
  screen.newline();  // a line end right after column 80 moves down once only
  screen.write("B");
  EXPECT_EQ(screen.row_text(1), std::string(80, 'A'));
  EXPECT_EQ(screen.row_trimmed(2), "B");
  screen.write(std::string(85, 'C'));  // runs past the edge and continues on the next row
  EXPECT_EQ(screen.row_trimmed(2), "B" + std::string(79, 'C'));
  EXPECT_EQ(screen.row_trimmed(3), std::string(6, 'C'));
}

TEST(ScreenModel, ScrollsBelowRow25) {
  ScreenModel screen;
  for (int i = 1; i <= 25; ++i) {
    screen.write("LINE " + std::to_string(i));
    screen.newline();
  }
  EXPECT_EQ(screen.row_trimmed(1), "LINE 2");
  EXPECT_EQ(screen.row_trimmed(24), "LINE 25");
  EXPECT_EQ(screen.row_trimmed(25), "");
  EXPECT_EQ(screen.row(), 25);
  EXPECT_EQ(screen.scroll_count(), 1u);
}

TEST(ScreenModel, ZoneAdvanceGoesToTheNextFourteenColumnZone) {
  struct Row {
    int column;
    int row_after;
    int column_after;
  } rows[] = {{1, 1, 15}, {14, 1, 15}, {15, 1, 29}, {19, 1, 29}, {43, 1, 57},
              {56, 1, 57}, {57, 2, 1}, {70, 2, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.column);
    ScreenModel screen;
    screen.position(1, row.column);
    screen.zone_advance();
    EXPECT_EQ(screen.row(), row.row_after);
    EXPECT_EQ(screen.column(), row.column_after);
  }
}

TEST(ScreenModel, ClearAndPosition) {
  ScreenModel screen;
  screen.write("XYZ");
  screen.position(12, 10);
  screen.write("HI");
  EXPECT_EQ(screen.row_text(12).substr(9, 2), "HI");
  screen.clear();
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
  // clear fills every row with 80 blanks rather than leaving it empty.
  for (const std::string& row : screen.rows()) EXPECT_EQ(row, std::string(80, ' '));
}

}  // namespace
}  // namespace console
