/*
 * Keeps the screen as 25 rows of 80 bytes and a cursor. Every change to cells or cursor raises the
 * version counter, so a renderer can tell when to draw. put wraps late: a column past 80 becomes a
 * line end only when the next byte arrives. Readers clamp row and column, so an out-of-range query
 * reads an edge cell instead of failing.
 */
#include "console/screen_model.h"

#include <algorithm>

namespace console {

ScreenModel::ScreenModel() {
  clear();
}

void ScreenModel::clear() {
  for (auto& line : cells_) line.fill(' ');
  row_ = 1;
  column_ = 1;
  ++version_;
}

void ScreenModel::position(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  ++version_;
}

void ScreenModel::put(unsigned char byte) {
  if (column_ > kScreenColumns) newline();
  cells_[row_ - 1][column_ - 1] = byte;
  ++column_;
  ++version_;
}

void ScreenModel::write(std::string_view text) {
  for (char c : text) put(static_cast<unsigned char>(c));
}

void ScreenModel::newline() {
  column_ = 1;
  if (row_ == kScreenRows) {
    scroll_up();
  } else {
    ++row_;
  }
  ++version_;
}

void ScreenModel::zone_advance() {
  // Column 57 or later has no zone to the right, so the cursor goes to the next row instead.
  if (column_ >= kLastZoneColumn) {
    newline();
    return;
  }
  // Rounds up to the next zone start. From column 20: (19/14+1)*14+1 = 29. From column 15:
  // (14/14+1)*14+1 = 29 too, so a cursor already at a zone start still moves on.
  column_ = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  ++version_;
}

void ScreenModel::scroll_up() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
  // The version is not raised here; newline, its only caller, raises it after the scroll.
  ++scrolls_;
}

unsigned char ScreenModel::cell(int row, int column) const {
  return cells_[std::clamp(row, 1, kScreenRows) - 1][std::clamp(column, 1, kScreenColumns) - 1];
}

std::string ScreenModel::row_text(int row) const {
  const auto& line = cells_[std::clamp(row, 1, kScreenRows) - 1];
  return std::string(line.begin(), line.end());
}

std::string ScreenModel::row_trimmed(int row) const {
  std::string text = row_text(row);
  // On an all-blank row find_last_not_of gives npos, and npos+1 wraps to 0, so the whole row is
  // erased to an empty string.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> ScreenModel::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= kScreenRows; ++r) all.push_back(row_text(r));
  return all;
}

std::string ScreenModel::dump() const {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) {
    text += row_trimmed(r);
    text += '\n';
  }
  return text;
}

}  // namespace console
