/*
 * Clears one row, then writes run-on text at a chosen column.
 */
#include "console/screen_text.h"

namespace console {

void show_at(Console& console, int row, int column, std::string_view text) {
  console.erase_row(row);
  console.position(row, column);
  console.write_run_on(text);
}

}  // namespace console
