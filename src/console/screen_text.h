#pragma once
// Screen helpers the menus share: text put at a place on the screen.

#include <string_view>

#include "console/console.h"

namespace console {

// Erases a row and writes a text at a column of it, leaving the cursor after the text.
void show_at(Console& console, int row, int column, std::string_view text);

}  // namespace console
