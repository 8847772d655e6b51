#pragma once
// The line editor: one typed line, edited in place on the screen and ended by Enter.
//
// Principle of operation: the line starts at the cursor.  Printable keys insert at the edit
// position; Backspace and Delete remove; Left, Right, Home and End move; Ctrl-U empties the line.
// After each key the line is redrawn from its start, so wrapping and scrolling follow the screen's
// own rules.  Enter leaves the cursor at column 1 of the row below the line.

#include <string>

#include "console/terminal.h"

namespace console {

inline constexpr std::size_t kMaxLineLength = 255;

class LineEditor {
 public:
  explicit LineEditor(Terminal& terminal) : terminal_(terminal) {}
  std::string read_line();

 private:
  void redraw(std::size_t erased);
  void place_cursor();

  Terminal& terminal_;
  std::string text_;
  std::size_t index_ = 0;
  int start_row_ = 1;
  int start_column_ = 1;
};

}  // namespace console
