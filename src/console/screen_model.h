#pragma once
// ScreenModel: the 80 by 25 text screen, the only place that knows the screen rules.
//
// Principle of operation: cells hold one byte each; rows and columns count from 1.  Writing puts a
// byte at the cursor and moves it right.  A byte written in column 80 leaves the cursor past the
// edge; the next byte then continues at column 1 of the next row, and a line end from there moves
// down once only.  Moving below row 25 scrolls the whole screen up by one row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// Print zones of the zone advance start at these columns.
inline constexpr int kZoneWidth = 14;
inline constexpr int kLastZoneColumn = 57;

class ScreenModel {
 public:
  ScreenModel();

  // Blanks every cell; cursor to row 1, column 1.
  void clear();
  // Cursor to a row and column (clamped to the screen).
  void position(int row, int column);
  // Writes one byte at the cursor.
  void put(unsigned char byte);
  void write(std::string_view text);
  // Cursor to column 1 of the next row, scrolling at the bottom.
  void newline();
  // Cursor to the start of the next print zone (columns 1, 15, 29, 43, 57), or the next row.
  void zone_advance();

  int row() const { return row_; }
  // The cursor column; 81 while it stands past the right edge after column 80 was written.
  int column() const { return column_; }
  unsigned char cell(int row, int column) const;
  // One row as 80 characters.
  std::string row_text(int row) const;
  // One row without its trailing blanks.
  std::string row_trimmed(int row) const;
  // The 25 rows.
  std::vector<std::string> rows() const;
  // The 25 rows, trailing blanks removed, one per line: for test failure messages.
  std::string dump() const;

  // Counts every change; a renderer compares it to know when to draw.
  std::uint64_t version() const { return version_; }
  // Counts scrolls, so that the line editor can follow text that moved up.
  std::uint64_t scroll_count() const { return scrolls_; }

 private:
  void scroll_up();

  std::array<std::array<unsigned char, kScreenColumns>, kScreenRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  std::uint64_t version_ = 0;
  std::uint64_t scrolls_ = 0;
};

}  // namespace console
