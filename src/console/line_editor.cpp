/*
 * Reads one line of typed keys, editing text_ at index_ and redrawing it from its recorded start
 * after each change. redraw and place_cursor both rewrite the line from start_row_ and
 * start_column_, and lower start_row_ by any scrolling this causes, so the start keeps naming the
 * row where the line begins.
 */
#include "console/line_editor.h"

namespace console {

std::string LineEditor::read_line() {
  ScreenModel& screen = terminal_.screen();
  // A column past kScreenColumns means the cursor sits beyond the edge; the line then starts on a
  // new row.
  if (screen.column() > kScreenColumns) screen.newline();
  start_row_ = screen.row();
  start_column_ = screen.column();
  text_.clear();
  index_ = 0;
  for (;;) {
    int key = terminal_.wait_key();
    // The size before the key tells redraw how many characters were removed, so it can blank what
    // is left of the longer line.
    std::size_t old_size = text_.size();
    if (key == key::kEnter || key == '\n') {
      index_ = text_.size();
      place_cursor();
      screen.newline();
      terminal_.screen_changed();
      return text_;
    }
    // 0x7F is taken as Backspace too; at index 0 nothing changes.
    if (key == key::kBackspace || key == 0x7F) {
      if (index_ == 0) continue;
      text_.erase(--index_, 1);
    } else if (key == key::kDelete) {
      if (index_ >= text_.size()) continue;
      text_.erase(index_, 1);
    } else if (key == key::kLeft) {
      if (index_ > 0) --index_;
    } else if (key == key::kRight) {
      if (index_ < text_.size()) ++index_;
    } else if (key == key::kHome) {
      index_ = 0;
    } else if (key == key::kEnd) {
      index_ = text_.size();
    } else if (key == key::kCtrlU) {
      text_.clear();
      index_ = 0;
    } else if (key >= 0x20 && key <= 0xFF && key != 0x7F) {
      if (text_.size() >= kMaxLineLength) continue;
      text_.insert(index_++, 1, static_cast<char>(key));
    } else {
      continue;  // other control keys do nothing here
    }
    redraw(old_size > text_.size() ? old_size - text_.size() : 0);
    terminal_.screen_changed();
  }
}

void LineEditor::redraw(std::size_t erased) {
  ScreenModel& screen = terminal_.screen();
  std::uint64_t scrolls = screen.scroll_count();
  screen.position(start_row_, start_column_);
  screen.write(text_);
  // The trailing blanks wipe the old line's last characters.
  if (erased > 0) {
    screen.write(std::string(erased, ' '));
    screen.position(start_row_, start_column_);
    screen.write(text_);
  }
  // Writing can scroll the screen; moving start_row_ up by the number of scrolls keeps it on the
  // line's first row.
  start_row_ -= static_cast<int>(screen.scroll_count() - scrolls);
  place_cursor();
}

void LineEditor::place_cursor() {
  ScreenModel& screen = terminal_.screen();
  if (index_ == text_.size()) {
    // The cursor after writing the whole line is where it belongs, past-the-edge state included.
    screen.position(start_row_, start_column_);
    std::uint64_t scrolls = screen.scroll_count();
    screen.write(text_);
    start_row_ -= static_cast<int>(screen.scroll_count() - scrolls);
    return;
  }
  // The offset is counted from column 1 of the start row, so the row is offset / kScreenColumns
  // past the start and the column offset % kScreenColumns + 1.
  std::size_t offset = static_cast<std::size_t>(start_column_ - 1) + index_;
  screen.position(start_row_ + static_cast<int>(offset / kScreenColumns),
                  static_cast<int>(offset % kScreenColumns) + 1);
}

}  // namespace console
